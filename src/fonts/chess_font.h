#pragma once
// The loaded chess font, filled by whichever loader suits the printer family.
#include <cstdint>
#include <string>
#include <vector>

inline constexpr int kGlyphSlots = 26;
inline constexpr int kGlyphSlotBytes = 2048;

struct ChessFont {
  int glyphRows = 0;     // height of a square in the loader's glyph rows; 0: no chess font loaded
  int glyphColumns = 0;  // width of a square in dots
  // Dot-matrix fonts only: 26 slots of 2,048 bytes, slot n holding the picture of square code n.
  // Allocated at the first XFG or QFG load and kept.
  std::vector<std::uint8_t> glyphBuffer;
  // 9-pin fonts only: each glyph row's dot columns as the three passes of a band print them,
  // for each of the three strips it can fill, and those of the strips without glyphs; built
  // from glyphBuffer when the font loads.
  std::vector<std::uint8_t> passColumns;
  // 24-pin fonts only: each glyph row's dot columns as a band line interleaves them, for each
  // of the three strips it can fill, and those of the strips without glyphs; built from
  // glyphBuffer when the font loads.
  std::vector<std::uint8_t> lineColumns;
  double diagramWidthInches = 0.0;
  double diagramHeightInches = 0.0;
  // The same size as whole dots at the printer's resolution, where the font gives it so: the
  // lines and cells of a diagram are then computed without rounding errors. 0: not known.
  int diagramWidthDots = 0;
  int diagramHeightDots = 0;
  int dotsPerInchAcross = 0;
  int dotsPerInchDown = 0;
  std::string diagramSizeText;  // for example "0.97in x 0.96in"
  int diagramsPerRow = 0;
  int diagramBands = 0;
  int diagramLeftOffset = 0;
  int diagramGapDots = 0;
  std::string diagramGraphicsCommand;  // 24-pin printers
  std::string diagramGapCommand;       // 24-pin printers
};

// The height of a printed diagram in lines of 1/6 inch and its width in cells of 1/10 inch,
// each truncated and plus one; read after a successful font load.
int DiagramLinesFor(const ChessFont& font);
int DiagramColumnsFor(const ChessFont& font);
