#pragma once
// One printed page as the printer would put it on paper: a 1-bit dot map at the printer's own
// resolution for everything drawn as dots (graphics, rules, soft-font glyphs), and the characters
// of the printer's resident font as positioned text, so that output can draw them with an outline font.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

namespace preview {

// A position in dots, for a cursor that commands may have driven anywhere: far off the paper
// stays far off instead of wrapping round onto it.
inline int DotPosition(double dots) {
  constexpr double kFarOff = 1 << 24;
  return static_cast<int>(std::lround(std::clamp(dots, -kFarOff, kFarOff)));
}

// A character of the resident text font; x is the left edge of its cell, y its baseline, in dots.
struct TextMark {
  int x = 0;
  int y = 0;
  char32_t character = U' ';
  bool bold = false;
  double pointSize = 12.0;
  int advance = 0;  // cell width in dots
};

// A bitmap glyph printed with its top left corner at (x, y): its dots are in the page's map as
// well, and an output that can place one picture many times draws it once for all its places.
struct Stamp {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  std::shared_ptr<const std::vector<std::uint8_t>> bits;  // rows of (width + 7) / 8 bytes
};

class Page {
 public:
  Page(int widthDots, int heightDots, int xDpi, int yDpi);

  int Width() const { return width_; }
  int Height() const { return height_; }
  int XDpi() const { return xDpi_; }
  int YDpi() const { return yDpi_; }

  // Dots outside the paper are dropped, as the printer drops them.
  void SetDot(int x, int y);
  // Sets the dots of a row of bits (leftmost in the highest bit of the first byte) from (x, y).
  void SetDots(int x, int y, const std::uint8_t* bits, int count);
  void ClearDot(int x, int y);
  bool Dot(int x, int y) const;
  void FillRect(int x, int y, int width, int height, bool black = true);
  int CountDots(int x, int y, int width, int height) const;

  void AddText(const TextMark& mark);
  const std::vector<TextMark>& Texts() const { return texts_; }
  // The stamp's dots must be set already; a page kept aside drops its stamps, not their dots.
  void AddStamp(Stamp stamp) { stamps_.push_back(std::move(stamp)); }
  const std::vector<Stamp>& Stamps() const { return stamps_; }

  // The marks of another page of the same size printed onto this one: the sheet fed again.
  void PrintOver(const Page& other);

  // Rows of the dot map, most significant bit leftmost; empty when nothing was drawn as dots.
  bool HasDots() const { return !bits_.empty(); }
  const std::uint8_t* Row(int y) const { return bits_.data() + static_cast<std::size_t>(y) * stride_; }
  int Stride() const { return stride_; }
  // A row to draw into, the dot map made when there is none.
  std::uint8_t* MutableRow(int y) { return Allocate() + static_cast<std::size_t>(y) * stride_; }

  bool Marked() const { return HasDots() || !texts_.empty(); }

  // A printed dot can be larger than the dot pitch: a 9-pin printer's pins overlap their
  // neighbours. Odd sizes in dots, across and down; the dot map itself stays at the pitch.
  void SetInkSize(int across, int down) {
    inkAcross_ = across;
    inkDown_ = down;
  }
  int InkAcross() const { return inkAcross_; }
  int InkDown() const { return inkDown_; }

 private:
  std::uint8_t* Allocate();

  int width_;
  int height_;
  int xDpi_;
  int yDpi_;
  int inkAcross_ = 1;
  int inkDown_ = 1;
  int stride_;
  std::vector<std::uint8_t> bits_;  // allocated at the first dot: text-only pages stay small
  std::vector<TextMark> texts_;
  std::vector<Stamp> stamps_;
};

// Where finished pages go, one at a time, in printing order.
class PageSink {
 public:
  virtual ~PageSink() = default;
  virtual void TakePage(Page page) = 0;
  // The printer was initialised; after printed pages, the user fed the sheets again.
  virtual void PrinterInitialised() {}
};

// Keeps every page; for tests and small jobs.
class PageCollector : public PageSink {
 public:
  void TakePage(Page page) override { pages.push_back(std::move(page)); }
  std::vector<Page> pages;
};

}  // namespace preview
