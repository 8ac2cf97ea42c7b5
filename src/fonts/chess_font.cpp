#include "fonts/chess_font.h"

#include <cmath>

namespace {
constexpr int kLinesPerInch = 6;
constexpr int kCellsPerInch = 10;
}  // namespace

// Whole dots are divided exactly: a width of 144/180 inch is 8 cells, not 7.99.
int DiagramLinesFor(const ChessFont& font) {
  if (font.dotsPerInchDown > 0) return font.diagramHeightDots * kLinesPerInch / font.dotsPerInchDown + 1;
  return static_cast<int>(std::trunc(font.diagramHeightInches * kLinesPerInch)) + 1;
}

int DiagramColumnsFor(const ChessFont& font) {
  if (font.dotsPerInchAcross > 0) return font.diagramWidthDots * kCellsPerInch / font.dotsPerInchAcross + 1;
  return static_cast<int>(std::trunc(font.diagramWidthInches * kCellsPerInch)) + 1;
}
