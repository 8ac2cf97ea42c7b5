#pragma once
// The parts of a page's dot map that hold dots: a page of text has its dots in a few symbols and
// diagrams, and drawing those alone spares compressing a whole page of blank dots.
#include <cstdint>
#include <vector>

namespace preview {

// Dot rows of `stride` bytes, the leftmost dot in the highest bit.
struct DotRows {
  const std::uint8_t* data;
  int stride;
  int height;
  bool At(int x, int y) const { return (data[static_cast<std::size_t>(y) * stride + x / 8] & (0x80 >> (x % 8))) != 0; }
};

// True when none of the row's `stride` bytes has a dot; most rows of a page are blank.
bool BlankRow(const std::uint8_t* row, int stride);

// A rectangle that holds every dot of its part of the page; solid when every dot in it is set.
struct DotRegion {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  bool solid = false;
};

// Bands of rows with dots, cut at blank rows, each cut at blank columns into regions shrunk
// to their dots. Gaps narrower than a few dots stay inside a region.
std::vector<DotRegion> FindDotRegions(const DotRows& rows);

// The region's dots as rows of (width + 7) / 8 bytes, the leftmost dot in the highest bit.
std::vector<std::uint8_t> CutRegion(const DotRows& rows, const DotRegion& region);

}  // namespace preview
