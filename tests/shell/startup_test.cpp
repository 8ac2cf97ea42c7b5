/*
 * Runs the program's start against a test screen, clock and key script, and checks what it leaves
 * behind: the welcome box, the colours, the window state, the symbol font and the directory after
 * quitting. The screen tests take their picture at the first key wait, since the menu has drawn
 * its bar by then and quitting has not yet cleared anything. Expected rows are put together by
 * Repeat and BoxRow as UTF-8 text of 80 cells. F5 followed by Enter is the key script that ends
 * the menu.
 */
#include "shell/startup.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "records/parameters.h"
#include "settings/parameter_file.h"
#include "shell/main_menu.h"
#include "shell/shutdown.h"
#include "support/pk_writer.h"
#include "support/screen_expect.h"
#include "support/test_platform.h"

namespace {

namespace fs = std::filesystem;

std::string Repeat(const std::string& s, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += s;
  return out;
}

// A row of the welcome box: the desktop, the frame around 64 inner cells, the desktop again.
std::string BoxRow(const std::string& inner) {
  // Counts characters, not bytes, by skipping UTF-8 continuation bytes (10xxxxxx): "█" takes three
  // bytes but adds one cell. The text may have at most 64 cells, because the subtraction below is
  // unsigned and would wrap.
  const std::size_t innerCells = [&] {
    std::size_t n = 0;
    for (char c : inner) n += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    return n;
  }();
  // 6 + 1 + 64 + 1 + 8 cells make up the 80 columns, with the frame at columns 7 and 72.
  return Repeat("▒", 6) + "│" + inner + std::string(64 - innerCells, ' ') + "│" + Repeat("▒", 8);
}

// The screen while the main menu waits for its first key.
Screen ScreenAtFirstMenuKey(bool monochrome) {
  TestProgram t;
  // Set before StartUp, so that the first drawing already uses the display kind under test.
  t.presenter.monochrome = monochrome;
  Screen seen;
  bool captured = false;
  t.keys.onRead = [&] {
    // Later key reads must not overwrite the picture: at the second one the highlight has already
    // moved to Quit.
    if (!captured) seen = t->screen;
    captured = true;
  };
  t.keys.Push({keys::F5, keys::Enter});
  StartUp(*t);
  MainMenu(*t);
  return seen;
}

TEST(StartUp, ScreenRowByRowUnderTheMainMenu) {
  const Screen screen = ScreenAtFirstMenuKey(false);
  const std::string desktop = Repeat("▒", 80);
  const std::string pad(11, ' ');  // window columns 1 to 11 before the logo
  EXPECT_TRUE(RowsMatch(screen, 1, {
      "     Load chess font     Print     Layout     Options     Quit" + std::string(18, ' '),
      desktop, desktop, desktop, desktop,
      Repeat("▒", 6) + "┌" + Repeat("─", 64) + "┐" + Repeat("▒", 8),
      BoxRow(""),
      BoxRow(std::string(16, ' ') + "Welcome to Vemtrax - chess games in print"),
      BoxRow(std::string(20, ' ') + "from ChessBase exports and PGN files"),
      BoxRow(""),
      BoxRow(pad + "██  ██ ██████ ██   ██ ██████ █████   ████  ██  ██"),
      BoxRow(pad + "██  ██ ██     ███ ███   ██   ██  ██ ██  ██  ████ "),
      BoxRow(pad + "██  ██ ████   ██ █ ██   ██   █████  ██████   ██  "),
      BoxRow(pad + " ████  ██     ██   ██   ██   ██ ██  ██  ██  ████ "),
      BoxRow(pad + "  ██   ██████ ██   ██   ██   ██  ██ ██  ██ ██  ██"),
      BoxRow(pad + "  ▀▀   ▀▀▀▀▀▀ ▀▀   ▀▀   ▀▀   ▀▀  ▀▀ ▀▀  ▀▀ ▀▀  ▀▀"),
      BoxRow(pad + Repeat("═", 49)),
      BoxRow(pad + Repeat("═", 15) + " Version 1.26 " + Repeat("═", 14)),
      BoxRow(""), BoxRow(""), BoxRow(""),
      Repeat("▒", 6) + "└" + Repeat("─", 64) + "┘" + Repeat("▒", 8),
      desktop, desktop, desktop,
  }));

  // Colour display: the bar and desktop 0 on 3, the box 0 on 7, the shadow 8 on 0.
  EXPECT_TRUE(AttributesAre(screen, 1, 1, 5, 0x30));
  // The high four bits of an attribute are the background and the low four the text colour, so
  // 0x1E is 14 on 1. Columns 6 to 20 are the 15 letters of "Load chess font" after five spaces.
  EXPECT_TRUE(AttributesAre(screen, 1, 6, 20, 0x1E)) << "the selected item is 14 on 1";
  EXPECT_TRUE(AttributesAre(screen, 1, 21, 80, 0x30));
  EXPECT_TRUE(AttributesAre(screen, 6, 7, 72, 0x70));
  EXPECT_TRUE(AttributesAre(screen, 14, 8, 71, 0x70));
  EXPECT_TRUE(AttributesAre(screen, 6, 5, 6, 0x30)) << "the shadow starts one row down";
  // The shadow is the box moved two columns left and one row down: the frame covers columns 7 to
  // 72 and rows 6 to 22, the shadow columns 5 to 70 and rows 7 to 23. What shows of it is the
  // strip at the left and the row below.
  for (int row = 7; row <= 23; ++row) EXPECT_TRUE(AttributesAre(screen, row, 5, 6, 0x08));
  EXPECT_TRUE(AttributesAre(screen, 23, 7, 70, 0x08));
  EXPECT_TRUE(AttributesAre(screen, 23, 71, 80, 0x30));
  EXPECT_TRUE(AttributesAre(screen, 22, 73, 80, 0x30)) << "no shadow right of the frame";
}

TEST(StartUp, MonochromeMenuBarAndHighlight) {
  const Screen screen = ScreenAtFirstMenuKey(true);
  EXPECT_TRUE(AttributesAre(screen, 1, 1, 5, 0x70)) << "colour 0 on 7";
  EXPECT_TRUE(AttributesAre(screen, 1, 6, 20, 0x0F)) << "the selected item is 15 on 0";
  EXPECT_TRUE(AttributesAre(screen, 1, 21, 80, 0x70));
  EXPECT_TRUE(AttributesAre(screen, 2, 1, 80, 0x70));
}

TEST(StartUp, LeavesTheWelcomeBoxOpenWithTheWholeScreenAsItsWindow) {
  TestProgram t;
  t->chessFont.glyphRows = 5;  // a font state from before is reset
  StartUp(*t);
  EXPECT_EQ(t->console.windowLevel(), 1);
  EXPECT_EQ(t->screen.window(), (TextWindow{1, 1, 80, 25}));
  EXPECT_EQ(t->chessFont.glyphRows, 0);
  EXPECT_TRUE(t->fontMemoryReady);
  EXPECT_EQ(t.clock.now, 250u) << "the footline pause";
  EXPECT_EQ(t->startDirectory.back(), '/');

  // A popup opened from the menu gives back the whole screen, and closing the box the desktop.
  t->console.OpenWindow(20, 5, 10, 3, "x", "");
  // Closes the popup, and the second call closes the welcome box, so windows come off in the
  // reverse order of opening. Row 10 lies inside the box, hence desktop there proves the box is
  // gone.
  t->console.CloseWindow();
  EXPECT_EQ(t->screen.window(), (TextWindow{1, 1, 80, 25}));
  t->console.CloseWindow();
  EXPECT_EQ(ScreenRowUtf8(t->screen, 10), Repeat("▒", 80));
}

TEST(StartUp, QuitClearsTheScreenAndReturnsToTheStartDirectory) {
  // The working directory belongs to the whole process, so it is kept here and restored before the
  // start directory is removed.
  const fs::path before = fs::current_path();
  const fs::path start = fs::temp_directory_path() / ("vemtrax-start-" + std::to_string(::getpid()));
  fs::create_directories(start / "elsewhere");
  TestProgram t;
  t.platform.paths.startDir = start.string();
  t.keys.Push({keys::F5, keys::Enter});
  // Moves away at key reads during the menu, so ending up in start shows that quitting changed the
  // directory back.
  t.keys.onRead = [&] { fs::current_path(start / "elsewhere"); };  // as if the file picker had moved
  EXPECT_EQ(RunProgram(*t), 0);
  EXPECT_EQ(fs::current_path(), start);
  fs::current_path(before);
  fs::remove_all(start);
  for (int row = 1; row <= 25; ++row) EXPECT_TRUE(AttributesAre(t->screen, row, 1, 80, 0x07));
  EXPECT_EQ(t->screen.RowText(1), std::string(80, ' '));
  EXPECT_EQ(t->screen.cursorShape(), 3);
}

TEST(StartUp, LoadsTheSymbolFontForThePagePrintersOnly) {
  for (const std::int8_t type : {DeskJet, LaserJet, Canon, NinePin, EpsonLq}) {
    const fs::path dir = fs::temp_directory_path() / ("vemtrax-startsym-" + std::to_string(::getpid()));
    fs::create_directories(dir / "bin");
    Parameters parameters;
    // The type reaches StartUp through the parameter file beside the program, not through the test
    // program's own parameters.
    parameters.printerType = type;
    ASSERT_TRUE(WriteParameterFile((dir / "bin" / kParameterFileName).string(), parameters));
    PkGlyph glyph;
    glyph.rows = {"##", "##"};
    glyph.voff = 2;
    PkWriter font;
    font.Preamble().Glyph(glyph).Post();
    std::ofstream(dir / "bin" / "CBSYM.DPK", std::ios::binary)
        .write(reinterpret_cast<const char*>(font.bytes().data()), static_cast<std::streamsize>(font.size()));
    TestProgram t;
    t.platform.paths.programPath = (dir / "bin" / "vemtrax").string();
    StartUp(*t);
    // Relies on the order of the model numbers: among the five types tested, DeskJet, LaserJet and
    // Canon are not below DeskJet, while NinePin and EpsonLq are.
    const bool pagePrinter = type >= DeskJet;
    EXPECT_EQ(t->glyphs.symbolFont.glyphs['A'].present(), pagePrinter) << "printerType " << int{type};
    // The path is expected for the dot matrix models too, although no glyph is loaded for them.
    EXPECT_EQ(t->symbolFontPath, (dir / "bin" / "CBSYM.DPK").string());
    fs::remove_all(dir);
  }
}

}  // namespace
