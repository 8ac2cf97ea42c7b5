// The band sequence shared by the 9-pin and 24-pin diagrams.
#include "drivers/dot_bands.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

Strip G(int boardRow, int glyphRow) { return {StripKind::Glyph, boardRow, glyphRow}; }
const Strip kTop{StripKind::TopEdge}, kBottom{StripKind::BottomEdge}, kBlank{StripKind::Blank};

TEST(DiagramBands, LastBandHoldsWhatIsLeftThenTheBottomEdge) {
  struct Case {
    int rows;
    std::array<Strip, 3> last;
  };
  const Case cases[] = {
      {1, {kBottom, kBlank, kBlank}},      // R mod 3 = 1: only the bottom edge
      {2, {G(1, 1), G(1, 2), kBottom}},    // R mod 3 = 2: two glyph rows left
      {3, {G(1, 3), kBottom, kBlank}},     // R mod 3 = 0: one glyph row left
      {16, {kBottom, kBlank, kBlank}},
  };
  for (const Case& c : cases) {
    const int bands = (8 * c.rows + 4) / 3;
    SubRowState state{c.rows, 0};
    EXPECT_EQ(state.At(0), kTop);
    EXPECT_EQ(state.At(1), G(8, 1));
    EXPECT_EQ(state.At(2), c.rows == 1 ? G(7, 1) : G(8, 2)) << "R " << c.rows;
    // Every glyph row of every board row shows exactly once, top to bottom, before the last band.
    std::vector<Strip> shown;
    for (int band = 0; band + 1 < bands; ++band, state.Advance())
      for (int s = 0; s < 3; ++s)
        if (state.At(s).kind == StripKind::Glyph) shown.push_back(state.At(s));
    for (int s = 0; s < 3; ++s) {
      EXPECT_EQ(state.At(s), c.last[static_cast<std::size_t>(s)]) << "R " << c.rows << ", strip " << s;
      if (state.At(s).kind == StripKind::Glyph) shown.push_back(state.At(s));
    }
    std::vector<Strip> expected;
    for (int boardRow = 8; boardRow >= 1; --boardRow)
      for (int j = 1; j <= c.rows; ++j) expected.push_back(G(boardRow, j));
    EXPECT_EQ(shown, expected) << "R " << c.rows;
  }
}

}  // namespace
