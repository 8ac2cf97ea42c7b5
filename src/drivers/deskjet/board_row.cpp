#include "drivers/deskjet/board_row.h"

#include <algorithm>

#include "drivers/deskjet/raster.h"
#include "drivers/port.h"
#include "fonts/laser_font.h"
#include "drivers/print_run.h"

namespace {

constexpr int kTopFirstBandRows = 34;  // 48 less the frame's 14 rows just above
constexpr int kFrameInset = kBoardFrameDots / 2;  // from the frame's left edge to the board

void SendStrips(PrintRun& driver, std::string_view strip, int count) {
  SendString(driver, deskjet::RasterStart);
  for (int i = 0; i < count; ++i) {
    if (driver.abortFlag) return;
    SendString(driver, strip);
  }
  SendString(driver, deskjet::RasterEnd);
}

}  // namespace

std::vector<Band> BoardRowBands(int ascent, bool top) {
  const int firstRows = top ? kTopFirstBandRows : deskjet::MaxBandRows;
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
    if (code >= kFontCodes || !font.glyphs[code].present()) continue;
    const GlyphEntry& glyph = font.glyphs[code];
    square.glyph = &glyph;
    square.first = font.ascent - glyph.voff;
    square.last = square.first + glyph.height - 1;
    square.column = reference - glyph.hoff;
  }
  return row;
}

void PrintBandDeskJet(PrintRun& driver, const BoardRowRaster& row, Band band) {
  const int rows = band.rows();
  SendCursorX(driver, row.leftColumn);
  SendStrips(driver, deskjet::LeftStrip, rows);
  if (driver.abortFlag) return;
  SendMoveUp(driver, rows);
  for (const SquareRaster& square : row.squares) {
    if (square.first > band.hi || square.last < band.lo) continue;  // nothing of it in this band
    const auto bitmap = driver.fonts.glyphs.Bitmap(*square.glyph);
    const auto rowBytes = static_cast<std::size_t>(square.glyph->rowBytes());
    SendCursorX(driver, square.column);
    SendString(driver, deskjet::RasterStart);
    for (int r = band.lo; r <= band.hi; ++r) {
      if (driver.abortFlag) return;
      if (square.Covers(r))
        SendRasterRow(driver, bitmap.subspan(static_cast<std::size_t>(r - square.first) * rowBytes, rowBytes));
      else
        SendString(driver, deskjet::EmptyRow);
    }
    SendString(driver, deskjet::RasterEnd);
    SendMoveUp(driver, rows);
  }
  SendCursorX(driver, row.rightColumn);
  SendStrips(driver, deskjet::RightStrip, rows);
}

void PrintBoardRowDeskJet(PrintRun& driver, const RowGlyphs& rowGlyphs, std::int32_t x, bool top) {
  const FontRecord& font = driver.fonts.glyphs.chessFont;
  const BoardRowRaster row = NoteBoardRow(font, rowGlyphs, x, x + kFrameInset + 8 * font.maxWidth);
  for (const Band band : BoardRowBands(font.ascent, top)) {
    PrintBandDeskJet(driver, row, band);
    if (driver.abortFlag) return;
  }
}
