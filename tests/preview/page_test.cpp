// A page's dot map: rows of bits set at any offset, clipped at the paper's edges.
#include "preview/page.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

TEST(PageDots, ARowOfBitsLandsLikeItsDotsOneByOneAtEveryOffsetAndEdge) {
  const std::uint8_t bits[] = {0xA5, 0xFF, 0x81, 0xF0};  // 28 dots: the last four beyond the count
  const int count = 28;
  for (const int x : {-9, -1, 0, 3, 8, 13, 22, 27, 40}) {
    preview::Page row(48, 2, 300, 300), dots(48, 2, 300, 300);
    row.SetDots(x, 1, bits, count);
    for (int i = 0; i < count; ++i)
      if (bits[i / 8] & (0x80 >> (i % 8))) dots.SetDot(x + i, 1);
    for (int col = 0; col < 48; ++col) EXPECT_EQ(row.Dot(col, 1), dots.Dot(col, 1)) << "from " << x << " at " << col;
    EXPECT_EQ(row.CountDots(0, 0, 48, 1), 0);
  }
}

}  // namespace
