// Finding the parts of a page that hold dots, and cutting them out at any bit offset.
#include "preview/dot_regions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "preview/page.h"

namespace {

using preview::DotRegion;
using preview::Page;

preview::DotRows RowsOf(const Page& page) { return {page.Row(0), page.Stride(), page.Height()}; }

// A small letter-like shape with a hole, so that it is not solid.
void DrawRing(Page& page, int x, int y) {
  page.FillRect(x, y, 11, 7);
  page.FillRect(x + 3, y + 2, 5, 3, false);
}

TEST(DotRegions, EachPartOfThePageIsOneRegionShrunkToItsDots) {
  Page page(200, 120, 300, 300);
  DrawRing(page, 3, 2);           // a ring at the top left,
  DrawRing(page, 45, 2);          // another 31 dots to its right: blank bytes between,
  page.FillRect(60, 40, 70, 4);   // a solid bar further down,
  page.FillRect(61, 50, 2, 2);    // a dot 6 rows under it: closer than a band's gap,
  page.SetDot(199, 119);          // and one in the last corner
  struct Expected {
    int x, y, width, height;
    bool solid;
  };
  const Expected expected[] = {{3, 2, 11, 7, false}, {45, 2, 11, 7, false}, {60, 40, 70, 12, false}, {199, 119, 1, 1, true}};
  const std::vector<DotRegion> regions = preview::FindDotRegions(RowsOf(page));
  ASSERT_EQ(regions.size(), std::size(expected));
  for (std::size_t i = 0; i < regions.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(regions[i].x, expected[i].x);
    EXPECT_EQ(regions[i].y, expected[i].y);
    EXPECT_EQ(regions[i].width, expected[i].width);
    EXPECT_EQ(regions[i].height, expected[i].height);
    EXPECT_EQ(regions[i].solid, expected[i].solid);
  }
  Page bar(100, 20, 300, 300);
  bar.FillRect(9, 5, 30, 6);
  const auto solid = preview::FindDotRegions(RowsOf(bar));
  ASSERT_EQ(solid.size(), 1u);
  EXPECT_TRUE(solid[0].solid);
}

TEST(DotRegions, TheSameShapeCutsOutAlikeAtEveryBitOffset) {
  std::vector<std::vector<std::uint8_t>> cuts;
  for (int offset = 0; offset < 8; ++offset) {
    Page page(64, 16, 300, 300);
    DrawRing(page, 20 + offset, 4);
    const auto regions = preview::FindDotRegions(RowsOf(page));
    ASSERT_EQ(regions.size(), 1u);
    cuts.push_back(preview::CutRegion(RowsOf(page), regions[0]));
  }
  // 11 dots across: two bytes a row, the five dots past the width clear.
  const std::vector<std::uint8_t> ring{0xFF, 0xE0, 0xFF, 0xE0, 0xE0, 0xE0, 0xE0, 0xE0, 0xE0, 0xE0, 0xFF, 0xE0, 0xFF, 0xE0};
  for (const auto& cut : cuts) EXPECT_EQ(cut, ring);
}

}  // namespace
