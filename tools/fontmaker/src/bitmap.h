#pragma once
// A picture of black and white dots, row by row from the top, and the few operations the
// font maker draws with.
#include <cstdint>
#include <string>
#include <vector>

class Bitmap {
 public:
  Bitmap() = default;
  Bitmap(int width, int height) : width_(width), height_(height), dots_(static_cast<std::size_t>(width * height), 0) {}

  int width() const { return width_; }
  int height() const { return height_; }
  // Outside the picture every dot is white.
  bool At(int x, int y) const { return Inside(x, y) && dots_[Index(x, y)] != 0; }
  void Set(int x, int y, bool black = true) {
    if (Inside(x, y)) dots_[Index(x, y)] = black ? 1 : 0;
  }
  bool Inside(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }
  bool operator==(const Bitmap&) const = default;

  // From rows of (width + 7) / 8 bytes, the leftmost dot in the high bit.
  static Bitmap FromPackedRows(int width, int height, const std::vector<std::uint8_t>& rows);
  // '#' black, '.' white; for tests and for looking.
  std::vector<std::string> Text() const;
  static Bitmap FromText(const std::vector<std::string>& rows);

 private:
  std::size_t Index(int x, int y) const { return static_cast<std::size_t>(y * width_ + x); }
  int width_ = 0;
  int height_ = 0;
  std::vector<std::uint8_t> dots_;
};

// Every dot within `radius` (a round pen) of a black dot becomes black.
Bitmap Dilate(const Bitmap& picture, double radius);
// The black dots and every white dot that the white outside cannot reach through white dots
// (4-connected): the filled shape.
Bitmap FillHoles(const Bitmap& picture);
// Black where either is black.
Bitmap Union(const Bitmap& a, const Bitmap& b);
// The black dots that keep `reach` dots of black on every side (a square pen): the shape that
// a printer whose dots spread `reach` dots prints at the shape's own size.
Bitmap Shrink(const Bitmap& picture, int reach);
// Every dot within `reach` dots across and down of a black dot: what such a printer prints.
Bitmap Spread(const Bitmap& picture, int reach);
// The black dots beside a white one (4-connected): the shape's outline, one dot thick.
Bitmap Outline(const Bitmap& picture);
