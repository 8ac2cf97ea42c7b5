#pragma once
// An outline font read through FreeType, drawn at any scale into a grey picture. Glyphs are
// scaled exactly, without hinting, so that the same font gives the same dots every time.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// Font units, y upwards from the baseline.
struct OutlineBox {
  long xMin = 0, yMin = 0, xMax = 0, yMax = 0;
  long Width() const { return xMax - xMin; }
  long Height() const { return yMax - yMin; }
};

// Coverage 0..255 of each dot, row by row from the top.
struct GreyPicture {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> coverage;
  std::uint8_t At(int x, int y) const { return coverage[static_cast<std::size_t>(y * width + x)]; }
};

// Where a glyph lands: a font unit (u, v) becomes the point (left + u * scaleX, baseline - v * scaleY)
// of the picture, in dots from its top left corner.
struct Placement {
  double scaleX = 1.0;
  double scaleY = 1.0;
  double left = 0.0;
  double baseline = 0.0;
  double embolden = 0.0;  // dots added to the strokes' width, for thin lines at small sizes
};

class OutlineFont {
 public:
  // Throws std::runtime_error when the file cannot be read as a font.
  explicit OutlineFont(const std::string& path);
  ~OutlineFont();
  OutlineFont(const OutlineFont&) = delete;
  OutlineFont& operator=(const OutlineFont&) = delete;

  // The exact extent of the character's outline; throws when the font lacks it.
  OutlineBox Extent(char32_t code) const;
  GreyPicture Render(char32_t code, const Placement& placement, int width, int height) const;
  // The family and style names the font gives itself, for the record.
  std::string Name() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};
