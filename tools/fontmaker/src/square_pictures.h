#pragma once
// The 26 pictures of a chess font, one per square code: 0 the empty light square, 1 the empty
// dark square, then for pawn, knight, bishop, rook, queen, king (k = 0..5) the white piece on a
// light (2 + 4k) and a dark square (3 + 4k), the black piece on a light (4 + 4k) and a dark
// square (5 + 4k). Light squares are blank, dark squares finely hatched or screened, and a piece
// on a dark square keeps a clean white rim. All pieces are drawn at one scale on one baseline.
#include <array>

#include "bitmap.h"
#include "outline_font.h"

inline constexpr int kSquareCodes = 26;

struct SquareStyle {
  int width = 0;               // dots of a square across
  int height = 0;              // and down
  double dotsPerInchX = 300;   // the printer's dots; the pieces keep their shape on any grid
  double dotsPerInchY = 300;
  int hatchPeriod = 4;         // dots from one hatching line to the next, along a row
  // Dark squares as a screen of single dots instead: one every `screenAcross` dots of a row, a
  // row of them every `screenDown` rows, each row's dots half way between the row's above.
  int screenAcross = 0;
  int screenDown = 0;
  // Dots that a printed dot spreads beyond its own place on every side. With a spread the men
  // are silhouettes: a black man filled and that much smaller, so that he prints at his size,
  // a white man the one-dot outline of his shape, so that his inside stays white.
  int inkSpread = 0;
  double rim = 2.0;            // white rim around a piece on a dark square, in dots
  double margin = 0.08;        // part of the square left free on each side
  double embolden = 0.0;       // dots added to the width of the outline's strokes
  int inkLevel = 128;          // coverage (0..255) from which a dot of the outline is printed
  // The 9-pin printer's dots are nearly three columns wide: every other dot of a row prints
  // the same line, and the printer's own symbols are drawn so.
  bool alternateDots = false;
  // The 9-pin font draws the grid itself: a one-dot line along the top and the left edge of
  // every square, as the program draws it on the empty light square.
  bool edgeLines = false;
};

std::array<Bitmap, kSquareCodes> DrawSquares(const OutlineFont& font, const SquareStyle& style);

// The square code of a piece (0 pawn .. 5 king) of a colour on a shade.
int SquareCodeFor(int piece, bool black, bool dark);
