/*
 * Checks which chess font gets loaded without asking the user: the one remembered for the
 * printer's family while it can be used, otherwise the shipped one beside the program. The fixture
 * builds a throwaway tree and points the program's paths into it. Tests plant a memory with
 * RememberChessFont, then load through LoadChessFontAtHand directly or by changing the model in
 * OptionsDialog. In the other direction, TakeLoadedChessFont must write the path of a font just
 * loaded into the state directory. Counted key reads and observed errors show whether the user was
 * disturbed.
 */
#include "settings/chess_font_at_hand.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "drivers/dot_font_loading.h"
#include "drivers/ninepin/xfg_font.h"
#include "settings/options_dialog.h"
#include "settings/remembered_fonts.h"
#include "shell/main_menu.h"
#include "support/test_platform.h"

namespace {

namespace fs = std::filesystem;

// A program in bin/ with the shipped 9-pin and 24-pin fonts beside it, and a state directory.
struct FontAtHandTest : ::testing::Test {
  // The process id and test name keep runs apart that share the temporary directory. The state
  // directory is only named here, not created, so RememberChessFont has to create it.
  void SetUp() override {
    dir = fs::temp_directory_path() / ("vemtrax-at-hand-" + std::to_string(::getpid()) + "-" +
                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(dir / "bin");
    fs::create_directories(dir / "mine");
    // One chess font for each of the three formats, plus the symbol font that a page printer loads
    // as well.
    for (const char* font : {"BOOK36.XFG", "BOOK24.QFG", "BOOK40.DFG", "CBSYM.DPK"}) fs::copy_file(Shipped(font), dir / "bin" / font);
    t.platform.paths.programPath = (dir / "bin" / "vemtrax").string();
    t.platform.paths.stateDir = (dir / "state").string();
    // Menu columns and screen are needed by the tests that open the options dialog.
    t->menuColumns = ComputeMenuColumns();
    t->console.InitScreen();
  }
  void TearDown() override { fs::remove_all(dir); }
  static fs::path Shipped(const char* name) { return fs::path(VEMTRAX_SHIPPED_FONTS) / name; }
  // Copies a shipped font under a new name, so the file is valid and its name tells which one was
  // loaded. copy_file throws if the target exists, so a name can be used once until mine/ is
  // emptied.
  std::string Mine(const char* shippedName, const char* name) {
    const fs::path path = dir / "mine" / name;
    fs::copy_file(Shipped(shippedName), path);
    return path.string();
  }

  fs::path dir;
  TestProgram t;
};

TEST_F(FontAtHandTest, TheFontLastLoadedForTheFamilyElseTheShippedOne) {
  struct Case {
    const char* what;
    std::int8_t printerType;
    bool remember;    // the state file names mine/MY.XFG for the 9-pin family
    bool removeMine;  // ... which has gone since
    const char* loaded;
  };
  const Case cases[] = {
      {"nothing remembered: the shipped font", NinePin, false, false, "BOOK36.XFG"},
      {"the remembered font", NinePin, true, false, "MY.XFG"},
      {"a remembered font that has gone", NinePin, true, true, "BOOK36.XFG"},
      {"another family's memory does not count", EpsonLq, true, false, "BOOK24.QFG"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case starts with no memory and an empty mine/, otherwise the memory of the case before
    // would count and the copy below would fail.
    fs::remove_all(dir / "state");
    fs::remove_all(dir / "mine");
    fs::create_directories(dir / "mine");
    TestProgram u;
    u.platform.paths = t.platform.paths;
    u->parameters.printerType = c.printerType;
    const std::string mine = Mine("BOOK36.XFG", "MY.XFG");
    if (c.remember) {
      // The memory is kept by font format. In the last case it holds an XFG font while the Epson
      // LQ needs a QFG one, so the shipped QFG font must win.
      ASSERT_TRUE(RememberChessFont(u.platform.paths.stateDir, "XFG", mine));
    }
    if (c.removeMine) fs::remove(mine);
    // The key and the file name are set beforehand so that a load which overwrites either of them
    // is noticed.
    u->lastKey() = keys::F3;
    u->fileName = "games.txt";
    LoadChessFontAtHand(ChessFontLoadingOf(*u));
    EXPECT_GT(u->chessFont.glyphRows, 0);
    // The program keeps the bare file name, while the remembered path is the full one.
    EXPECT_EQ(u->chessFontPath, c.loaded);
    EXPECT_GT(u->diagramLines, 0) << "the diagram size is derived as after F1";
    EXPECT_EQ(u->lastKey(), keys::F3) << "the dialog's answer stays";
    EXPECT_EQ(u->fileName, "games.txt");
    // No key was waited for, so even a remembered font that is missing is passed over silently.
    EXPECT_EQ(u.keys.readCount, 0);
  }
}

TEST_F(FontAtHandTest, ALoadedFontStaysAndWithoutAnyFontNothingHappens) {
  // A row count above 0 marks a font as loaded; no file named OTHER.XFG exists, so a reload could
  // not leave this name standing.
  t->chessFont.glyphRows = 3;
  t->chessFontPath = "OTHER.XFG";
  LoadChessFontAtHand(ChessFontLoadingOf(*t));
  EXPECT_EQ(t->chessFontPath, "OTHER.XFG");

  TestProgram bare;  // no program path, no state directory
  LoadChessFontAtHand(ChessFontLoadingOf(*bare));
  EXPECT_EQ(bare->chessFont.glyphRows, 0);
  EXPECT_EQ(bare.keys.readCount, 0);
}

TEST_F(FontAtHandTest, AFontLoadedFromAPathIsRememberedBesideTheOtherFamilies) {
  // A font of another format is remembered first, to show that storing the XFG path later does not
  // wipe it. DFG is never stored and must read back as empty.
  const std::string qfg = Mine("BOOK32.QFG", "MY.QFG");
  ASSERT_TRUE(RememberChessFont(t.platform.paths.stateDir, "QFG", qfg));
  const std::string xfg = Mine("BOOK36.XFG", "my font.xfg");
  // The load itself only fills the program's font; TakeLoadedChessFont must follow to set the name
  // and remember the path.
  ASSERT_EQ(LoadDotFontFile(*t, *t, t->parameters.printerType, kXfgFontFormat, xfg, fs::file_size(xfg)), FontLoad::Loaded);
  TakeLoadedChessFont(ChessFontLoadingOf(*t));
  EXPECT_EQ(t->chessFontPath, "my font.xfg");
  EXPECT_EQ(RememberedChessFont(t.platform.paths.stateDir, "XFG"), xfg);
  EXPECT_EQ(RememberedChessFont(t.platform.paths.stateDir, "QFG"), qfg);
  EXPECT_EQ(RememberedChessFont(t.platform.paths.stateDir, "DFG"), "");
}

TEST_F(FontAtHandTest, AModelChangeInOptionsLoadsTheNewFamilysFont) {
  // Loads the 9-pin font first, so the model change has an old font to replace.
  LoadChessFontAtHand(ChessFontLoadingOf(*t));
  ASSERT_EQ(t->chessFontPath, "BOOK36.XFG");
  // Printer, Epson LQ, Enter, then Right: the dialog ends with F5 as ever.
  t.keys.Push({keys::Down, keys::Down, keys::Enter, keys::Down, keys::Down, keys::Enter, keys::Right});
  OptionsDialog(*t);
  EXPECT_EQ(t->parameters.printerType, EpsonLq);
  EXPECT_EQ(t->chessFontPath, "BOOK24.QFG");
  EXPECT_GT(t->chessFont.glyphRows, 0);
  EXPECT_EQ(t->lastKey(), keys::F5);
}

// A remembered page-printer font that turns out spoilt (error 22) after a change of the model
// gives way to the shipped one, as at start, with the new font's own size.
TEST_F(FontAtHandTest, ASpoiltRememberedFontAfterAModelChangeGivesWayToTheShippedOne) {
  const fs::path spoilt = dir / "mine" / "OLD.DFG";
  // The temporary stream closes at the end of this statement, so the text is on disk before the
  // path is remembered.
  std::ofstream(spoilt) << "not a font";
  ASSERT_TRUE(RememberChessFont(t.platform.paths.stateDir, "DFG", spoilt.string()));
  // The printer is still the 9-pin one, so the spoilt DFG file is not touched yet.
  LoadChessFontAtHand(ChessFontLoadingOf(*t));
  ASSERT_EQ(t->chessFontPath, "BOOK36.XFG");
  t->symbolFontPath = (dir / "bin" / "CBSYM.DPK").string();  // which the LaserJet loads too
  std::vector<std::string> errors;
  // Collects each reported code; the single 22 expected below also shows that the fallback to the
  // shipped font raises no error of its own.
  t->errorObserver = [&](std::uint8_t code, const ErrorPlace&, const PrinterFault&) { errors.push_back(std::to_string(code)); };
  // Printer, LaserJet, Enter, then Right, which ends the dialog and loads the font at hand;
  // a key for the error.
  t.keys.Push({keys::Down, keys::Down, keys::Enter, keys::Down, keys::Down, keys::Down, keys::Down, keys::Down,
               keys::Enter, keys::Right, keys::Enter});
  OptionsDialog(*t);
  EXPECT_EQ(t->parameters.printerType, LaserJet);
  EXPECT_EQ(errors, std::vector<std::string>{"22"});
  EXPECT_EQ(t->chessFontPath, "BOOK40.DFG");
  // A second program with the spoilt file deleted goes straight to the shipped font, which gives
  // the sizes to compare with. Rows or diagram lines left over from the failed load would differ.
  TestProgram fresh;
  fresh.platform.paths = t.platform.paths;
  fresh->parameters.printerType = LaserJet;
  fs::remove(spoilt);
  LoadChessFontAtHand(ChessFontLoadingOf(*fresh));
  EXPECT_EQ(t->chessFont.glyphRows, fresh->chessFont.glyphRows) << "the shipped font's size, not the spoilt one's";
  EXPECT_EQ(t->diagramLines, fresh->diagramLines);
}

}  // namespace
