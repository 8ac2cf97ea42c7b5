// A DeskJet board row: its bands, the squares each band sends, and the picture they make.
#include "drivers/deskjet/board_row.h"

#include <gtest/gtest.h>

#include "deskjet_fixture.h"
#include "support/bytes_readable.h"

namespace {

using namespace deskjet_test;

TEST(DeskJetBands, BoardRowEightStartsWithThirtyFourRowsUnderTheFrame) {
  const struct {
    int ascent;
    bool top;
    std::vector<Band> bands;
  } cases[] = {
      {48, true, {{0, 33}, {34, 47}}},
      {48, false, {{0, 47}}},
      {40, true, {{0, 33}, {34, 39}}},
      {40, false, {{0, 39}}},
      {20, true, {{0, 19}, {20, 19}}},  // the second band sends its commands with no rows
      {20, false, {{0, 19}}},
      {96, true, {{0, 33}, {34, 81}, {82, 95}}},
      {100, false, {{0, 47}, {48, 95}, {96, 99}}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(BoardRowBands(c.ascent, c.top), c.bands) << "ascent " << c.ascent << (c.top ? " top" : "");
  }
  EXPECT_EQ(BoardRowBands(20, true)[1].rows(), 0);
}

// Squares 8 dots wide and 4 rows high: the dark square full, a pawn on the lower two rows.
struct SmallFont : DeskJetProgram {
  SmallFont() {
    LoadChessmen({
        Glyph('a', Block(8, 4), 0, 4),
        Glyph('b', {"..##....", ".####..."}, -1, 2),
    });
  }
};

// Also on a row that runs off a wide page's columns, and once more after it.
TEST(DeskJetBoardRow, SendsStripsAndEachSquareWithAGlyph) {
  SmallFont p;
  const std::string empty{"\x1B*b1W\0", 6};
  const std::string left = Esc("*b2W") + "\xF8" "0", right = Esc("*b2W") + "0|";
  const auto cursor = [](int column) { return Esc("*p" + std::to_string(column) + "X"); };
  for (const int x : {100, 4090, 100}) {
    p.t.port().bytes.clear();
    PrintBoardRowDeskJet(*p.t, {'a', ' ', 'b', ' ', ' ', ' ', ' ', 'a'}, x, false);
    const std::string expected =
        cursor(x) + Esc("*r1A") + Repeat(left, 4) + Esc("*rB") + Esc("*p-4Y") +
        cursor(x + 14) + Esc("*r1A") + Repeat(RasterRow({0xFF}), 4) + Esc("*rB") + Esc("*p-4Y") +
        // the pawn's reference point at 14 + 2 x 8 dots in; hoff -1 puts its left edge one dot right
        cursor(x + 31) + Esc("*r1A") + empty + empty + RasterRow({0x30}) + RasterRow({0x78}) + Esc("*rB") + Esc("*p-4Y") +
        cursor(x + 70) + Esc("*r1A") + Repeat(RasterRow({0xFF}), 4) + Esc("*rB") + Esc("*p-4Y") +
        cursor(x + 78) + Esc("*r1A") + Repeat(right, 4) + Esc("*rB");
    EXPECT_TRUE(BytesMatch(p.bytes(), expected)) << "x " << x;
  }
}

// A font loaded in the same run puts its own glyphs on the boards, also where its bitmaps take
// the old ones' places in the store and have their sizes.
TEST(DeskJetBoardRow, AChessFontLoadedAnewIsTheOneDrawn) {
  SmallFont p;
  const std::string empty{"\x1B*b1W\0", 6};
  const auto pawnSquare = [&](int top, int bottom) {
    return Esc("*p115X") + Esc("*r1A") + empty + empty + RasterRow({top}) + RasterRow({bottom}) + Esc("*rB");
  };
  PrintBoardRowDeskJet(*p.t, {'b', ' ', ' ', ' ', ' ', ' ', ' ', ' '}, 100, false);
  EXPECT_NE(p.bytes().find(pawnSquare(0x30, 0x78)), std::string::npos);
  p.LoadChessmen({
      Glyph('a', Block(8, 4), 0, 4),
      Glyph('b', {".#.#....", "#.#....."}, -1, 2),
  });
  p.t.port().bytes.clear();
  PrintBoardRowDeskJet(*p.t, {'b', ' ', ' ', ' ', ' ', ' ', ' ', ' '}, 100, false);
  EXPECT_NE(p.bytes().find(pawnSquare(0x50, 0xA0)), std::string::npos) << ReadableBytes(p.bytes());
}

// A 40-row cell: on board row 8 the bands are rows 0..33 and 34..39.
struct TallFont : DeskJetProgram {
  TallFont() {
    std::vector<std::string> high = Block(16, 10);          // rows 0..9: the first band only
    std::vector<std::string> low = Block(16, 4);            // rows 36..39: the second band only
    std::vector<std::string> across = Block(16, 40, '.');   // rows 0..39: both bands
    for (std::size_t r = 0; r < across.size(); ++r) across[r][r % 16] = '#';
    LoadChessmen({Glyph('a', across, 0, 40), Glyph('b', high, 0, 40), Glyph('c', low, 0, 4)});
  }
};

TEST(DeskJetBoardRow, SquareOutsideABandIsLeftOutOfIt) {
  TallFont p;
  PrintBoardRowDeskJet(*p.t, {'b', 'c', 'a', ' ', ' ', ' ', ' ', ' '}, 0, true);
  const std::string& bytes = p.bytes();
  // Each band starts with the left strips' column, 0.
  const std::size_t second = bytes.find(Esc("*p0X"), 1);
  ASSERT_NE(second, std::string::npos);
  const std::string band1 = bytes.substr(0, second), band2 = bytes.substr(second);
  EXPECT_NE(band1.find(Esc("*p14X")), std::string::npos);
  EXPECT_EQ(band1.find(Esc("*p30X")), std::string::npos);  // 'c' lies below the first band
  EXPECT_NE(band1.find(Esc("*p46X")), std::string::npos);
  EXPECT_EQ(band2.find(Esc("*p14X")), std::string::npos);  // 'b' ends above the second band
  EXPECT_NE(band2.find(Esc("*p30X")), std::string::npos);
  EXPECT_NE(band2.find(Esc("*p46X")), std::string::npos);
  // Rows of the band the glyph does not cover are empty rows: 'c' in rows 34 and 35.
  EXPECT_NE(band2.find(Esc("*p30X") + Esc("*r1A") + std::string("\x1B*b1W\0\x1B*b1W\0", 12) + RasterRow({0xFF, 0xFF})), std::string::npos);

  // Drawn: the strips down the whole row, each glyph row once at its place.
  const PclPage page = ReadPcl(bytes);
  EXPECT_TRUE(page.unknown.empty());
  EXPECT_EQ(page.y, 40);
  std::set<std::pair<int, int>> expected;
  for (int y = 0; y < 40; ++y) {
    for (int x : {0, 1, 2, 3, 4, 10, 11, 8 * 16 + 16, 8 * 16 + 17}) expected.insert({x, y});
    for (int x = 8 * 16 + 23; x <= 8 * 16 + 27; ++x) expected.insert({x, y});
  }
  DrawRows(expected, Block(16, 10), 14, 0);
  DrawRows(expected, Block(16, 4), 30, 36);
  for (int y = 0; y < 40; ++y) expected.insert({46 + y % 16, y});
  EXPECT_EQ(page.dots, expected);
}

}  // namespace
