#pragma once
// Writes fonts in TeX's PK format (packed bitmaps at 300 dots per inch). Each glyph is stored in
// the smaller of the two packings PK knows, unless one is asked for: the plain bitmap, or run
// counts in nybbles with repeated rows counted, with the dyn_f that packs it tightest.
#include <cstdint>
#include <string>
#include <vector>

#include "bitmap.h"

enum class PkPacking { Smallest, Bitmap, RunCounts };

struct PkCharacter {
  int code = 0;       // 0..255
  Bitmap picture;
  int hoff = 0;       // columns from the left column to the reference point
  int voff = 0;       // rows from the top row down to the reference row
  int escapement = 0; // dots the reference point advances after the character
};

struct PkFontHeader {
  std::string comment;
  double designSizeDots = 50;  // the size the font is meant for
  double dotsPerInch = 300;
};

// Run counts use the tightest dyn_f, or `dynF` (0..13) when that is given.
std::vector<std::uint8_t> WritePkFont(const PkFontHeader& header, const std::vector<PkCharacter>& characters,
                                      PkPacking packing = PkPacking::Smallest, int dynF = -1);
