#include "print/print_run.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <span>
#include <string>
#include <vector>

#include "drivers/ninepin/xfg_font.h"
#include "drivers/twentyfourpin/qfg_font.h"
#include "fonts/packed_font.h"
#include "platform/key_decoder.h"
#include "platform/printer_ports.h"
#include "support/bytes_readable.h"
#include "support/dot_matrix_fonts.h"
#include "support/page_printer_fonts.h"
#include "support/test_platform.h"
#include "ui/error_dialog.h"

namespace {

// A TXT export of the given number of games, each with a line of moves; the first `diagrams`
// games (all by default) open with a diagram, the others with the opening's code (which, unlike
// a diagram, takes no line after it).
std::string Export(int games, int diagrams = -1) {
  std::string text = "ChessBase export\r\n\r\n\r\n\r\n";
  for (int g = 1; g <= games; ++g) {
    const bool diagram = diagrams < 0 || g <= diagrams;
    text += "White " + std::to_string(g) + " - Black\r\n\r\nSomewhere 1990\r\n\r\n";
    text += diagram ? "(wKg1,Tf1,h2;sKg8,Db6)\r\n\r\n" : "C60\r\n";
    text += "1.e4 e5 2.Nf3 Nc6 3.Bb5 a6 4.Ba4 Nf6 5.O-O Be7\r\n\r\n1-0\r\n\r\n";
  }
  return text;
}

int Count(const std::string& bytes, const std::string& what) {
  int n = 0;
  for (std::size_t at = bytes.find(what); at != std::string::npos; at = bytes.find(what, at + what.size())) ++n;
  return n;
}

// "ESC @" starts every initialisation of the dot-matrix printers, so it counts the passes.
int Passes(const std::string& bytes) { return Count(bytes, "\x1B@"); }

// One print job on test services: a 9-pin printer, "text + diagrams", two games.
struct PrintJob {
  TestProgram t;
  std::string path;

  PrintJob() {
    t->parameters.printerType = NinePin;
    t->parameters.inputIsTxt = 1;
    t->parameters.doubleColumns = false;
    Output(true, true);
    UseInput(Export(2));
  }
  void UseInput(const std::string& text) { path = WriteTempFile("print-run.txt", text); }
  void Output(bool text, bool diagrams, bool pure = false) {
    t->print.printText = text;
    t->print.printDiagrams = diagrams;
    t->print.pureText = pure;
  }
  void LoadFont() {
    const bool ninePin = t->parameters.printerType == NinePin;
    const std::string file = ninePin ? MakeDotFontFile(3, 27) : MakeDotFontFile(3, 24);
    const std::span<const std::uint8_t> bytes{reinterpret_cast<const std::uint8_t*>(file.data()), file.size()};
    ASSERT_TRUE(ninePin ? DecodeXfgFont(bytes, t->chessFont)
                        : DecodeQfgFont(bytes, t->parameters.printerType, t->chessFont));
    SetDiagramSize(*t);
  }
  // The window titles of the questions the run asked, in order.
  std::vector<std::string> questions;
  void WatchQuestions() {
    t.keys.onRead = [this] {
      for (int row = 1; row <= Screen::kRows; ++row) {
        const std::string text = t->screen.RowText(row);
        for (const char* title : {"Print left columns", "Print right columns"})
          if (text.find(title) != std::string::npos) questions.emplace_back(title);
      }
    };
  }
  void Run() { ASSERT_TRUE(RunPrintOnFile(*t, path)); }
  const std::string& Bytes() { return t.port().bytes; }
};

TEST(PrintRun, LayoutValuesFollowMarginsAndColumns) {
  struct Case {
    bool doubleColumns;
    int left, right, distance;
    int columnWidth, distanceAfter, rightAfter, oddIndent, evenIndent;
  };
  const Case cases[] = {
      {false, 7, 5, 3, 68, 3, 5, 7, 4},
      {true, 7, 5, 3, 32, 4, 5, 7, 4},  // 65 is odd: the gap grows by one
      {true, 6, 5, 3, 33, 3, 5, 6, 4},
      {false, 0, 0, 3, 79, 3, 1, 0, 0},  // no margins at all: the right one becomes 1
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "left " << c.left << " right " << c.right << " double " << c.doubleColumns);
    PrintJob job;
    job.Output(true, false);
    Parameters& p = job.t->parameters;
    p.doubleColumns = c.doubleColumns;
    p.leftMargin = static_cast<std::uint8_t>(c.left);
    p.rightMargin = static_cast<std::uint8_t>(c.right);
    p.columnDistance = static_cast<std::uint8_t>(c.distance);
    job.Run();
    EXPECT_EQ(job.t->print.columnWidth, c.columnWidth);
    EXPECT_EQ(p.columnDistance, c.distanceAfter);
    EXPECT_EQ(p.rightMargin, c.rightAfter);
    EXPECT_EQ(job.t->print.indentText[1].size(), static_cast<std::size_t>(c.oddIndent));
    EXPECT_EQ(job.t->print.indentText[0].size(), static_cast<std::size_t>(c.evenIndent));
  }
}

TEST(PrintRun, DiagramRoomIsLoweredForTheRunOnlyAndPutBack) {
  struct Case {
    bool numbers;
    std::uint8_t align;
    bool pure;
    int lowerBy;  // -1: no room at all during the run
  };
  const Case cases[] = {
      {true, AlignCenter, false, 0},  // the number has a line of its own
      {true, AlignLeft, false, 1},    // the number stands beside the diagram
      {false, AlignCenter, false, 1},
      {true, AlignCenter, true, -1},  // pure text: no room for diagrams
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "numbers " << c.numbers << " align " << int(c.align) << " pure " << c.pure);
    PrintJob job;
    job.LoadFont();
    job.Output(true, !c.pure, c.pure);
    job.t->parameters.diagramNumbers = c.numbers;
    job.t->parameters.diagramNumberAlign = c.align;
    const int before = job.t->diagramLines;
    struct Seen {
      int diagramLines = -1, threshold = -1;
    } seen;
    job.t->print.pageObserver = [&seen](const PrintRun& driver, const LineBuffers& lines) {
      seen.diagramLines = driver.fonts.diagramLines;
      seen.threshold = lines.pageThreshold;
    };
    job.Run();
    const int expected = c.lowerBy < 0 ? 0 : before - c.lowerBy;
    EXPECT_EQ(seen.diagramLines, expected);
    EXPECT_EQ(seen.threshold, job.t->parameters.linesPerPage + expected);
    EXPECT_EQ(job.t->diagramLines, before);
  }
}

TEST(PrintRun, APageRangeBeforeTheFirstPageNumberPrintsNothingAndAsksNothing) {
  PrintJob job;
  job.LoadFont();
  job.t->parameters.doubleColumns = true;
  job.t->parameters.firstPageNumber = 5;
  job.t->print.pageRangeOn = true;
  job.t->print.fromPage = 1;
  job.t->print.toPage = 3;
  job.Run();  // a question would find no key to read and fail the test
  EXPECT_TRUE(job.Bytes().empty());
  EXPECT_EQ(job.t.port().runs, 0);
}

TEST(PrintRun, DoubleColumnsWithDiagramsInTheTextAskForEachPass) {
  struct Case {
    const char* name;
    std::vector<KeyCode> answers;  // typed at the two job.questions
    std::vector<std::string> asked;
    int passes;
  };
  const std::vector<std::string> both{"Print left columns", "Print right columns"};
  const Case cases[] = {
      {"yes, yes", {keys::Enter, keys::Enter}, both, 2},
      {"no, yes", {'n', keys::Enter, keys::Enter}, both, 1},
      {"esc, yes", {keys::Esc, keys::Enter}, both, 1},
      {"yes, esc", {keys::Enter, keys::Esc}, both, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PrintJob job;
    job.LoadFont();
    job.t->parameters.doubleColumns = true;
    job.t->parameters.bothColumns = false;
    job.WatchQuestions();
    for (KeyCode key : c.answers) {
      if (key == 'n')
        job.t.keys.Type("n");
      else
        job.t.keys.Push(key);
    }
    job.Run();
    job.questions.erase(std::unique(job.questions.begin(), job.questions.end()), job.questions.end());
    EXPECT_EQ(job.questions, c.asked);
    EXPECT_EQ(Passes(job.Bytes()), c.passes);
    EXPECT_TRUE(job.t.keys.script.empty());
    job.t.keys.onRead = nullptr;
  }
}

// The right columns come from the pages the left pass kept; declining the left pass leaves
// nothing kept, and the right columns are read and composed again. Both must print the same
// bytes, and show the same reading window and progress at each page.
TEST(PrintRun, RightColumnsFromTheKeptPagesAreThoseOfASecondReading) {
  struct Case {
    const char* name;
    std::int8_t printer;
    bool doubleSided;
    std::uint32_t firstPage, fromPage, toPage;  // toPage 0: no page range
  };
  const Case cases[] = {
      {"9-pin", NinePin, false, 1, 0, 0},
      {"Epson LQ, double-sided from page 2", EpsonLq, true, 2, 0, 0},
      {"9-pin, pages 3 to 4", NinePin, true, 1, 3, 4},
  };
  struct Printed {
    std::string bytes;
    std::vector<std::string> rightPages;  // what each right-column page saw of the run
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto print = [&c](std::vector<KeyCode> answers) {
      PrintJob job;
      job.t->parameters.printerType = c.printer;
      job.LoadFont();
      job.t->parameters.doubleColumns = true;
      job.t->parameters.bothColumns = false;
      job.t->parameters.doubleSided = c.doubleSided;
      job.t->parameters.firstPageNumber = static_cast<std::uint16_t>(c.firstPage);
      job.t->print.pageRangeOn = c.toPage > 0;
      job.t->print.fromPage = c.fromPage;
      job.t->print.toPage = c.toPage;
      job.UseInput(Export(60, 45));
      Printed printed;
      job.t->print.pageObserver = [&printed](const PrintRun& run, const LineBuffers&) {
        if (run.print.leftColumnPass) return;
        const Program& program = static_cast<const Program&>(run);
        std::string seen = std::to_string(run.print.pageNumber) + " offset " +
                           std::to_string(program.reader.input.Offset()) + " games " +
                           std::to_string(program.reader.gamesRead) + "\n";
        for (int row = 4; row <= 8; ++row) seen += program.screen.RowText(row) + "\n";
        printed.rightPages.push_back(seen);
      };
      for (KeyCode key : answers) {
        if (key == 'n')
          job.t.keys.Type("n");
        else
          job.t.keys.Push(key);
      }
      job.Run();
      EXPECT_FALSE(job.t->abortFlag);
      printed.bytes = job.Bytes();
      return printed;
    };
    const Printed both = print({keys::Enter, keys::Enter});
    const Printed leftOnly = print({keys::Enter, keys::Esc});
    const Printed readAgain = print({'n', keys::Enter, keys::Enter});
    ASSERT_EQ(Passes(both.bytes), 2);
    ASSERT_GT(both.rightPages.size(), 1u);
    EXPECT_EQ(ReadableBytes(both.bytes), ReadableBytes(leftOnly.bytes + readAgain.bytes));
    EXPECT_EQ(both.rightPages, readAgain.rightPages);
  }
}

// The file is changed while the right-column question waits: the right columns are still
// those of the pages the left pass printed, unless no temporary file could keep those pages;
// then the file is read again, as it now is.
TEST(PrintRun, RightColumnsAreThoseOfTheLeftPassUnlessItsPagesCouldNotBeKept) {
  const std::string original = Export(20);
  std::string changed = original;
  for (std::size_t at = changed.find("White "); at != std::string::npos; at = changed.find("White ", at))
    changed.replace(at, 6, "Green ");
  for (const bool keptPages : {true, false}) {
    SCOPED_TRACE(keptPages ? "pages kept" : "no temporary file");
    PrintJob job;
    job.LoadFont();
    job.t->parameters.doubleColumns = true;
    job.t->parameters.bothColumns = false;
    job.UseInput(original);
    job.t.keys.Push({keys::Enter, keys::Enter});
    bool rewritten = false;
    job.t.keys.onRead = [&] {
      for (int row = 1; row <= Screen::kRows && !rewritten; ++row)
        if (job.t->screen.RowText(row).find("Print right columns") != std::string::npos) {
          std::ofstream(job.path, std::ios::binary | std::ios::trunc) << changed;
          rewritten = true;
        }
    };
    const char* before = std::getenv("TMPDIR");
    const std::string savedTmpdir = before ? before : "";
    if (!keptPages) setenv("TMPDIR", "/nonexistent/vemtrax-test", 1);
    job.Run();
    if (before)
      setenv("TMPDIR", savedTmpdir.c_str(), 1);
    else
      unsetenv("TMPDIR");
    job.t.keys.onRead = nullptr;
    ASSERT_TRUE(rewritten);
    const std::string& bytes = job.Bytes();
    const std::size_t rightPass = bytes.find("\x1B@", 1);
    ASSERT_NE(rightPass, std::string::npos);
    const std::string right = bytes.substr(rightPass);
    EXPECT_EQ(right.find(keptPages ? "Green" : "White"), std::string::npos);
    EXPECT_NE(right.find(keptPages ? "White" : "Green"), std::string::npos);
  }
}

// A file that keeps what is written to it but reads back only the first half of it, then
// fails as a failing disk does.
OpenedFile HalfReadableFile() {
  struct Kept {
    std::string bytes;
    std::size_t at = 0;
  };
  cookie_io_functions_t io{};
  io.write = [](void* cookie, const char* from, std::size_t n) -> ssize_t {
    Kept& kept = *static_cast<Kept*>(cookie);
    kept.bytes.replace(kept.at, n, from, n);
    kept.at += n;
    return static_cast<ssize_t>(n);
  };
  io.read = [](void* cookie, char* to, std::size_t n) -> ssize_t {
    Kept& kept = *static_cast<Kept*>(cookie);
    const std::size_t readable = kept.bytes.size() / 2;
    if (kept.at >= readable) return -1;
    n = std::min(n, readable - kept.at);
    std::copy_n(kept.bytes.data() + kept.at, n, to);
    kept.at += n;
    return static_cast<ssize_t>(n);
  };
  io.seek = [](void* cookie, off64_t* offset, int whence) {
    Kept& kept = *static_cast<Kept*>(cookie);
    if (whence != SEEK_SET) return -1;
    kept.at = static_cast<std::size_t>(*offset);
    return 0;
  };
  io.close = [](void* cookie) {
    delete static_cast<Kept*>(cookie);
    return 0;
  };
  return OpenedFile(fopencookie(new Kept, "w+", io));
}

// Kept pages that cannot be read back part-way through the right columns end the run as an
// input cut while it is read does: with the error, after the right columns read back.
TEST(PrintRun, KeptPagesThatCannotBeReadBackEndTheRunAsACutInputDoes) {
  PrintJob job;
  job.LoadFont();
  job.t->parameters.doubleColumns = true;
  job.t->parameters.bothColumns = false;
  job.UseInput(Export(60, 45));
  job.t->print.openPageSpoolFile = HalfReadableFile;
  std::vector<std::uint8_t> errors;
  job.t->errorObserver = [&errors](std::uint8_t code, const ErrorPlace&, const PrinterFault&) { errors.push_back(code); };
  int leftPages = 0, rightPages = 0;
  job.t->print.pageObserver = [&](const PrintRun& run, const LineBuffers&) {
    ++(run.print.leftColumnPass ? leftPages : rightPages);
  };
  job.t.keys.Push({keys::Enter, keys::Enter, keys::Enter});  // both passes, then the error
  job.Run();
  EXPECT_EQ(errors, std::vector<std::uint8_t>{error_code::UnexpectedEnd});
  EXPECT_TRUE(job.t->abortFlag);
  EXPECT_GT(rightPages, 0);
  EXPECT_LT(rightPages, leftPages);
}

TEST(PrintRun, BothColumnsAtOncePrintsInOnePassWithoutQuestions) {
  PrintJob job;
  job.LoadFont();
  job.t->parameters.doubleColumns = true;
  job.t->parameters.bothColumns = true;
  job.Run();
  EXPECT_FALSE(job.t->print.inlineDiagrams);
  EXPECT_EQ(Passes(job.Bytes()), 1);
}

TEST(PrintRun, AFaultCancelledInTheLeftPassEndsTheRunWithoutTheRightPass) {
  PrintJob job;
  job.LoadFont();
  job.t->parameters.doubleColumns = true;
  job.t.keys.Push({keys::Enter, keys::Esc});  // left pass yes; Esc at the fault dialog
  job.t.port().FailAttempt(40, printer_status::OutOfPaper);
  job.Run();  // a right-column question would find no key and fail the test
  EXPECT_TRUE(job.t->abortFlag);
  EXPECT_EQ(Passes(job.Bytes()), 1);
}

TEST(PrintRun, DiagramsOnlyPrintsSheetsAtTheQueueLimitAndAtTheEnd) {
  PrintJob job;
  job.t->parameters.printerType = EpsonLq;
  job.LoadFont();
  job.Output(false, true);
  job.t->parameters.linesPerPage = 20;  // a small limit, so that the queue fills during the run
  const int games = 30;
  job.UseInput(Export(games));
  job.Run();
  const int limit = job.t->diagramQueue.queueLimit;
  ASSERT_GT(limit, 0);
  ASSERT_LT(limit, games);
  EXPECT_EQ(Count(job.Bytes(), "\f"), (games + limit - 1) / limit);
  EXPECT_EQ(job.Bytes().find("Nf3"), std::string::npos) << "no page text in a diagrams-only run";
  EXPECT_EQ(job.t->diagramQueue.count, 0);
}

TEST(PrintRun, DiagramsTallerThanThePageGoOutOneToASheet) {
  PrintJob job;
  job.t->parameters.printerType = EpsonLq;
  job.LoadFont();
  job.t->diagramLines = 70;  // as a font taller than 66 lines would give
  job.Output(false, true);
  const int games = 25;
  job.UseInput(Export(games));
  job.Run();
  EXPECT_EQ(job.t->diagramQueue.queueLimit, 1);
  EXPECT_EQ(Count(job.Bytes(), "\f"), games) << "every diagram on a sheet of its own, none lost";
}

// Diagrams that get no room in the text (pure text, or a page-printer font whose squares are a
// single glyph row high) are on no page: more of them than the queue holds must not change the
// pages, and these are the pages the 9-pin printer composes in pure text.
TEST(PrintRun, DiagramsWithoutRoomInTheTextLeaveThePagesAsTheyAre) {
  struct Printed {
    std::string bytes;
    int pages = 0;
  };
  const auto print = [](std::int8_t printer, bool oneRowFont, int diagrams) {
    PrintJob job;
    job.t->parameters.printerType = printer;
    if (oneRowFont) {
      InstallSmallSymbols(*job.t);
      InstallChessmenFont(*job.t, 8, 8);
    } else {
      job.Output(true, false, true);
    }
    Printed printed;
    job.t->print.pageObserver = [&printed](const PrintRun&, const LineBuffers&) { ++printed.pages; };
    job.UseInput(Export(40, diagrams));
    job.Run();
    printed.bytes = job.Bytes();
    return printed;
  };
  const int textPages = print(NinePin, false, 40).pages;
  ASSERT_GT(textPages, 1);
  for (const std::int8_t printer : {LaserJet, Canon}) {
    const Printed few = print(printer, false, 10), many = print(printer, false, 40);
    EXPECT_EQ(ReadableBytes(many.bytes), ReadableBytes(few.bytes)) << "pure text, printer " << int{printer};
    EXPECT_EQ(many.pages, textPages) << "pure text, printer " << int{printer};
  }
  for (const std::int8_t printer : {DeskJet, LaserJet, Canon}) {
    EXPECT_EQ(print(printer, true, 10).pages, textPages) << "one-row squares, printer " << int{printer};
    EXPECT_EQ(print(printer, true, 40).pages, textPages) << "one-row squares, printer " << int{printer};
  }
}

TEST(PrintRun, AFileThatCannotBeOpenedIsNotPrinted) {
  PrintJob job;
  EXPECT_FALSE(RunPrintOnFile(*job.t, job.path + ".gone"));
  EXPECT_EQ(job.t.port().runs, 0);
}

}  // namespace

// While a run works it looks at the keyboard whenever it shows the screen: Esc asks "Stop
// printing?", and Yes stops the run as Esc in the printer-fault dialog does; anything else
// lets it go on, and keys typed meanwhile are dropped.
TEST(PrintRun, EscWhileWorkingAsksWhetherToStop) {
  struct Case {
    const char* what;
    std::vector<KeyCode> typed;    // during the run
    std::vector<KeyCode> answers;  // to the question
    bool stops;
  };
  const KeyCode x = KeyCodeForByte('x');
  const Case cases[] = {
      {"Esc, Yes", {keys::Esc}, {keys::Enter}, true},
      {"Esc, No", {keys::Esc}, {keys::End, keys::Enter}, false},
      {"Esc, Esc", {keys::Esc}, {keys::Esc}, false},
      {"other keys", {x, keys::Enter, x}, {}, false},
  };
  PrintJob whole;
  whole.UseInput(Export(40));
  whole.Run();
  const std::string all = whole.Bytes();

  for (const Case& c : cases) {
    PrintJob job;
    job.UseInput(Export(40));
    // The keys come once the run is well under way; the work takes its time, so that the run
    // shows the screen whenever it may.
    job.t.clock.step = 50;
    int shown = 0;
    job.t.presenter.onPresent = [&](const Screen&) {
      if (++shown == 10) job.t.keys.typedAhead.assign(c.typed.begin(), c.typed.end());
    };
    // And one typed after the last look, which the menu must not get either.
    job.t.port().onEndRun = [&] { job.t.keys.typedAhead.push_back(x); };
    bool asked = false;
    job.t.keys.onRead = [&] {
      for (int row = 1; row <= Screen::kRows; ++row)
        if (job.t->screen.RowText(row).find("Stop printing? Yes/No") != std::string::npos) asked = true;
    };
    for (KeyCode key : c.answers) job.t.keys.Push(key);
    job.Run();

    EXPECT_EQ(asked, !c.answers.empty()) << c.what;
    EXPECT_TRUE(job.t.keys.script.empty() && job.t.keys.typedAhead.empty()) << c.what;
    EXPECT_EQ(job.t->abortFlag, c.stops) << c.what;
    EXPECT_EQ(job.t.port().cancelled, c.stops ? 1 : 0) << c.what;
    if (c.stops) {
      EXPECT_EQ(job.t->lastKey(), keys::Esc) << c.what;
      ASSERT_GT(job.Bytes().size(), 0u) << c.what;
      ASSERT_LT(job.Bytes().size(), all.size()) << c.what;
      EXPECT_EQ(job.Bytes(), all.substr(0, job.Bytes().size())) << c.what << ": what went out is the run's start";
    } else {
      EXPECT_EQ(job.Bytes(), all) << c.what;
    }
    EXPECT_EQ(job.t->console.whileWorking, nullptr) << c.what << ": the watch ends with the run";
  }
}

// The printer file of the run before stays when a run fails before it writes anything (an
// export whose header is wrong): the printer's initialisation alone does not replace it, even
// on the LaserJet, which downloads the symbol font first.
TEST(PrintRun, ARunThatFailsAtTheHeaderLeavesTheOldPrinterFile) {
  const std::string old = "the run before";
  for (const std::uint8_t model : {std::uint8_t{NinePin}, std::uint8_t{LaserJet}}) {
    const std::string printerFile = WriteTempFile("LPT1.PRN", old);
    HostPrinterPorts ports({PrinterDestination{false, printerFile, {}}, PrinterDestination{}, PrinterDestination{}});
    PrintJob job;
    Platform platform{job.t.presenter, job.t.keys, job.t.clock, ports, HostPaths{}};
    Program program(platform);
    program.parameters = job.t->parameters;
    program.parameters.printerType = model;
    program.print = job.t->print;
    if (model == LaserJet) {
      LoadPackedFont(program, program, "", kSymbolFontSlot, std::string(VEMTRAX_SHIPPED_FONTS) + "/CBSYM.DPK");
      ASSERT_GT(program.glyphs.symbolFontEnd, 0) << "the symbol font is loaded";
    }
    job.t.keys.Push(keys::Enter);  // to the header's error
    ASSERT_TRUE(RunPrintOnFile(program, std::string(VEMTRAX_TEST_DATA) + "/error2_no_header.txt"));
    EXPECT_TRUE(program.abortFlag) << int(model);
    EXPECT_EQ(job.t.keys.readCount, 1) << int(model) << ": one error, nothing else asked";
    std::ifstream in(printerFile, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), old) << int(model);
  }
}
