// Esc at a printer fault in the middle of the queued diagrams, on every printer family: the
// output stops at the refused byte, the page is not ejected and the diagrams stay queued.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "drivers/canon/canon.h"
#include "drivers/deskjet/deskjet_fixture.h"
#include "drivers/deskjet/diagrams.h"
#include "drivers/laserjet/diagrams.h"
#include "drivers/ninepin/diagrams.h"
#include "drivers/ninepin/xfg_font.h"
#include "drivers/twentyfourpin/diagrams.h"
#include "drivers/twentyfourpin/qfg_font.h"
#include "fonts/laser_font.h"
#include "support/dot_matrix_fonts.h"
#include "support/page_printer_fonts.h"
#include "support/test_platform.h"

namespace {

// The chess font as loading it leaves the program, for each family.
void LoadDotFont(Program& program, int rows, int columns) {
  // `bytes` only views this string, so the string has to live until the font is decoded.
  const std::string file = MakeDotFontFile(rows, columns);
  const std::span<const std::uint8_t> bytes{reinterpret_cast<const std::uint8_t*>(file.data()), file.size()};
  // The model picks the decoder, so printerType must be set before this is called; FamilyRun does
  // that first.
  const std::int8_t model = program.parameters.printerType;
  ASSERT_TRUE(model == NinePin ? DecodeXfgFont(bytes, program.chessFont) : DecodeQfgFont(bytes, model, program.chessFont));
  SetDiagramSize(program);
  program.printerStrings.boldOff = "\x1B" "F";
}
void LoadNinePin(Program& program) { LoadDotFont(program, 3, 27); }
void LoadTwentyFourPin(Program& program) { LoadDotFont(program, 3, 24); }
void LoadDeskJet(Program& program) {
  InstallChessmenFont(program, 16, 20);
  program.printerStrings.boldOff = deskjet_test::Esc("(s3t12v10h0B");
  // Has to follow the installation of the font, because the positions are worked out from
  // program.chessFont.
  ComputeDiagramSheetPositions(program.chessFont, program.diagramColumns, program.diagramLines, program.diagramQueue.queueLimit,
                               program.print.diagramPositions);
}
void LoadPagePrinter(Program& program) {
  InstallSmallSymbols(program);
  InstallSmallChessmen(program);
  program.chessFontDownloaded = true;  // the board itself is cut, not the download
  program.print.diagramPositions.fill({-1, -1});
  program.printerStrings.boldOff = "\x1B" + std::string(program.parameters.printerType == Canon ? "[0m" : "(2X\x1B(s10h12V");
}

// What ends a sheet or page in a family's stream: the form feed, and on the dot-matrix printers
// also the return to two-way printing (ESC "U0") that the sheet's last line sends.
int DotMatrixEnds(const std::string& bytes) {
  // Form feeds and U0 commands are added up, so a result of 0 means that neither was sent.
  const std::vector<std::string> commands = StreamCommands(bytes);
  return static_cast<int>(std::count(commands.begin(), commands.end(), "FF") + std::count(commands.begin(), commands.end(), "U0"));
}
// Counts the form feeds that the PCL reader reports. Counting bytes, as FormFeeds does, would also
// take in any 0x0C inside binary data.
int PclEnds(const std::string& bytes) { return deskjet_test::ReadPcl(bytes).formFeeds; }
int FormFeeds(const std::string& bytes) { return static_cast<int>(std::count(bytes.begin(), bytes.end(), '\f')); }

// `failAt` counts from 0, so it is also the number of bytes accepted before the fault: with 400,
// bytes 0 to 399 arrive and the 401st attempt is refused. It must be less than the length of the
// whole stream, which the test asserts, or the fault would never occur.
struct Family {
  const char* name;
  std::int8_t model;
  void (*load)(Program&);
  void (*print)(PrintRun&);
  int queued;
  int failAt;  // the refused byte
  std::uint8_t fault;
  int (*ends)(const std::string&);
};

const Family kFamilies[] = {
    {"9-pin", NinePin, LoadNinePin, PrintDiagramSheet9Pin, 9, 5000, printer_status::IoError, DotMatrixEnds},
    {"IBM Proprinter", IbmProprinter, LoadTwentyFourPin, PrintDiagramSheet24Pin, 9, 7000, printer_status::OutOfPaper, DotMatrixEnds},
    {"Epson LQ", EpsonLq, LoadTwentyFourPin, PrintDiagramSheet24Pin, 9, 7000, printer_status::OutOfPaper, DotMatrixEnds},
    {"NEC 24-pin", Nec24Pin, LoadTwentyFourPin, PrintDiagramSheet24Pin, 9, 7000, printer_status::OutOfPaper, DotMatrixEnds},
    {"DeskJet", DeskJet, LoadDeskJet, PrintDiagramSheetDeskJet, 5, 20000, printer_status::TimeOut, PclEnds},
    {"LaserJet", LaserJet, LoadPagePrinter, PrintPageDiagramsLaserJet, 2, 400, printer_status::OutOfPaper, FormFeeds},
    {"Canon", Canon, LoadPagePrinter, PrintPageDiagramsCanon, 2, 300, printer_status::IoError, FormFeeds},
};

struct FamilyRun {
  // The order matters: the loaders read printerType, so the model is set before `load` is called.
  // The last key starts as Enter, so an Esc can only come from the keys the test pushes.
  explicit FamilyRun(const Family& family) {
    t->parameters.printerType = family.model;
    t->print.printText = false;
    t->print.printDiagrams = true;
    t->print.pureText = false;
    family.load(*t);
    t->fileName = "games.txt";
    QueueDiagrams(*t, family.queued, family.queued);
    t->lastKey() = keys::Enter;
  }
  TestProgram t;
};

// Each family prints twice from the same starting state. The undisturbed run supplies the
// reference stream, and the cut run must have sent exactly its first `failAt` bytes.
TEST(DiagramsCancelledAtAFault, StopAtTheRefusedByteKeepTheQueueAndEjectNoPage) {
  for (const Family& family : kFamilies) {
    SCOPED_TRACE(family.name);
    FamilyRun whole(family);
    family.print(*whole.t);
    const std::string& full = whole.t.port().bytes;
    // Without this check the final expectation of 0 ends could pass merely because `ends`
    // recognises nothing in this family's stream.
    ASSERT_GT(family.ends(full), 0) << "the whole run ends its sheet or page";
    ASSERT_LT(family.failAt, static_cast<int>(full.size()));

    FamilyRun cut(family);
    // Both the fault and the Esc that answers its dialog are set up before printing, since the
    // print call returns only when the run is over.
    cut.t.port().FailAttempt(family.failAt, family.fault);
    cut.t.keys.Push(keys::Esc);
    family.print(*cut.t);
    const std::string& sent = cut.t.port().bytes;
    EXPECT_TRUE(cut.t->abortFlag);
    EXPECT_EQ(cut.t.keys.readCount, 1) << "one fault dialog";
    EXPECT_EQ(cut.t->diagramQueue.count, family.queued);
    // Attempts include the refused byte and `sent` doesn't: for the LaserJet that is 401 attempts
    // and 400 bytes.
    EXPECT_EQ(cut.t.port().attempts, family.failAt + 1) << "nothing offered after the refused byte";
    EXPECT_EQ(sent, full.substr(0, static_cast<std::size_t>(family.failAt)));
    EXPECT_EQ(family.ends(sent), 0);
  }
}

}  // namespace
