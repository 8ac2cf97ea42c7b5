// The DeskJet diagram frame: its four raster row patterns and the two edges built from them.
#include "drivers/deskjet/frame.h"

#include <gtest/gtest.h>

#include "deskjet_fixture.h"
#include "support/bytes_readable.h"

namespace {

using namespace deskjet_test;

// A row as runs of black and white dots, for comparing with the frame's description.
std::vector<std::pair<char, int>> Runs(const std::vector<std::uint8_t>& bytes) {
  std::vector<std::pair<char, int>> runs;
  for (std::uint8_t byte : bytes)
    for (int bit = 7; bit >= 0; --bit) {
      // Bit 7 is the leftmost dot, so bits are read from high to low; 0xF0 gives four black dots,
      // then four white.
      const char dot = (byte >> bit) & 1 ? '#' : '.';
      // A run opens with length 0 because the line below counts this dot as well. Runs carry on
      // across byte borders.
      if (runs.empty() || runs.back().first != dot) runs.push_back({dot, 0});
      ++runs.back().second;
    }
  return runs;
}

TEST(DeskJetFrame, RowPatternsDrawTheFrameAroundEightSquares) {
  using Runs_ = std::vector<std::pair<char, int>>;
  for (int w : {8, 16, 48}) {
    SCOPED_TRACE("square width " + std::to_string(w));
    const int board = 8 * w;
    const struct {
      FrameRow row;
      Runs_ runs;
    } cases[] = {
        {FrameRow::OuterBar, {{'#', board + 28}, {'.', 4}}},
        {FrameRow::OuterSides, {{'#', 5}, {'.', board + 18}, {'#', 5}, {'.', 4}}},
        {FrameRow::InnerBar, {{'#', 5}, {'.', 5}, {'#', board + 8}, {'.', 5}, {'#', 5}, {'.', 4}}},
        {FrameRow::InnerSides, {{'#', 5}, {'.', 5}, {'#', 2}, {'.', board + 4}, {'#', 2}, {'.', 5}, {'#', 5}, {'.', 4}}},
    };
    for (const auto& c : cases) {
      const std::vector<std::uint8_t> bytes = FrameRowBytes(c.row, w);
      // The dots of a row sum to board + 32, and 32 dots are the 4 bytes beyond w: for w = 8 that
      // is 64 + 32 = 96 dots, or 12 bytes.
      EXPECT_EQ(bytes.size(), static_cast<std::size_t>(w + 4));
      EXPECT_EQ(Runs(bytes), c.runs) << "pattern " << static_cast<int>(c.row);
    }
  }
}

TEST(DeskJetFrame, EdgesAreFourteenRowsInRasterGraphicsOfTheirOwn) {
  DeskJetProgram p;
  // Eight columns give the 12-byte rows below. In b, 248 is the five black dots on the left; the
  // lowest bit of 1 and the high half of 240 are the five on the right.
  p.t->chessFont.glyphColumns = 8;
  const std::string a = RasterRow({255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 240});
  const std::string b = RasterRow({248, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 240});
  const std::string c = RasterRow({248, 63, 255, 255, 255, 255, 255, 255, 255, 255, 193, 240});
  const std::string d = RasterRow({248, 48, 0, 0, 0, 0, 0, 0, 0, 0, 193, 240});
  FrameTopDeskJet(*p.t);
  EXPECT_TRUE(BytesMatch(p.bytes(), Esc("*r1A") + Repeat(a, 5) + Repeat(b, 5) + Repeat(c, 2) + Repeat(d, 2) + Esc("*rB")));
  // Clearing the port leaves the bottom edge alone in the buffer. It has the top's rows in reverse
  // order, 2 + 2 + 5 + 5 = 14.
  p.t.port().bytes.clear();
  FrameBottomDeskJet(*p.t);
  EXPECT_TRUE(BytesMatch(p.bytes(), Esc("*r1A") + Repeat(d, 2) + Repeat(c, 2) + Repeat(b, 5) + Repeat(a, 5) + Esc("*rB")));
}

}  // namespace
