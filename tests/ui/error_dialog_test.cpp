/*
 * Drives ShowError and the functions that build its texts, reading the popup off a simulated
 * screen. The popup vanishes once its key is pressed, so the tests that show it push the answer
 * first and hook onRead, which copies the wanted rows or attribute while the dialog waits. They
 * then compare that copy with the expected text and check what is left afterwards: screen, window,
 * colours and last key, or the exit for a fatal code.
 */
#include "ui/error_dialog.h"

#include <gtest/gtest.h>

#include "support/screen_expect.h"
#include "support/test_platform.h"

namespace {

// std::string(n, c) repeats a single byte, while a frame character takes three in UTF-8, so the
// repeated unit has to be a string. An n of zero or less gives an empty string.
std::string Repeat(const std::string& s, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += s;
  return out;
}

// The dialog's rows 12 to 18 (columns 10 to 71) while it waits for its key.
std::vector<std::string> DialogAtKey(TestProgram& t, std::uint8_t code, const ErrorPlace& place, KeyCode answer) {
  std::vector<std::string> rows;
  // onRead runs when ShowError asks for its key. A dialog that asked twice would add its seven
  // rows twice, which the caller's check for 7 rows catches.
  t.keys.onRead = [&] {
    for (int row = 12; row <= 18; ++row) rows.push_back(ScreenRowUtf8(t->screen, row));
  };
  t.keys.Push(answer);
  ShowError(*t, code, place);
  return rows;
}

std::string Inner(const std::string& text) { return "│" + text; }

TEST(ErrorDialog, FileNamesAreShownInCodePage437) {
  struct Case { std::uint8_t code; std::string fileName; std::string message; };
  const Case cases[] = {
      // the ü is in code page 437 (0x81), the dash is not
      {21, "Zürich – Runde 1.pgn", "What happened to Z\x81rich ? Runde 1.pgn?"},
      {22, "\xFF" "bad.dfg", "?bad.dfg is not a valid font file!"},  // no UTF-8 at all
  };
  // The en dash is three bytes in UTF-8 but comes out as one question mark: replacement goes by
  // character. The stray byte 0xFF also becomes one.
  for (const Case& c : cases) EXPECT_EQ(ErrorTextFor(c.code, 0, c.fileName).message, c.message) << c.fileName;
}

TEST(ErrorDialog, ShowsHeadingMessageAndFooterOfTheCode) {
  struct Case {
    std::uint8_t code;
    std::uint16_t lineNumber;
    std::string fileName;
    std::string heading;
    std::string message;  // window row 4, and what wraps onto row 5
    std::string footer;   // on the frame's bottom line
  };
  // 81 characters, so the message has 17 + 81 + 1 = 99: 56 fill row 4 and 43 go on to row 5.
  const std::string deep = "/home/user/" + std::string(60, 'd') + "/games.doc";
  // Code 77 gets the heading for fatal errors with an empty message; in spite of that wording the
  // call returns to its caller.
  const Case cases[] = {
      {3, 125, "", "... not a valid ChessBase file:", "Line 125: I expected an empty line!", ""},
      {11, 0, "", "Output problems:", "Printer took a Timeout!", " Press button to continue or [ESC] to cancel "},
      {20, 0, "", "Input problems:", "Missing my CBSYM.DPK!", " Select a new one or cancel [ESC] "},
      {21, 0, "C:\\GAMES\\X.DOC", "Input problems:", "What happened to C:\\GAMES\\X.DOC?", ""},
      {21, 0, deep, "Input problems:", "What happened to " + deep + "?", ""},
      {22, 0, "B.DFG", "Input problems:", "B.DFG is not a valid font file!", ""},
      {25, 0, "", "Input problems:", "Parameters can't be saved!", ""},
      {30, 0, "", "Input problems:", "What happened to my parameter file??", ""},
      {77, 0, "", "Fatal errors make me nervous:", "", ""},
  };
  for (const Case& c : cases) {
    TestProgram t;
    t->console.InitScreen();
    const Screen::Cells before = t->screen.cells();
    const std::vector<std::string> rows = DialogAtKey(t, c.code, {c.lineNumber, c.fileName}, keys::Enter);
    ASSERT_EQ(rows.size(), 7u);
    const std::string code = "code " + std::to_string(c.code);
    EXPECT_EQ(rows[0].substr(rows[0].find("┌")), "┌" + Repeat("─", 19) + " Hey! - What's wrong? " + Repeat("─", 19) + "┐" + Repeat("▒", 9)) << code;
    const std::string left = Repeat("▒", 9);
    EXPECT_EQ(rows[2], left + Inner("    " + c.heading + std::string(56 - c.heading.size(), ' ')) + "│" + Repeat("▒", 9)) << code;
    // The message starts at window column 5 and continues at column 1 of the next row.
    const std::string shownRow4 = c.message.substr(0, 56), shownRow5 = c.message.size() > 56 ? c.message.substr(56) : "";
    EXPECT_EQ(rows[4], left + Inner("    " + shownRow4 + std::string(56 - shownRow4.size(), ' ')) + "│" + Repeat("▒", 9)) << code;
    EXPECT_EQ(rows[5], left + Inner(shownRow5 + std::string(60 - shownRow5.size(), ' ')) + "│" + Repeat("▒", 9)) << code;
    EXPECT_EQ(rows[6], left + "└" + c.footer + Repeat("─", 60 - static_cast<int>(c.footer.size())) + "┘" + Repeat("▒", 9)) << code;

    EXPECT_EQ(t->lastKey(), keys::Enter) << code;
    EXPECT_EQ(t.clock.BeepCount(), 1) << code;
    EXPECT_EQ(t->screen.cells(), before) << code << ": the screen is given back";
    EXPECT_EQ(t->screen.window(), (TextWindow{1, 1, 80, 25})) << code;
  }
}

// The last row of the popup, under the message: where and why, cut to the row so that the
// reason stays.
TEST(ErrorDialog, PrinterFaultNamesTheDestinationAndTheReasonUnderTheMessage) {
  struct Case { PrinterFault fault; std::string shown; };
  // The four long texts come to exactly 55 characters. A path loses its beginning and keeps the
  // file name, a command loses its end, and a reason that fills the row alone pushes the
  // destination out. The second case has 3 + 16 + 9 for the path, 2 for the colon and blank, and
  // 25 for the reason.
  const Case cases[] = {
      {{"|lp -d laser -o raw", "lp: command not found"}, "|lp -d laser -o raw: lp: command not found"},
      {{"/media/usb/" + std::string(60, 'x') + "/book.prn", "No such file or directory"},
       "..." + std::string(16, 'x') + "/book.prn: No such file or directory"},
      {{"|lp -d laser -o " + std::string(40, 'o'), "exited with status 1"},
       "|lp -d laser -o " + std::string(14, 'o') + "...: exited with status 1"},
      {{"/x", std::string(70, 'r')}, std::string(55, 'r')},
      // A long command's name in the reason gives way, not what went wrong.
      {{"|/opt/" + std::string(50, 'p') + "/spool -P x", "/opt/" + std::string(50, 'p') + "/spool: command not found"},
       "..." + std::string(27, 'p') + "/spool: command not found"},
  };
  for (const Case& c : cases) {
    TestProgram t;
    t->console.InitScreen();
    std::vector<std::string> rows;
    t.keys.onRead = [&] {
      for (int row = 12; row <= 18; ++row) rows.push_back(ScreenRowUtf8(t->screen, row));
    };
    t.keys.Push(keys::Esc);
    ShowError(*t, error_code::PrinterIoError, {}, c.fault);
    ASSERT_EQ(rows.size(), 7u);
    const std::string left = Repeat("▒", 9);
    EXPECT_NE(rows[4].find("There is something wrong with the printer!"), std::string::npos);
    EXPECT_EQ(rows[5], left + Inner("    " + c.shown + std::string(56 - c.shown.size(), ' ')) + "│" + Repeat("▒", 9));
    EXPECT_EQ(FaultLine(c.fault, 55), c.shown);
  }
}

TEST(ErrorDialog, IsWhiteOnRedAndKeepsTheCallersColours) {
  TestProgram t;
  t->console.InitScreen();
  // A popup beneath, whose window of 30 by 4 inside the frame is columns 6 to 35 and rows 4 to 7;
  // the dialog has to bring these back.
  t->console.OpenWindow(5, 3, 30, 4, "dialog", "");
  std::uint8_t frameAttribute = 0;
  // Column 10, row 12 is the dialog's top left corner; 0x4F is bright white on red.
  t.keys.onRead = [&] { frameAttribute = t->screen.At(10, 12).attr; };
  t.keys.Push(keys::Esc);
  ShowError(*t, 12);
  EXPECT_EQ(frameAttribute, 0x4F);
  EXPECT_EQ(t->lastKey(), keys::Esc);
  EXPECT_FALSE(t->abortFlag) << "what the error stops is its caller's to decide";
  EXPECT_EQ(t->screen.attribute(), 0x70) << "window colours of the popup beneath";
  EXPECT_EQ(t->console.colors.windowBackground, 7);
  EXPECT_EQ(t->screen.window(), (TextWindow{6, 4, 35, 7}));
  EXPECT_EQ(t->console.windowLevel(), 1);
}

TEST(ErrorDialog, FatalCodeClearsTheScreenAndEndsTheProgram) {
  TestProgram t;
  t->console.InitScreen();
  std::string message;
  // Row 16 carries the message, and it must be read before the key is answered, as the screen is
  // cleared after it.
  t.keys.onRead = [&] { message = ScreenRowUtf8(t->screen, 16); };
  t.keys.Push(keys::Enter);
  EXPECT_THROW(ShowError(*t, error_code::OutOfMemory), ProgramExit);
  EXPECT_NE(message.find("I need more memory!"), std::string::npos) << message;
  for (int row = 1; row <= 25; ++row) EXPECT_EQ(t->screen.RowText(row), std::string(80, ' '));
  // Row 12 held the frame's top line, so its attribute shows that the red has gone as well as the
  // text.
  EXPECT_TRUE(AttributesAre(t->screen, 12, 1, 80, 0x07));
  EXPECT_EQ(t->screen.cursorShape(), 3);
}

}  // namespace
