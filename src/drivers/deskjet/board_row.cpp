#include "drivers/deskjet/board_row.h"

#include <algorithm>

#include "drivers/deskjet/raster.h"
#include "drivers/port.h"
#include "fonts/laser_font.h"
#include "program.h"

namespace {

constexpr int kTopFirstBandRows = 34;  // 48 less the frame's 14 rows just above
constexpr int kFrameInset = kBoardFrameDots / 2;  // from the frame's left edge to the board

void SendStrips(Program& program, std::string_view strip, int count) {
  SendString(program, deskjet::RasterStart);
  for (int i = 0; i < count; ++i) {
    if (program.abortFlag) return;
    SendString(program, strip);
  }
  SendString(program, deskjet::RasterEnd);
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

void PrintBandDeskJet(Program& program, const BoardRowRaster& row, Band band) {
  const int rows = band.rows();
  SendCursorX(program, row.leftColumn);
  SendStrips(program, deskjet::LeftStrip, rows);
  if (program.abortFlag) return;
  SendMoveUp(program, rows);
  for (const SquareRaster& square : row.squares) {
    if (square.first > band.hi || square.last < band.lo) continue;  // nothing of it in this band
    const auto bitmap = program.fonts.Bitmap(*square.glyph);
    const auto rowBytes = static_cast<std::size_t>(square.glyph->rowBytes());
    SendCursorX(program, square.column);
    SendString(program, deskjet::RasterStart);
    for (int r = band.lo; r <= band.hi; ++r) {
      if (program.abortFlag) return;
      if (square.Covers(r))
        SendRasterRow(program, bitmap.subspan(static_cast<std::size_t>(r - square.first) * rowBytes, rowBytes));
      else
        SendString(program, deskjet::EmptyRow);
    }
    SendString(program, deskjet::RasterEnd);
    SendMoveUp(program, rows);
  }
  SendCursorX(program, row.rightColumn);
  SendStrips(program, deskjet::RightStrip, rows);
}

void PrintBoardRowDeskJet(Program& program, const RowGlyphs& rowGlyphs, std::int32_t x, bool top) {
  const FontRecord& font = program.fonts.chessFont;
  const BoardRowRaster row = NoteBoardRow(font, rowGlyphs, x, x + kFrameInset + 8 * font.maxWidth);
  for (const Band band : BoardRowBands(font.ascent, top)) {
    PrintBandDeskJet(program, row, band);
    if (program.abortFlag) return;
  }
}
