/*
 * Checks that a file name is fitted into a given width without exceeding it, and that directories
 * are cut off a path.
 */
#include "platform/file_names.h"

#include <gtest/gtest.h>

// At width 20, 5 leading characters, 3 dots and 12 trailing ones fill the space; at 3 the dots are
// dropped for the plain start.
TEST(FileNames, LongNamesKeepTheirStartAndEnd) {
  const struct {
    const char* name;
    std::size_t width;
    const char* shown;
  } cases[] = {
      {"games.pgn", 9, "games.pgn"},
      {"lichess_practice_patterns_12.pgn", 20, "liche...terns_12.pgn"},
      {"abcdefgh", 7, "a...fgh"},
      {"abcdefgh", 3, "abc"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ShortenedInTheMiddle(c.name, c.width), c.shown) << c.name;
    EXPECT_LE(ShortenedInTheMiddle(c.name, c.width).size(), c.width) << c.name;
  }
}

TEST(FileNames, BaseNameDropsTheDirectories) {
  EXPECT_EQ(BaseName("/home/ann/chess/games.pgn"), "games.pgn");
  EXPECT_EQ(BaseName("games.pgn"), "games.pgn");
  EXPECT_EQ(BaseName("dir/"), "");
}
