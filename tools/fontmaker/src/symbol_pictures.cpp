/*
 * Draws the symbol font's signs in two ways, chosen by the symbol code. The first six codes are
 * chess figurines, rendered from the outline font at one common scale and cut to black and white
 * at a coverage level. The remaining codes start from the 24-pin driver's own dot pattern, whose
 * dots are scaled up to the canvas and joined by a round pen.
 */
#include "symbol_pictures.h"

#include <algorithm>
#include <cmath>

#include "drivers/printer_strings.h"
#include "drivers/twentyfourpin/init_24pin.h"

namespace {

constexpr int kFigurines = 6;                     // 177..182: king, queen, knight, bishop, rook, pawn
// Listed in the order of the symbol codes, not of Unicode, which has rook, bishop, knight.
constexpr char32_t kFigurineCodes[kFigurines] = {0x2654, 0x2655, 0x2658, 0x2657, 0x2656, 0x2659};
constexpr int kPatternRows = 24;
constexpr double kPatternToCanvas = 300.0 / 180.0;  // the 24-pin printer draws at 180 dpi
// The outermost pattern dots have their centres 0.83 from the canvas edge, so the nearest dot
// centre outside is 1.33 away and the pen does not reach it. A radius of 1.34 would draw outside
// the canvas.
constexpr double kPenRadius = 1.25;                 // half the stroke, about a 24-pin wire
constexpr double kFigurineHeight = 31;              // the king, from the baseline up
constexpr double kFigurineWidth = 28;
constexpr double kFigurineEmbolden = 1.0;          // as strong as the bold moves beside them
constexpr std::uint8_t kInkLevel = 128;

// The nearest point is clamped to the segment's ends, which gives strokes round caps; a segment of
// no length counts as a point.
double DistanceToSegment(double px, double py, double ax, double ay, double bx, double by) {
  const double dx = bx - ax, dy = by - ay;
  const double length = dx * dx + dy * dy;
  const double t = length == 0 ? 0 : std::clamp(((px - ax) * dx + (py - ay) * dy) / length, 0.0, 1.0);
  return std::hypot(px - (ax + t * dx), py - (ay + t * dy));
}

void Stroke(Bitmap& canvas, double ax, double ay, double bx, double by) {
  const int x0 = static_cast<int>(std::floor(std::min(ax, bx) - kPenRadius - 1));
  const int x1 = static_cast<int>(std::ceil(std::max(ax, bx) + kPenRadius + 1));
  const int y0 = static_cast<int>(std::floor(std::min(ay, by) - kPenRadius - 1));
  const int y1 = static_cast<int>(std::ceil(std::max(ay, by) + kPenRadius + 1));
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x)
      if (DistanceToSegment(x + 0.5, y + 0.5, ax, ay, bx, by) <= kPenRadius) canvas.Set(x, y);
}

Bitmap Figurines(const OutlineFont& font, int index) {
  long top = 0, bottom = 0, widest = 0;
  for (int i = 0; i < kFigurines; ++i) {
    const OutlineBox box = font.Extent(kFigurineCodes[i]);
    top = i == 0 ? box.yMax : std::max(top, box.yMax);
    bottom = i == 0 ? box.yMin : std::min(bottom, box.yMin);
    widest = std::max(widest, box.Width());
  }
  // Taken over the whole set, so the figurines keep their relative sizes. With the lowest point at
  // -100 font units and a scale of 0.02, the font's own baseline goes to row 31 and that lowest
  // point to row 33.
  const double scale = std::min(kFigurineHeight / static_cast<double>(top - bottom), kFigurineWidth / static_cast<double>(widest));
  const OutlineBox box = font.Extent(kFigurineCodes[index]);
  // The lowest point of the set rests on the baseline.
  const Placement placement{scale, scale, (kSymbolCellWidth - box.Width() * scale) / 2 - box.xMin * scale,
                            kSymbolBaseline + bottom * scale, kFigurineEmbolden};
  const GreyPicture grey = font.Render(kFigurineCodes[index], placement, kSymbolCellWidth, kSymbolCanvasHeight);
  Bitmap canvas(kSymbolCellWidth, kSymbolCanvasHeight);
  for (int y = 0; y < grey.height; ++y)
    for (int x = 0; x < grey.width; ++x) canvas.Set(x, y, grey.At(x, y) >= kInkLevel);
  return canvas;
}

// The 24-pin pattern of a symbol code (18 columns of 24 dots) drawn with a round pen onto the
// 300-dpi canvas; dots that touch, also corner to corner, are joined into strokes.
Bitmap StrokePattern(int symbolCode) {
  const std::string columns = PrinterStrings24Pin().SymbolCommand(symbolCode);
  // Each column's bytes run downwards with the top dot in the highest bit, so row 10 is bit 5 of
  // the column's second byte. Places outside the pattern count as blank, which lets the neighbour
  // test below run over the edges.
  auto dot = [&](int x, int y) {
    if (x < 0 || y < 0 || x >= twentyfourpin::kSymbolColumns || y >= kPatternRows) return false;
    const auto byte = static_cast<std::uint8_t>(columns[static_cast<std::size_t>(x * twentyfourpin::kBytesPerColumn + y / 8)]);
    return ((byte >> (7 - y % 8)) & 1) != 0;
  };
  auto centre = [](int i) { return (i + 0.5) * kPatternToCanvas; };
  Bitmap canvas(kSymbolCellWidth, kSymbolCanvasHeight);
  for (int y = 0; y < kPatternRows; ++y)
    for (int x = 0; x < twentyfourpin::kSymbolColumns; ++x) {
      if (!dot(x, y)) continue;
      // A stroke of no length draws a round spot, so a dot without neighbours still shows.
      Stroke(canvas, centre(x), centre(y), centre(x), centre(y));
      // Right, down and the two downward diagonals are enough: the other four neighbours have
      // already drawn their joint from their own side.
      for (auto [dx, dy] : {std::pair{1, 0}, {0, 1}, {1, 1}, {-1, 1}})
        if (dot(x + dx, y + dy)) Stroke(canvas, centre(x), centre(y), centre(x + dx), centre(y + dy));
    }
  return canvas;
}

}  // namespace

std::vector<SymbolPicture> DrawSymbols(const OutlineFont& font) {
  std::vector<SymbolPicture> symbols;
  for (int code = kFirstSymbolCode; code <= kLastSymbolCode; ++code) {
    const int index = code - kFirstSymbolCode;
    symbols.push_back({code, index < kFigurines ? Figurines(font, index) : StrokePattern(code)});
  }
  return symbols;
}
