/*
 * Drives the print dialog from the choice of output through the file list and the page question to
 * the printed bytes. Keys are scripted in advance, and the onRead callback looks at the screen
 * whenever the dialog reads a key, so a test can check or change things in the middle of it. The
 * dialog works on the current directory, which the fixture points at a temporary one for each
 * test. An empty script at the end shows that the dialog asked for exactly the keys expected.
 */
#include "print/print_dialog.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "drivers/ninepin/xfg_font.h"
#include "platform/cp437.h"
#include "shell/main_menu.h"
#include "support/dot_matrix_fonts.h"
#include "support/screen_expect.h"
#include "support/test_platform.h"

namespace fs = std::filesystem;

namespace {

// The header line and the three empty lines after it belong to the export format; the game itself
// starts with the players.
constexpr const char* kGame =
    "ChessBase export\r\n\r\n\r\n\r\n"
    "Alpha - Beta\r\n\r\nTown 1990\r\n\r\n\r\n1.e4 e5 2.Nf3\r\n\r\n1-0\r\n\r\n";

// The dialog on test services, in a directory of its own holding one TXT and one DOC export.
struct PrintDialogTest : ::testing::Test {
  TestProgram t;
  // Taken when the fixture is built, before SetUp changes the directory, so that TearDown can
  // return to it.
  fs::path startDir = fs::current_path();
  fs::path dir;

  void SetUp() override {
    // The process id keeps test processes that run at the same time out of each other's files.
    dir = fs::temp_directory_path() / ("vemtrax-print-dialog-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    std::ofstream(dir / "game.txt", std::ios::binary) << kGame;
    std::ofstream(dir / "other.doc", std::ios::binary) << "Gamma - Delta\r\nTown\r\n1.d4 d5 1/2\r\n";
    fs::current_path(dir);
    t->menuColumns = ComputeMenuColumns();
    t->parameters.printerType = NinePin;
    t->parameters.inputIsTxt = 1;
    t->parameters.doubleColumns = false;
  }
  void TearDown() override {
    // The process leaves the directory before it is deleted, so the next test does not start in
    // one that is gone.
    fs::current_path(startDir);
    fs::remove_all(dir);
  }
  // Looks at one row at a time, so text that is spread over two rows is not found.
  bool ScreenShows(const std::string& text) {
    for (int row = 1; row <= Screen::kRows; ++row)
      if (t->screen.RowText(row).find(text) != std::string::npos) return true;
    return false;
  }
  const std::string& Printed() { return t.port().bytes; }
};

TEST_F(PrintDialogTest, PureTextOfAPickedFileIsPrinted) {
  t.keys.Push({keys::Enter, keys::Enter, keys::Enter});  // pure text, the first file, all pages
  PrintDialog(*t);
  EXPECT_NE(Printed().find("Alpha - Beta"), std::string::npos);
  EXPECT_TRUE(t->print.pureText);
  EXPECT_FALSE(t->print.pageRangeOn);
  EXPECT_TRUE(t.keys.script.empty());
}

TEST_F(PrintDialogTest, WithoutAChessFontTheOutputListSaysHowToGetOne) {
  for (const bool fontLoaded : {false, true}) {
    t->chessFont.glyphRows = fontLoaded ? 3 : 0;
    bool hintShown = false;
    // The callback is set anew in each round because it refers to that round's hintShown.
    t.keys.onRead = [&] { hintShown = ScreenShows("F1: load a chess font for diagrams"); };
    t.keys.Push(keys::Esc);
    PrintDialog(*t);
    EXPECT_EQ(hintShown, !fontLoaded) << fontLoaded;
  }
}

TEST_F(PrintDialogTest, TheReadingWindowNamesTheFileEvenOnALongPath) {
  // Two names of 40 characters make the path longer than the 80 columns of the screen, so the
  // title cannot hold all of it; the file name at its end must survive.
  const fs::path deep = dir / std::string(40, 'd') / std::string(40, 'e');
  fs::create_directories(deep);
  std::ofstream(deep / "game.txt", std::ios::binary) << kGame;
  fs::current_path(deep);
  std::string title;  // the reading window's top row while a page goes out
  t->print.pageObserver = [&title](const PrintRun& driver, const LineBuffers&) { title = driver.console.screen().RowText(5); };
  t.keys.Push({keys::Enter, keys::Enter, keys::Enter});
  PrintDialog(*t);
  EXPECT_NE(title.find("Reading ..."), std::string::npos) << title;
  EXPECT_NE(title.find("/game.txt "), std::string::npos) << title;
}

TEST_F(PrintDialogTest, AUtf8NameShowsInCodePage437InThePickerAndTheReadingWindow) {
  std::ofstream(dir / "Zürich – Runde 1.txt", std::ios::binary) << kGame;
  bool listed = false;
  // Code page 437 has the ü but no en dash, which therefore shows as a question mark. The result
  // is kept over all reads, as the list is on the screen for only some of them.
  t.keys.onRead = [&] { listed = listed || ScreenShows(Utf8ToCp437("Zürich ? Runde 1.txt")); };
  std::string title;
  t->print.pageObserver = [&title](const PrintRun& driver, const LineBuffers&) {
    title = ScreenRowUtf8(driver.console.screen(), 5);
  };
  t.keys.Push({keys::Enter, keys::Down, keys::Enter, keys::Enter});  // pure text, the second file, all pages
  PrintDialog(*t);
  EXPECT_TRUE(listed);
  EXPECT_NE(title.find("/Zürich ? Runde 1.txt ─"), std::string::npos) << title;
}

TEST_F(PrintDialogTest, F2GoesFromDocToTxtToPgnFilesAndBackAndTheChoiceStays) {
  std::ofstream(dir / "game.pgn", std::ios::binary) << "[White \"Epsilon\"]\n[Black \"Zeta\"]\n\n1.e4 e5 1-0\n";
  // inputIsTxt is no yes-or-no value here: it holds one of three kinds, DOC, TXT or PGN.
  t->parameters.inputIsTxt = InputDoc;
  std::vector<std::string> footers;
  t.keys.onRead = [&] {
    for (const char* footer : {"[F2] = TXT-files", "[F2] = PGN-files", "[F2] = DOC-files"})
      if (ScreenShows(footer) && (footers.empty() || footers.back() != footer)) footers.push_back(footer);
  };
  t.keys.Push({keys::Enter, keys::F2, keys::F2, keys::F2, keys::F2, keys::F2, keys::Enter, keys::Enter});
  PrintDialog(*t);
  EXPECT_EQ(footers, (std::vector<std::string>{"[F2] = TXT-files", "[F2] = PGN-files", "[F2] = DOC-files",
                                               "[F2] = TXT-files", "[F2] = PGN-files", "[F2] = DOC-files"}));
  EXPECT_EQ(t->parameters.inputIsTxt, InputPgn);
  EXPECT_NE(Printed().find("Epsilon - Zeta"), std::string::npos);
}

TEST_F(PrintDialogTest, PuzzlesAreOfferedForPgnFilesOnlyAndPrintWithoutAPageRange) {
  const std::string font = MakeDotFontFile(3, 27);
  // The font must be decoded before SetDiagramSize, which works from it.
  ASSERT_TRUE(DecodeXfgFont({reinterpret_cast<const std::uint8_t*>(font.data()), font.size()}, t->chessFont));
  SetDiagramSize(*t);
  std::ofstream(dir / "game.pgn", std::ios::binary) << "[White \"Epsilon\"]\n\n1.e4 {[#]} e5 1-0\n";

  t->parameters.inputIsTxt = InputTxt;
  bool offered = false;
  t.keys.onRead = [&] { offered = offered || ScreenShows("puzzles"); };
  // End goes to the last entry of the output list, where the puzzles stand when they are offered;
  // here Esc only leaves the list.
  t.keys.Push({keys::End, keys::Esc});
  PrintDialog(*t);
  EXPECT_FALSE(offered);

  t->parameters.inputIsTxt = InputPgn;
  bool onlyPgn = true;
  t.keys.onRead = [&] {
    offered = offered || ScreenShows("puzzles");
    // The directory does hold game.txt, so its absence from the list shows that only PGN files are
    // taken.
    onlyPgn = onlyPgn && !ScreenShows("game.txt") && !ScreenShows("[F2]");
  };
  t.keys.Push({keys::End, keys::Enter, keys::F2, keys::Enter});  // puzzles; F2 keeps to PGN files
  PrintDialog(*t);
  EXPECT_TRUE(offered);
  EXPECT_TRUE(onlyPgn);
  EXPECT_TRUE(t->print.puzzles);
  EXPECT_EQ(t->parameters.inputIsTxt, InputPgn);
  EXPECT_TRUE(t.keys.script.empty()) << "no page range asked";
  // The [#] stands after 1.e4, so the puzzle is Black's move and its solution begins with 1...e5.
  EXPECT_NE(Printed().find("Black to move"), std::string::npos);
  EXPECT_NE(Printed().find("1...e5"), std::string::npos);
}

TEST_F(PrintDialogTest, PageRangeIsTakenInOrderAndAnOpenEndIsTheFirstPage) {
  struct Case {
    const char* from;
    const char* to;
    int fromPage, toPage;
  };
  // The pair 7 and 2 comes back as 2 to 7, so the two ends are put in order whichever is typed
  // first.
  for (const Case c : {Case{"3", "5", 3, 5}, Case{"7", "2", 2, 7}, Case{"4", "", 4, 4}}) {
    SCOPED_TRACE(std::string(c.from) + " to " + c.to);
    TestProgram job;
    job->menuColumns = ComputeMenuColumns();
    job->parameters.printerType = NinePin;
    job->parameters.inputIsTxt = 1;
    job->parameters.firstPageNumber = 9;  // after every range: nothing is printed
    job.keys.Push({keys::Enter, keys::Enter, keys::Tab});
    job.keys.Type(c.from);
    job.keys.Push(keys::Tab);
    job.keys.Type(c.to);
    job.keys.Push(keys::Enter);
    PrintDialog(*job);
    EXPECT_TRUE(job->print.pageRangeOn);
    EXPECT_EQ(job->print.fromPage, c.fromPage);
    EXPECT_EQ(job->print.toPage, c.toPage);
    EXPECT_TRUE(job.port().bytes.empty());
  }
}

TEST_F(PrintDialogTest, EscAtAnyStepPrintsNothing) {
  // The scripts stop at the output list, the file list and the page question in turn. The first
  // one spells out its type, from which the type of the whole list is deduced.
  for (const std::vector<KeyCode>& script : {std::vector<KeyCode>{keys::Esc}, {keys::Enter, keys::Esc},
                                            {keys::Enter, keys::Enter, keys::Esc}}) {
    TestProgram job;
    job->menuColumns = ComputeMenuColumns();
    job->parameters.inputIsTxt = 1;
    for (KeyCode key : script) job.keys.Push(key);
    PrintDialog(*job);
    EXPECT_TRUE(job.port().bytes.empty());
    // No run was even begun at the port, which is more than having sent no bytes.
    EXPECT_EQ(job.port().runs, 0);
    EXPECT_TRUE(job.keys.script.empty());
  }
}

TEST_F(PrintDialogTest, AFileGoneAfterItWasPickedIsReportedAndNothingPrinted) {
  t.keys.Push({keys::Enter, keys::Enter});
  t.keys.onRead = [&] {
    // The removal waits for the page question, when the file has been picked but not yet opened
    // for printing. A later read that finds the file already gone does no harm.
    if (ScreenShows("All pages")) fs::remove(dir / "game.txt");  // gone while the pages are asked
  };
  bool reported = false;
  t.keys.Push(keys::Enter);  // all pages
  t.keys.Push(keys::Enter);  // the error dialog
  // The message is looked for whenever the screen is presented, and is remembered because the
  // dialog has closed again by the time of the check.
  t.presenter.onPresent = [&](const Screen&) { reported = reported || ScreenShows("What happened to "); };
  PrintDialog(*t);
  EXPECT_TRUE(reported);
  EXPECT_TRUE(Printed().empty());
  EXPECT_TRUE(t.keys.script.empty());
}

}  // namespace
