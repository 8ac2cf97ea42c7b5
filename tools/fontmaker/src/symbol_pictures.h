#pragma once
// The 38 signs of the symbol font, for symbol codes 177..214 (font characters 65..102): the
// figurines king, queen, knight, bishop, rook, pawn from the outline font, and the fractions
// and annotation symbols drawn after the 24-pin printer's own patterns, stroke by stroke, at
// 300 dots per inch. Every sign fills one text cell of 30 x 50 dots.
#include <vector>

#include "bitmap.h"
#include "outline_font.h"

inline constexpr int kSymbolCellWidth = 30;
inline constexpr int kSymbolCanvasHeight = 40;  // the part of the 50-dot line a sign may use
inline constexpr int kSymbolBaseline = 33;       // canvas row of the text baseline

struct SymbolPicture {
  int symbolCode = 0;
  Bitmap canvas;  // kSymbolCellWidth x kSymbolCanvasHeight, the baseline at kSymbolBaseline
};

std::vector<SymbolPicture> DrawSymbols(const OutlineFont& font);
