// A port that draws the run's pages as PDF: whole or not at all.
#include "platform/preview_port.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/menu_ports.h"
#include "records/parameters.h"

namespace fs = std::filesystem;

namespace {

struct PreviewPortTest : ::testing::Test {
  // The process id keeps test programs running side by side out of each other's directory.
  fs::path dir = fs::temp_directory_path() / ("vemtrax-preview-port-" + std::to_string(::getpid()));
  void SetUp() override { fs::create_directories(dir); }
  void TearDown() override { fs::remove_all(dir); }
  // Lists whatever is there, so that a leftover working file is noticed as well as the PDF.
  std::vector<std::string> Files() {
    std::vector<std::string> names;
    for (const fs::path& file : fs::directory_iterator(dir)) names.push_back(file.filename().string());
    return names;
  }
  // Every byte has to be accepted, even in a run that is cancelled later, so the outcome shows
  // only in the status of EndRun. Abandon must come before it to count.
  std::uint8_t Run(PreviewPort& port, std::string_view bytes, bool cancel = false) {
    port.BeginRun();
    for (char byte : bytes) EXPECT_EQ(port.PrintChar(static_cast<std::uint8_t>(byte)), printer_status::Ok);
    if (cancel) port.Abandon();
    return port.EndRun();
  }
};

TEST_F(PreviewPortTest, APrintedPageBecomesAPdfPageAndNothingHalfIsLeft) {
  const std::string pdf = (dir / "book.pdf").string();
  PreviewPort port(pdf, [] { return std::int8_t{LaserJet}; }, true);
  // The literal is split after \x1b because E is a hex digit and would otherwise become part of
  // the escape. Each form feed ends a sheet, which makes two.
  EXPECT_EQ(Run(port, "\x1b" "EFirst page\r\n\f\x1b" "ESecond page\r\n\f"), printer_status::Ok);
  EXPECT_EQ(port.Sheets(), 2);
  std::ifstream in(pdf, std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}).substr(0, 5), "%PDF-");
  EXPECT_EQ(Files(), std::vector<std::string>{"book.pdf"});

  // A cancelled run and a run without a page leave the last PDF as it was.
  fs::remove(pdf);
  // The PDF was removed just before, so any file found below would come from these two runs. A
  // cancel is no fault, whereas a run without a page is reported as one.
  EXPECT_EQ(Run(port, "\x1b" "EText\r\n\f", true), printer_status::Ok);
  EXPECT_EQ(Run(port, ""), printer_status::IoError);
  EXPECT_EQ(port.Problem(), "the run printed no page");
  EXPECT_TRUE(Files().empty());
}

TEST_F(PreviewPortTest, TheMenuSendsAPortEndingInPdfToThePreview) {
  HostPrinterPorts host(dir.string());
  ::setenv("VEMTRAX_LPT2", "book.pdf", 1);
  // The variable is unset right after this line, so it has to be read during construction and not
  // when a port is asked for.
  MenuPrinterPorts ports(host, dir.string(), [] { return std::int8_t{Canon}; });
  ::unsetenv("VEMTRAX_LPT2");
  EXPECT_EQ(&ports.Port(0), &host.Port(0));
  auto* pdf = dynamic_cast<PreviewPort*>(&ports.Port(1));
  ASSERT_NE(pdf, nullptr);
  // A relative name is taken from the directory handed to the constructor.
  EXPECT_EQ(pdf->Path(), (dir / "book.pdf").string());
}

TEST_F(PreviewPortTest, APrinterThatMakesPdfWritesItsBytesToLptPdfOrWhereTheVariableSays) {
  HostPrinterPorts host(dir.string());
  // Captured by reference and asked again at each choice of port, so changing it below redirects
  // the same object.
  bool book = true;
  ::setenv("VEMTRAX_LPT2", "named.pdf", 1);
  ::setenv("VEMTRAX_LPT3", "|lp -d office", 1);
  MenuPrinterPorts ports(host, dir.string(), [] { return std::int8_t{-1}; }, [&book] { return book; });
  ::unsetenv("VEMTRAX_LPT2");
  ::unsetenv("VEMTRAX_LPT3");
  for (int port : {1, 2}) EXPECT_EQ(&ports.Port(port), &host.Port(port)) << port;  // the bytes as they are
  PrinterPort& lpt1 = ports.Port(0);
  // LPT1 has no variable set, so it gets a port other than the host's, one that writes LPT1.pdf.
  EXPECT_NE(&lpt1, &host.Port(0));
  lpt1.BeginRun();
  for (char byte : std::string_view("%PDF-1.5")) EXPECT_EQ(lpt1.PrintChar(static_cast<std::uint8_t>(byte)), printer_status::Ok);
  EXPECT_EQ(lpt1.EndRun(), printer_status::Ok);
  std::ifstream in(dir / "LPT1.pdf", std::ios::binary);
  // The bytes come back exactly as sent; nothing is drawn from them.
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "%PDF-1.5");
  EXPECT_EQ(Files(), std::vector<std::string>{"LPT1.pdf"});

  book = false;  // the printers keep LPT1.PRN and the drawn PDF
  EXPECT_EQ(&ports.Port(0), &host.Port(0));
  EXPECT_NE(dynamic_cast<PreviewPort*>(&ports.Port(1)), nullptr);
}

}  // namespace
