/*
 * Derives the size of a board and its layout on a sheet from the metrics of the chessmen font, in
 * dots of the page printers. ApplyLaserFontGeometry stores the results in ChessFont, and the sheet
 * positions are later computed from its row count, left offset and gap.
 */
#include "fonts/laser_font.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "fonts/chess_font.h"
#include "fonts/glyph_store.h"

namespace {

constexpr int kScreenCells = 80;  // a sheet row holds at most 80 character cells
constexpr int kMostDiagramsPerRow = 4;
constexpr int kMostGapCells = 3;
constexpr int kSheetTopDots = 100;
constexpr int kSheetRowGapDots = 3 * kPageLineDots;

int RoundUpToByte(int dots) { return (dots + 7) / 8 * 8; }

std::string SizeText(double widthInches, double heightInches) {
  char text[64];
  std::snprintf(text, sizeof text, "%4.2fin x %4.2fin", widthInches, heightInches);
  return text;
}

}  // namespace

int BoardDots(const ChessFont& font) { return 8 * font.glyphColumns + kBoardFrameDots; }

// Rounding maxWidth in place is harmless when repeated, as 32 stays 32. A width and cell height of
// 30 become 32 dots and 4 glyph rows, hence a board 284 dots square.
void ApplyLaserFontGeometry(FontRecord& record, ChessFont& font) {
  const int width = RoundUpToByte(record.maxWidth);
  record.maxWidth = static_cast<std::int16_t>(width);

  font.glyphRows = (record.cellHeight + 7) / 8;
  font.glyphColumns = width;
  const int boardDots = BoardDots(font);
  font.diagramWidthDots = boardDots;
  font.diagramHeightDots = 64 * font.glyphRows + kBoardFrameDots;
  font.dotsPerInchAcross = font.dotsPerInchDown = kPageDotsPerInch;
  font.diagramWidthInches = static_cast<double>(font.diagramWidthDots) / kPageDotsPerInch;
  font.diagramHeightInches = static_cast<double>(font.diagramHeightDots) / kPageDotsPerInch;

  // Each board is allowed one cell beyond its rounded-up width: 284 dots take 10 cells, and 80 /
  // 11 gives 7, cut to 4.
  const int cells = (boardDots + kPageCellDots - 1) / kPageCellDots;
  // A board wider than the sheet still gets a row of its own rather than none at all.
  font.diagramsPerRow = std::clamp(kScreenCells / (cells + 1), 1, kMostDiagramsPerRow);
  // Half the dots left over in the board's last cell, 0 to 14: 284 dots reach 14 into it, so the
  // offset is 7.
  font.diagramLeftOffset = (kPageCellDots - 1 - boardDots % kPageCellDots) / 2;
  // The spare cells are shared among the gaps between boards: 80 % 11 leaves 3 for three gaps, so
  // 30 dots each. A single board has no gap, and testing for it avoids a division by zero.
  font.diagramGapDots =
      font.diagramsPerRow < 2
          ? 0
          : kPageCellDots * std::min(kMostGapCells, (kScreenCells % (cells + 1)) / (font.diagramsPerRow - 1));
  font.diagramSizeText = SizeText(font.diagramWidthInches, font.diagramHeightInches);
}

int SheetPitchDots(const ChessFont& font, int diagramColumns) {
  return diagramColumns * kPageCellDots + font.diagramGapDots;
}

void ComputeDiagramSheetPositions(const ChessFont& font, int diagramColumns, int diagramLines, int queueLimit,
                                  std::span<DiagramPosition> positions) {
  // diagramsPerRow is 0 until a font sets it, and it is a divisor below.
  const int perRow = std::max(font.diagramsPerRow, 1);
  const int limit = std::min(queueLimit, static_cast<int>(positions.size()));
  for (int j = 0; j < limit; ++j) {
    DiagramPosition& position = positions[static_cast<std::size_t>(j)];
    // With 4 per row, 10 cells, 6 lines, a gap of 30 and an offset of 7, slot 5 is second in the
    // second row: x = 330 + 7 = 337, y = 450 + 100 = 550.
    position.x = j % perRow * SheetPitchDots(font, diagramColumns) + font.diagramLeftOffset;
    position.y = j / perRow * (diagramLines * kPageLineDots + kSheetRowGapDots) + kSheetTopDots;
  }
}
