#pragma once
// A downloaded bitmap font as a page printer keeps it, and drawing one of its glyphs.
#include <algorithm>
#include <cstdint>
#include <map>
#include <memory>
#include <span>
#include <vector>

#include "page.h"

namespace preview {

struct SoftGlyph {
  int leftOffset = 0;  // from the reference point to the bitmap's left edge, dots
  int topOffset = 0;   // from the baseline up to the bitmap's top row, dots
  int width = 0;
  int height = 0;
  int advance = 0;     // dots
  std::vector<std::uint8_t> bits;  // rows of (width + 7) / 8 bytes, leftmost dot in the high bit
  // The bits as the pages' stamps share them, made when the glyph is first printed whole.
  mutable std::shared_ptr<const std::vector<std::uint8_t>> shared;
};

struct SoftFont {
  int baseline = 0;
  int cellWidth = 0;
  int cellHeight = 0;
  bool proportional = false;
  int pitch = 0;  // advance of a fixed-pitch font, dots
  std::map<int, SoftGlyph> glyphs;
};

// A 16-bit big-endian field of a font download, signed or not; 0 past the data's end.
inline int BigEndian16(std::span<const std::uint8_t> bytes, std::size_t at, bool isSigned = false) {
  if (at + 1 >= bytes.size()) return 0;
  const int value = (bytes[at] << 8) | bytes[at + 1];
  return isSigned && value >= 0x8000 ? value - 0x10000 : value;
}

// Draws the glyph with its reference point at (x, baseline) in page dots.
inline void DrawGlyph(Page& page, const SoftGlyph& glyph, int x, int baseline) {
  const int bytesPerRow = (glyph.width + 7) / 8;
  if (bytesPerRow == 0) return;
  const int left = x + glyph.leftOffset;
  const int top = baseline - glyph.topOffset;
  // A descriptor may claim more rows than its data holds; only rows that came are drawn.
  const int rows = std::min<long>(glyph.height, static_cast<long>((glyph.bits.size() + bytesPerRow - 1) / bytesPerRow));
  for (int row = 0; row < rows; ++row) {
    const std::size_t start = static_cast<std::size_t>(row) * bytesPerRow;
    // The last row may have come short too.
    const int width = std::min<long>(glyph.width, static_cast<long>(glyph.bits.size() - start) * 8);
    page.SetDots(left, top + row, glyph.bits.data() + start, width);
  }
  const bool whole = rows == glyph.height && glyph.bits.size() >= static_cast<std::size_t>(rows) * bytesPerRow;
  const bool onPaper = left >= 0 && top >= 0 && left + glyph.width <= page.Width() && top + rows <= page.Height();
  if (!whole || !onPaper || rows == 0) return;
  const std::size_t size = static_cast<std::size_t>(rows) * bytesPerRow;
  if (!glyph.shared || glyph.shared->size() != size)
    glyph.shared = std::make_shared<const std::vector<std::uint8_t>>(glyph.bits.begin(),
                                                                     glyph.bits.begin() + static_cast<std::ptrdiff_t>(size));
  page.AddStamp({left, top, glyph.width, rows, glyph.shared});
}

}  // namespace preview
