// Driver dispatch: InitPrinter by type, and the gate and status lines of PrintQueuedDiagrams.
#include <gtest/gtest.h>

#include "drivers/dispatch.h"
#include "drivers/ninepin/init_9pin.h"
#include "drivers/port.h"
#include "drivers/ninepin/xfg_font.h"
#include "drivers/twentyfourpin/init_24pin.h"
#include "drivers/twentyfourpin/qfg_font.h"
#include "support/bytes_readable.h"
#include "support/dot_matrix_fonts.h"
#include "support/test_platform.h"

namespace {

// Runs the two dispatch entry points against a TestProgram whose port records the bytes sent and
// counts the attempts. InitPrinter is judged by those bytes and by the printerStrings it leaves
// behind. PrintQueuedDiagrams starts from a window with old text and a queue of three, and gets
// its sheet operation either from kFakeSheet or, with no table passed, from the printer type. A
// call held back by the gate shows in three places: no attempt on the port, an unchanged status
// row and an unchanged queue count.
TEST(InitPrinter, DispatchesToTheDotMatrixInitialisations) {
  TestProgram nine;
  nine->parameters.printerType = NinePin;
  InitPrinter(*nine);
  // ESC @ resets an ESC/P printer, so the two settings have to come after it.
  EXPECT_TRUE(BytesMatch(nine.port().bytes, "\x1B@\x1B" "P\x1B" "x1"));
  EXPECT_EQ(nine->printerStrings.symbolPrefix, PrinterStrings9Pin().symbolPrefix);

  for (std::int8_t type : {IbmProprinter, EpsonLq, Nec24Pin}) {
    TestProgram t;
    t->parameters.printerType = type;
    InitPrinter(*t);
    EXPECT_TRUE(BytesMatch(t.port().bytes, Initialisation24Pin(type))) << "printerType " << int(type);
    EXPECT_EQ(t->printerStrings.symbolPrefix, PrinterStrings24Pin().symbolPrefix);
  }
}

// The types lie on both sides of the valid range, because the field is signed. The marker in
// boldOn is set beforehand, so that strings overwritten without any byte being sent are noticed
// too.
TEST(InitPrinter, UnknownPrinterTypeDoesNothing) {
  for (std::int8_t type : {std::int8_t{7}, std::int8_t{-1}, std::int8_t{100}}) {
    TestProgram t;
    t->parameters.printerType = type;
    t->printerStrings.boldOn = "kept";
    InitPrinter(*t);
    EXPECT_EQ(t.port().attempts, 0);
    EXPECT_EQ(t->printerStrings.boldOn, "kept");
  }
}

// A sheet operation that prints what the status line says while it runs, so that the test sees
// the screen at the moment of the call through the bytes.
constexpr int kWindowLeft = 11, kWindowTop = 6;
// The status line is overwritten again before PrintQueuedDiagrams returns, so it goes out through
// the port as evidence. Index 11 - 1 + 4 = 14 is column 5 of the window, and window row 2 is
// screen row 7.
void PrintStatusRow(PrintRun& driver) {
  SendString(driver, driver.console.screen().RowText(kWindowTop + 1).substr(kWindowLeft - 1 + 4, 30));
  // Emptying the queue stands for a printed sheet: a count of 0 tells the test that the operation
  // ran.
  driver.diagramQueue.count = 0;
}
constexpr DriverOperations kFakeSheet{.printQueuedDiagrams = &PrintStatusRow};

// The old text fills window row 2 from column 1, so a test can tell the columns that are kept from
// those that are cleared.
struct QueuedDiagrams : TestProgram {
  QueuedDiagrams() {
    program->screen.SetWindow(TextWindow{kWindowLeft, kWindowTop, 70, 9});
    program->screen.WriteAt(1, 2, "left over from before ...............................");
    program->diagramQueue.count = 3;
  }
  // The window spans columns 11 to 70, so 60 characters from index 10 are its full width.
  std::string StatusRow() { return program->screen.RowText(kWindowTop + 1).substr(kWindowLeft - 1, 60); }
};

TEST(PrintQueuedDiagrams, ShowsPrintingThenScanningAroundTheSheet) {
  QueuedDiagrams t;
  t->print.printText = false;
  t->print.printDiagrams = true;
  t->print.pureText = false;
  PrintQueuedDiagrams(*t, kFakeSheet);
  EXPECT_TRUE(BytesMatch(t.port().bytes, "Printing diagram(s) ...       "));
  // Columns 1 to 4 keep what they held; the rest of the line is cleared.
  EXPECT_EQ(t.StatusRow(), "leftScanning text ..." + std::string(39, ' '));
  EXPECT_EQ(t->diagramQueue.count, 0);
}

// Three diagrams are queued in both cases, so it is the output settings that hold the sheet back
// and not an empty queue.
TEST(PrintQueuedDiagrams, TextOutputsWriteNoStatusAndSendNothing) {
  struct Kind { const char* name; bool printText, pureText; };
  for (const Kind kind : {Kind{"text", true, false}, Kind{"pure text", true, true}}) {
    QueuedDiagrams t;
    const std::string before = t.StatusRow();
    t->print.printText = kind.printText;
    t->print.printDiagrams = false;
    t->print.pureText = kind.pureText;
    PrintQueuedDiagrams(*t, kFakeSheet);
    EXPECT_EQ(t.port().attempts, 0) << kind.name;
    EXPECT_EQ(t.StatusRow(), before) << kind.name;
    EXPECT_EQ(t->diagramQueue.count, 3) << kind.name;
  }
}

TEST(PrintQueuedDiagrams, NothingForAnEmptyQueueOrAPrinterWithoutSheets) {
  QueuedDiagrams empty;
  empty->print.printDiagrams = true;
  empty->diagramQueue.count = 0;
  const std::string before = empty.StatusRow();
  PrintQueuedDiagrams(*empty, kFakeSheet);
  EXPECT_EQ(empty.port().attempts, 0);
  EXPECT_EQ(empty.StatusRow(), before);

  QueuedDiagrams unknown;
  unknown->print.printDiagrams = true;
  unknown->parameters.printerType = 9;
  // No table is passed here, so the operation has to be found through printerType, and 9 has none.
  // The row can be compared with that of the other program because both fixtures write the same
  // text.
  PrintQueuedDiagrams(*unknown);
  EXPECT_EQ(unknown.port().attempts, 0);
  EXPECT_EQ(unknown.StatusRow(), before);
  EXPECT_EQ(unknown->diagramQueue.count, 3);
}

TEST(PrintQueuedDiagrams, DotMatrixPrintersPrintASheetOnlyWhenDiagramsAreOutput) {
  struct Printer { std::int8_t type; int rows, columns; };
  for (const Printer printer : {Printer{NinePin, 3, 27}, Printer{EpsonLq, 3, 24}}) {
    for (const bool diagrams : {true, false}) {
      QueuedDiagrams t;
      t->parameters.printerType = printer.type;
      const std::string file = MakeDotFontFile(printer.rows, printer.columns);
      // The span borrows the storage of file, which must therefore live until the decoder has
      // returned.
      const std::span<const std::uint8_t> bytes{reinterpret_cast<const std::uint8_t*>(file.data()), file.size()};
      ASSERT_TRUE(printer.type == NinePin ? DecodeXfgFont(bytes, t->chessFont) : DecodeQfgFont(bytes, printer.type, t->chessFont));
      SetDiagramSize(*t);
      t->diagramQueue.diagramNumber = 3;
      t->print.printDiagrams = diagrams;
      const std::string before = t.StatusRow();
      PrintQueuedDiagrams(*t);

      const std::vector<std::string> commands = StreamCommands(t.port().bytes);
      if (diagrams) {
        // This has to be an ASSERT: front() and back() on an empty vector are undefined.
        ASSERT_GE(commands.size(), 2u);
        EXPECT_EQ(commands.front(), "U1") << "printerType " << int(printer.type);
        EXPECT_EQ(commands.back(), "FF") << "printerType " << int(printer.type);
        EXPECT_EQ(t->diagramQueue.count, 0);
        EXPECT_EQ(t.StatusRow().substr(4, 17), "Scanning text ...");
      } else {
        EXPECT_TRUE(commands.empty()) << "printerType " << int(printer.type);
        EXPECT_EQ(t->diagramQueue.count, 3);
        EXPECT_EQ(t.StatusRow(), before);
      }
    }
  }
}

}  // namespace
