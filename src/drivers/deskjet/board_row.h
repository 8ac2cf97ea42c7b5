#pragma once
// One board row of a DeskJet diagram: eight squares side by side between the frame's sides,
// sent in bands of at most 48 dot rows. A board row covers the rows 0 .. ascent - 1 of the
// chessmen font's cells.
#include <array>
#include <cstdint>
#include <vector>

#include "drivers/deskjet/board_raster.h"
#include "fonts/glyph_store.h"
#include "fonts/laser_font.h"

struct PrintRun;

// The bands of a board row. Board row 8 (top) comes right under the frame's 14 rows, so its
// first band has 34 rows and the two together make a band of 48.
std::vector<Band> BoardRowBands(int ascent, bool top);

// What one square of the row sends: its glyph's rows first .. last of the cell (none when the
// glyph is absent) from the column where its bitmap's left edge lies.
struct SquareRaster {
  std::uint8_t code = 0;  // the glyph's code in the chessmen font
  int first = 0;
  int last = -1;
  std::int32_t column = 0;
  bool Covers(int row) const { return row >= first && row <= last; }
};

// A board row of one diagram: its squares and the columns of the frame's side strips.
struct BoardRowRaster {
  std::array<SquareRaster, 8> squares{};
  std::int32_t leftColumn = 0;
  std::int32_t rightColumn = 0;
};

// The squares of a board row whose frame begins at column x (the board 14 dots further right,
// the squares maxWidth apart) and whose right strip stands at rightColumn.
BoardRowRaster NoteBoardRow(const FontRecord& font, const RowGlyphs& rowGlyphs, std::int32_t x, std::int32_t rightColumn);

// One band of one board row: the left strip, every square with a glyph row in the band, the
// right strip. The cursor ends band.rows() dots lower. Returns at once once abortFlag is set.
// The pieces come from the run's deskJetBoards, which follows the font since the board began.
// With backUp the cursor goes up to the band's top again in the same block, for a board beside.
void PrintBandDeskJet(PrintRun& driver, const BoardRowRaster& row, Band band, bool backUp = false);

// Every band of a noted board row (board row 8 when top), as PrintBandDeskJet sends them.
void PrintBoardRowBands(PrintRun& driver, const BoardRowRaster& row, bool top);

// The board row from column x, right strip at x + 14 + 8 maxWidth; follows the font first.
void PrintBoardRowDeskJet(PrintRun& driver, const RowGlyphs& rowGlyphs, std::int32_t x, bool top);
