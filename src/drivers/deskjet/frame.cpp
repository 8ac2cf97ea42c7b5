/*
 * Builds the rows of a diagram's frame and sends its top and bottom edges. The row's kind picks
 * the fixed end bytes, FrameRowBytes puts them around a filling as wide as the board, and
 * FrameEdgeCommands repeats the rows in edge order between raster start and end. The two senders
 * take the width from the chessmen font, so its glyphColumns must be set first.
 */
#include "drivers/deskjet/frame.h"

#include <array>
#include <utility>

#include "drivers/command_block.h"
#include "drivers/deskjet/raster.h"
#include "drivers/port.h"
#include "drivers/print_run.h"

namespace {

// The fixed bytes at either end of each row; the W bytes over the board lie between them.
struct RowPattern {
  // The board starts at dot 14, so its first two dots are the low bits of left[1], and the middle
  // bytes run two dots past its right side.
  std::array<std::uint8_t, 2> left;
  std::uint8_t board;
  std::array<std::uint8_t, 2> right;
};

RowPattern PatternOf(FrameRow row) {
  switch (row) {
    case FrameRow::OuterBar: return {{255, 255}, 255, {255, 240}};
    case FrameRow::OuterSides: return {{248, 0}, 0, {1, 240}};
    case FrameRow::InnerBar: return {{248, 63}, 255, {193, 240}};
    case FrameRow::InnerSides: return {{248, 48}, 0, {193, 240}};
  }
  return {};
}

// Each edge's rows, as (pattern, times).
using Rows = std::array<std::pair<FrameRow, int>, 4>;
constexpr Rows kTopRows = {{{FrameRow::OuterBar, 5}, {FrameRow::OuterSides, 5}, {FrameRow::InnerBar, 2}, {FrameRow::InnerSides, 2}}};
constexpr Rows kBottomRows = {{{FrameRow::InnerSides, 2}, {FrameRow::InnerBar, 2}, {FrameRow::OuterSides, 5}, {FrameRow::OuterBar, 5}}};

}  // namespace

// Eight squares of W dots are 8W bits, hence W filling bytes: a width of 40 gives 2 + 40 + 2 = 44.
// A width of zero or less leaves just the four end bytes.
std::vector<std::uint8_t> FrameRowBytes(FrameRow row, int squareWidth) {
  const RowPattern pattern = PatternOf(row);
  std::vector<std::uint8_t> bytes(pattern.left.begin(), pattern.left.end());
  bytes.insert(bytes.end(), static_cast<std::size_t>(squareWidth > 0 ? squareWidth : 0), pattern.board);
  bytes.insert(bytes.end(), pattern.right.begin(), pattern.right.end());
  return bytes;
}

std::string FrameEdgeCommands(bool top, int squareWidth) {
  CommandText out;
  out << deskjet::RasterStart;
  for (const auto& [row, times] : top ? kTopRows : kBottomRows) {
    const std::vector<std::uint8_t> bytes = FrameRowBytes(row, squareWidth);
    for (int i = 0; i < times; ++i) AddRasterRow(out, bytes);
  }
  out << deskjet::RasterEnd;
  return out.text();
}

void FrameTopDeskJet(PrintRun& driver) {
  SendString(driver, driver.deskJetBoards.FrameEdge(true, driver.fonts.chessFont.glyphColumns));
}

void FrameBottomDeskJet(PrintRun& driver) {
  SendString(driver, driver.deskJetBoards.FrameEdge(false, driver.fonts.chessFont.glyphColumns));
}
