#include "platform/screen.h"

#include <gtest/gtest.h>

#include "support/screen_expect.h"

// The rest of the cursor's row inside the window goes blank in the current colours, and in the
// colours of each clear when they change from one clear to the next.
TEST(Screen, ClearToEndOfLineBlanksTheWindowRowInTheCurrentColours) {
  Screen screen;
  screen.SetWindow(TextWindow{11, 3, 30, 6});
  screen.SetAttribute(0x1E);
  for (int y = 1; y <= 4; ++y) screen.WriteAt(1, y, "ABCDEFGHIJKLMNOPQRS");
  screen.SetAttribute(0x4F);
  screen.GotoXY(6, 2);
  screen.ClearToEndOfLine();
  screen.SetAttribute(0x70);
  screen.GotoXY(1, 3);
  screen.ClearToEndOfLine();

  EXPECT_TRUE(RowsMatch(screen, 3,
                        {"          ABCDEFGHIJKLMNOPQRS ", "          ABCDE                ",
                         "                               ", "          ABCDEFGHIJKLMNOPQRS "}));
  EXPECT_TRUE(AttributesAre(screen, 4, 11, 15, 0x1E));
  EXPECT_TRUE(AttributesAre(screen, 4, 16, 30, 0x4F));
  EXPECT_TRUE(AttributesAre(screen, 5, 11, 30, 0x70));
  EXPECT_TRUE(AttributesAre(screen, 4, 31, 31, 0x07));  // outside the window
  EXPECT_TRUE(AttributesAre(screen, 5, 10, 10, 0x07));
}
