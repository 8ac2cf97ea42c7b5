/*
 * Keeps a page's dots as packed bits next to its text marks and stamps. Drawing goes through
 * Allocate, which makes the dot map when it is first needed; until then the readers take the empty
 * map as a blank page. Coordinates off the paper are clipped here, so callers need not check them.
 */
#include "page.h"

#include <algorithm>

namespace preview {

Page::Page(int widthDots, int heightDots, int xDpi, int yDpi)
    : width_(widthDots), height_(heightDots), xDpi_(xDpi), yDpi_(yDpi), stride_((widthDots + 7) / 8) {}

std::uint8_t* Page::Allocate() {
  if (bits_.empty()) bits_.assign(static_cast<std::size_t>(stride_) * height_, 0);
  return bits_.data();
}

void Page::SetDot(int x, int y) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  Allocate()[static_cast<std::size_t>(y) * stride_ + x / 8] |= static_cast<std::uint8_t>(0x80 >> (x % 8));
}

void Page::SetDots(int x, int y, const std::uint8_t* bits, int count) {
  if (y < 0 || y >= height_) return;
  // Both are indexes into the source row. For x = -3, 20 dots and a page 10 wide, dots 3 to 12 are
  // drawn.
  const int first = std::max(0, -x), last = std::min(count, width_ - x);  // dots on the paper
  if (first >= last) return;
  std::uint8_t* row = Allocate() + static_cast<std::size_t>(y) * stride_;
  if (first == 0 && last == count) {  // all on the paper: a byte at a time
    const int shift = x % 8;
    for (int i = 0; i < (count + 7) / 8; ++i) {
      const int left = count - 8 * i;  // dots of this byte that belong to the row
      // Bits after the end of the row are masked off: with 3 dots left only the top three bits
      // count.
      const std::uint8_t byte = left >= 8 ? bits[i] : static_cast<std::uint8_t>(bits[i] & (0xFF00 >> left));
      if (byte == 0) continue;
      row[x / 8 + i] |= static_cast<std::uint8_t>(byte >> shift);
      // The next byte is touched only when dots spill into it. At the right edge it may belong to
      // the next row or lie past the map.
      if (shift != 0 && static_cast<std::uint8_t>(byte << (8 - shift)) != 0)
        row[x / 8 + i + 1] |= static_cast<std::uint8_t>(byte << (8 - shift));
    }
    return;
  }
  for (int i = first; i < last;) {
    const std::uint8_t byte = bits[i / 8];
    // A blank source byte can be skipped whole only when the index stands at its start.
    if (byte == 0 && i % 8 == 0) {
      i += 8;
      continue;
    }
    if (byte & (0x80 >> (i % 8))) row[(x + i) / 8] |= static_cast<std::uint8_t>(0x80 >> ((x + i) % 8));
    ++i;
  }
}

void Page::ClearDot(int x, int y) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_ || bits_.empty()) return;
  bits_[static_cast<std::size_t>(y) * stride_ + x / 8] &= static_cast<std::uint8_t>(~(0x80 >> (x % 8)));
}

bool Page::Dot(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_ || bits_.empty()) return false;
  return (bits_[static_cast<std::size_t>(y) * stride_ + x / 8] & (0x80 >> (x % 8))) != 0;
}

void Page::FillRect(int x, int y, int width, int height, bool black) {
  const int x0 = std::max(x, 0), y0 = std::max(y, 0);
  const int x1 = std::min(x + width, width_), y1 = std::min(y + height, height_);
  if (x0 >= x1 || y0 >= y1) return;
  // Clearing a page without dots must not make a dot map.
  if (!black && bits_.empty()) return;
  for (int row = y0; row < y1; ++row)
    for (int col = x0; col < x1; ++col) black ? SetDot(col, row) : ClearDot(col, row);
}

int Page::CountDots(int x, int y, int width, int height) const {
  int count = 0;
  for (int row = y; row < y + height; ++row)
    for (int col = x; col < x + width; ++col) count += Dot(col, row) ? 1 : 0;
  // Dot answers false off the paper, so the rectangle may hang over the edge.
  return count;
}

void Page::AddText(const TextMark& mark) { texts_.push_back(mark); }

void Page::PrintOver(const Page& other) {
  // Equal sizes give equal strides, so the two maps can be joined byte by byte.
  if (other.HasDots() && other.width_ == width_ && other.height_ == height_) {
    std::uint8_t* bits = Allocate();
    for (std::size_t i = 0; i < bits_.size(); ++i) bits[i] |= other.bits_[i];
  }
  texts_.insert(texts_.end(), other.texts_.begin(), other.texts_.end());
  // Stamps stand for dots already in the map, so they come along only under the size condition
  // that lets the dots be joined.
  if (other.width_ == width_ && other.height_ == height_)
    stamps_.insert(stamps_.end(), other.stamps_.begin(), other.stamps_.end());
}

}  // namespace preview
