/*
 * Cuts a row of eight squares into horizontal bands and sends it band by band. BoardRowBands sets
 * the row ranges for a font, NoteBoardRow turns glyph codes into cell rows and dot columns, and
 * PrintBandDeskJet joins BoardRaster's ready pieces into one block. The raster must already follow
 * the font when bands are printed: PrintBoardRowDeskJet sees to that itself, while the other two
 * print functions leave it to their caller.
 */
#include "drivers/deskjet/board_row.h"

#include <algorithm>

#include "drivers/command_block.h"
#include "drivers/deskjet/raster.h"
#include "fonts/laser_font.h"
#include "drivers/print_run.h"

namespace {

constexpr int kTopFirstBandRows = 34;  // 48 less the frame's 14 rows just above
constexpr int kFrameInset = kBoardFrameDots / 2;  // from the frame's left edge to the board

}  // namespace

std::vector<Band> BoardRowBands(int ascent, bool top) {
  const int firstRows = top ? kTopFirstBandRows : deskjet::MaxBandRows;
  // For ascent 100 the top row gets 0 .. 33, 34 .. 81 and 82 .. 99, another row 0 .. 47, 48 .. 95
  // and 96 .. 99. The last top band can be empty: ascent 64 gives 0 .. 33, 34 .. 63 and 64 .. 63.
  const int count = top ? (ascent + kTopFirstBandRows - 1) / deskjet::MaxBandRows + 1
                        : (ascent + deskjet::MaxBandRows - 1) / deskjet::MaxBandRows;
  std::vector<Band> bands;
  int lo = 0;
  for (int i = 0; i < count; ++i) {
    const int rows = i == 0 ? firstRows : deskjet::MaxBandRows;
    const Band band{lo, std::min(lo + rows - 1, ascent - 1)};
    bands.push_back(band);
    lo = band.hi + 1;
  }
  return bands;
}

BoardRowRaster NoteBoardRow(const FontRecord& font, const RowGlyphs& rowGlyphs, std::int32_t x, std::int32_t rightColumn) {
  BoardRowRaster row;
  row.leftColumn = x;
  row.rightColumn = rightColumn;
  for (std::size_t file = 0; file < row.squares.size(); ++file) {
    SquareRaster& square = row.squares[file];
    const std::int32_t reference = x + kFrameInset + static_cast<std::int32_t>(file) * font.maxWidth;
    const std::uint8_t code = rowGlyphs[file];
    // A square skipped here keeps last = -1, which lies above every band, so nothing is sent for
    // it.
    if (code >= kFontCodes || !font.glyphs[code].present()) continue;
    const GlyphEntry& glyph = font.glyphs[code];
    square.code = code;
    square.first = font.ascent - glyph.voff;
    square.last = square.first + glyph.height - 1;
    square.column = reference - glyph.hoff;
  }
  return row;
}

// The band in one block, of pieces made once for the run: the strips, and for each square the
// glyph's rows in the band between empty rows.
void PrintBandDeskJet(PrintRun& driver, const BoardRowRaster& row, Band band, bool backUp) {
  deskjet::BoardRaster& raster = driver.deskJetBoards;
  CommandBlock out(driver);
  // The left strip and the squares each bring the cursor back to the band's top, so the next piece
  // starts level with them. The right strip does not, and leaves the cursor below the band.
  out << raster.CursorX(row.leftColumn) << raster.LeftStrips(band.rows());
  for (const SquareRaster& square : row.squares) {
    if (square.first > band.hi || square.last < band.lo) continue;  // nothing of it in this band
    out << raster.CursorX(square.column) << raster.Square(driver.fonts.glyphs, square.code, band);
  }
  out << raster.CursorX(row.rightColumn) << raster.RightStrips(band.rows());
  if (backUp) AddMoveUp(out, band.rows());
  out.Send();
}

void PrintBoardRowBands(PrintRun& driver, const BoardRowRaster& row, bool top) {
  for (const Band band : driver.deskJetBoards.Bands(top)) {
    PrintBandDeskJet(driver, row, band);
    if (driver.abortFlag) return;
  }
}

void PrintBoardRowDeskJet(PrintRun& driver, const RowGlyphs& rowGlyphs, std::int32_t x, bool top) {
  const FontRecord& font = driver.fonts.glyphs.chessFont;
  driver.deskJetBoards.Follow(driver.fonts.glyphs);
  PrintBoardRowBands(driver, NoteBoardRow(font, rowGlyphs, x, x + kFrameInset + 8 * font.maxWidth), top);
}
