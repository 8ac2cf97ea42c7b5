/*
 * Exercises the console's drawing, key reading and sound through the cells, attributes and tones
 * that a TestProgram records. Each test builds its own program, and those that look at the picture
 * call InitScreen first, which lays down the desktop that popups cover and give back. Expected
 * attributes are background times 16 plus foreground, so colour 0 on 3 is 0x30.
 */
#include "ui/console.h"

#include <gtest/gtest.h>

#include "support/screen_expect.h"
#include "support/test_platform.h"

namespace {

TEST(Console, DesktopPatternFillsRowsTwoToTwentyFive) {
  TestProgram t;
  t->console.InitScreen();
  const std::string shade(80, '\xB1');
  for (int row = 2; row <= 25; ++row) EXPECT_EQ(t->screen.RowText(row), shade) << "row " << row;
  EXPECT_TRUE(AttributesAre(t->screen, 25, 1, 80, 0x30));  // colour 0 on desktop background 3
  EXPECT_EQ(t->screen.At(1, 1), Cell{}) << "row 1 is not touched";
}

TEST(Console, PopupDrawsFrameTitleFooterAndShadow) {
  TestProgram t;
  t->console.InitScreen();
  // The frame adds two columns and two rows to the inner 10 by 2. It covers columns 3 to 14 and
  // rows 5 to 8, which leaves columns 4 to 13 of rows 6 and 7 as the text window.
  t->console.OpenWindow(3, 5, 10, 2, "Hi", "ok");
  EXPECT_TRUE(RowsMatch(t->screen, 5, {"▒▒┌─── Hi ───┐", "▒▒│          │", "▒▒│          │", "▒▒└ ok ──────┘"}));
  // Shadow: columns 1 and 2 from row 6 to row 9, and row 9 under the frame's first 10 columns.
  EXPECT_TRUE(AttributesAre(t->screen, 5, 1, 2, 0x30));
  for (int row = 6; row <= 9; ++row) EXPECT_TRUE(AttributesAre(t->screen, row, 1, 2, 0x08));
  EXPECT_TRUE(AttributesAre(t->screen, 9, 3, 12, 0x08));
  EXPECT_TRUE(AttributesAre(t->screen, 9, 13, 14, 0x30));
  EXPECT_TRUE(AttributesAre(t->screen, 5, 3, 14, 0x70));
  EXPECT_EQ(t->screen.window(), (TextWindow{4, 6, 13, 7}));
}

TEST(Console, NestedPopupsRestoreEveryCellAndWindow) {
  TestProgram t;
  t->console.InitScreen();
  const Screen::Cells desktop = t->screen.cells();
  t->console.OpenWindow(7, 6, 64, 15, "", "");
  const Screen::Cells withFirst = t->screen.cells();
  const TextWindow firstWindow = t->screen.window();
  t->console.OpenWindow(10, 12, 60, 5, "Hey! - What's wrong?", "");
  // The text dirties the second popup, so closing it must put back the cells from before it
  // opened, or the comparison with withFirst fails.
  t->screen.Write("text inside");
  t->console.CloseWindow();
  EXPECT_EQ(t->screen.cells(), withFirst);
  EXPECT_EQ(t->screen.window(), firstWindow);
  t->console.CloseWindow();
  EXPECT_EQ(t->screen.cells(), desktop);
  EXPECT_EQ(t->screen.window(), (TextWindow{1, 1, 80, 25}));
  EXPECT_EQ(t->console.windowLevel(), 0);
}

TEST(Console, UpperCaseInputCapitalisesLettersWithAScanCode) {
  TestProgram t;
  t->console.upperCaseInput = true;
  // The high byte is the scan code and the low byte the character: 0x1E61 becomes 0x1E41, while a
  // zero scan code leaves 0x61 as it is.
  t.keys.Push({0x1E61 /* a */, 0x0061 /* Alt+keypad a: scan code 0 */, 0x0231 /* 1 */});
  t->console.ReadKeyCode(0);
  EXPECT_EQ(t->console.lastKey, 0x1E41);
  t->console.ReadKeyCode(0);
  EXPECT_EQ(t->console.lastKey, 0x0061);
  t->console.ReadKeyCode(0);
  EXPECT_EQ(t->console.lastKey, 0x0231);
  EXPECT_EQ(t->screen.cursorShape(), 3);
}

TEST(Console, MonochromeDisplayUsesItsColourSet) {
  TestProgram t;
  t.presenter.monochrome = true;
  t->console.InitScreen();
  EXPECT_EQ(t->console.VideoSegment(), 0xB000);
  EXPECT_EQ(t->console.colors.desktopBackground, 15);
  EXPECT_TRUE(AttributesAre(t->screen, 2, 1, 80, 0x70));  // background 15 keeps its low three bits
}

TEST(Console, BeepPlaysThreeRisingTones) {
  TestProgram t;
  t->console.Beep();
  EXPECT_EQ(t.clock.tones, (std::vector<unsigned>{440, 880, 1320}));
}

}  // namespace
