#pragma once
// The DFG chessmen font of the page printers (DeskJet, LaserJet, Canon): "Load chess font",
// the diagram geometry derived from the loaded font, and the places of diagrams on a sheet.
#include <array>
#include <cstdint>
#include <span>
#include <string>

#include "fonts/loaded_fonts.h"

#include "records/diagram.h"
#include "records/diagram_place.h"

struct ChessFont;
struct Desk;
struct LoadedFonts;
struct FontRecord;

// Page printers work at 300 dots per inch: a text cell is 30 dots wide, a line 50 high.
inline constexpr int kPageDotsPerInch = 300;
inline constexpr int kPageCellDots = 30;
inline constexpr int kPageLineDots = 50;
// A frame of 14 dots on each side of the eight squares.
inline constexpr int kBoardFrameDots = 28;

// The character of the chessmen font for a square code: 0 is a space, 1..25 are "a".."y".
constexpr std::uint8_t GlyphTable(SquareCode code) {
  constexpr int kLastSquareCode = 25;
  return code == 0 || code > kLastSquareCode ? ' ' : static_cast<std::uint8_t>('a' - 1 + code);
}

// GlyphTable for every byte a square can hold, looked up once a square of every board.
inline constexpr auto kGlyphOfSquare = [] {
  std::array<std::uint8_t, 256> glyphs{};
  for (int code = 0; code < 256; ++code) glyphs[static_cast<std::size_t>(code)] = GlyphTable(static_cast<SquareCode>(code));
  return glyphs;
}();

// The chessmen font's characters for one rank of a diagram (0 = the first rank), files a to h.
using RowGlyphs = std::array<std::uint8_t, 8>;
constexpr RowGlyphs GlyphsOfBoardRow(const Diagram& diagram, int rank) {
  const auto at = [&](int file) { return kGlyphOfSquare[diagram.squares[static_cast<std::size_t>(file * 8 + rank)]]; };
  return {at(0), at(1), at(2), at(3), at(4), at(5), at(6), at(7)};  // written out: a board row is eight loads
}

// Eight squares of glyphColumns dots and the frame.
int BoardDots(const ChessFont& font);

// "Load chess font" for the page printers: the picker, then LoadLaserChessFontFile.
FontLoad LoadLaserChessFont(Desk& desk, LoadedFonts& fonts, const std::string& homeDir);
// Loads path into the chessmen font slot and derives the geometry, also after a failed or
// cancelled load: the metrics are then those of the last good load (0 if there was none).
FontLoad LoadLaserChessFontFile(Desk& desk, LoadedFonts& fonts, const std::string& homeDir, const std::string& path);
// The geometry from the chessmen font as it stands; rounds its maxWidth up to whole bytes.
void ApplyLaserFontGeometry(FontRecord& record, ChessFont& font);

// The distance between the left edges of two neighbouring slots of a sheet row: the diagram's
// diagramColumns cells and the gap.
int SheetPitchDots(const ChessFont& font, int diagramColumns);

// The top-left corner of the outer frame of each diagram-sheet slot 0 .. queueLimit - 1, for a
// diagram of diagramColumns cells and diagramLines lines: rows of diagramsPerRow, three text
// lines between rows, 100 dots above.
void ComputeDiagramSheetPositions(const ChessFont& font, int diagramColumns, int diagramLines, int queueLimit,
                                  std::span<DiagramPosition> positions);
