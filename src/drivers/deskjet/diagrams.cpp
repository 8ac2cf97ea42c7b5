/*
 * Prints queued chess diagrams in two ways: one slot at the text cursor, or the whole queue as a
 * sheet of numbered and captioned boards. Both send the frame's top, the board rows from rank 7
 * down to 0 in bands, then the frame's bottom, and both have the raster follow the font before any
 * band. On a sheet, boards side by side are interleaved band by band, so the cursor works down the
 * page once per row of boards. The abort flag is looked at between these steps, and a cancel
 * returns without the closing commands.
 */
#include "drivers/deskjet/diagrams.h"

#include <algorithm>
#include <string>
#include <vector>

#include "drivers/command_block.h"
#include "drivers/deskjet/board_row.h"
#include "drivers/deskjet/frame.h"
#include "drivers/deskjet/raster.h"
#include "drivers/dot_bands.h"
#include "drivers/laserjet/commands.h"
#include "drivers/port.h"
#include "drivers/roman8.h"
#include "drivers/sheet_captions.h"
#include "fonts/laser_font.h"
#include "platform/file_names.h"
#include "drivers/print_run.h"

namespace {

// The signed number moves relative to the cursor, and the lower-case y leaves the escape sequence
// open for the column that follows.
constexpr std::string_view kUpToFrameTop = "\x1B*p-28y";  // then the column: ESC "*p-28y" x "X"
constexpr int kFrameInset = kBoardFrameDots / 2;       // frame edge to board, and frame rows
constexpr int kNumberAboveFrame = 30;                   // a sheet number's baseline over the frame
constexpr int kNumberDigitDots = 15;                    // half a character cell

// The captions of a row of boards, before the boards: the cursor goes back to absolute places.
void SendCaptionsDeskJet(PrintRun& driver, int first, int last) {
  const DiagramQueue& queue = driver.diagramQueue;
  const FontRecord& font = driver.fonts.glyphs.chessFont;
  for (int s = first; s <= last; ++s) {
    const std::string_view caption = CaptionText(queue.captions[static_cast<std::size_t>(s)]);
    if (caption.empty()) continue;
    // The last lengths handed over are half the frame's width, its full height, and the widths of
    // a normal and a narrow character cell.
    const CaptionPlace place =
        PageCaptionPlace(driver, driver.print.diagramPositions[static_cast<std::size_t>(s)], 4 * font.maxWidth + kFrameInset,
                         8 * font.ascent + kBoardFrameDots, pcl::kTextCellDots, pcl::kNarrowCellDots);
    SendCursorY(driver, place.y);
    SendCursorX(driver, place.x);
    if (place.narrow) SendString(driver, pcl::kNarrowPitch);
    SendString(driver, caption);
    // Ends the narrow pitch with the same string the sheet opens with, so that the next caption
    // starts from the usual text setting.
    if (place.narrow) SendString(driver, driver.printerStrings.boldOff);
  }
}

}  // namespace

void PrintDiagramHereDeskJet(PrintRun& driver, int slot, std::int32_t x) {
  const DiagramQueue& queue = driver.diagramQueue;
  // A slot that holds no queued diagram has nothing to print.
  if (queue.count == 0 || slot < 0 || slot >= queue.count) return;
  x = std::max(x, std::int32_t{0});
  const Diagram& diagram = queue.slots[static_cast<std::size_t>(slot)];
  deskjet::BoardRaster& raster = driver.deskJetBoards;
  const int squareWidth = driver.fonts.chessFont.glyphColumns;
  {
    // Sent before the board rows, which go out in blocks of their own: bytes still held here would
    // reach the printer after them.
    CommandBlock out(driver);
    out << kUpToFrameTop << x << 'X' << raster.FrameEdge(true, squareWidth);
    out.Send();
  }
  const FontRecord& font = driver.fonts.glyphs.chessFont;
  raster.Follow(driver.fonts.glyphs);
  for (int rank = 7; rank >= 0; --rank) {
    if (driver.abortFlag) return;
    PrintBoardRowBands(driver, NoteBoardRow(font, GlyphsOfBoardRow(diagram, rank), x, x + kFrameInset + 8 * font.maxWidth),
                       rank == 7);
  }
  if (driver.abortFlag) return;
  CommandBlock out(driver);
  // The last band's right strip has left the cursor just under the board, so only the column is
  // set before the bottom edge.
  out << raster.CursorX(x) << raster.FrameEdge(false, squareWidth) << static_cast<char>(deskjet::CarriageReturn);
  // Below the room of diagramLines text lines, and of the number line beside the board
  // whenever the print run took that line off diagramLines.
  AddMoveDown(out, InTextFeed(driver, kPageLineDots) - 8 * font.cellHeight);
  out.Send();
}

void PrintDiagramSheetDeskJet(PrintRun& driver) {
  DiagramQueue& queue = driver.diagramQueue;
  const FontRecord& font = driver.fonts.glyphs.chessFont;
  const ChessFont& geometry = driver.fonts.chessFont;
  const int count = std::min<int>(queue.count, kQueueCapacity);
  if (count == 0) return;
  // At least 1, since a step of 0 would keep the loop over the rows of boards from ever ending.
  const int perRow = std::max(geometry.diagramsPerRow, 1);
  SendString(driver, driver.printerStrings.boldOff);
  // diagramNumber is the number of the last queued diagram: 12 with six in the queue numbers them
  // 7 .. 12.
  const int firstNumber = queue.diagramNumber + 1 - queue.count;
  const auto position = [&](int s) { return driver.print.diagramPositions[static_cast<std::size_t>(s)]; };
  for (int first = 0; first < count; first += perRow) {
    // The last row may be shorter: six diagrams at four per row give the slots 0 .. 3 and 4 .. 5.
    // The first slot's y serves for the whole row.
    const int last = std::min(first + perRow, count) - 1;
    const std::int32_t rowY = position(first).y;
    // The numbers, centred over the frames.
    SendCursorY(driver, rowY - kNumberAboveFrame);
    for (int s = first; s <= last; ++s) {
      const std::string number = std::to_string(firstNumber + s);
      // The frame's middle less half the text's width: with x 100, maxWidth 60 and the number 12
      // that is 100 + 240 + 14 - 30 = 324.
      SendCursorX(driver, position(s).x + 4 * font.maxWidth + kFrameInset - kNumberDigitDots * static_cast<int>(number.size()));
      SendString(driver, number);
    }
    SendCaptionsDeskJet(driver, first, last);
    // Side by side: each diagram's part of a band starts at the row where the band begins.
    std::vector<BoardRowRaster> rows(static_cast<std::size_t>(last - first + 1));
    const auto noteRows = [&](int rank) {
      for (int s = first; s <= last; ++s) {
        const std::int32_t x = position(s).x;
        rows[static_cast<std::size_t>(s - first)] = NoteBoardRow(
            driver.fonts.glyphs.chessFont, GlyphsOfBoardRow(queue.slots[static_cast<std::size_t>(s)], rank), x, x + kFrameInset + 8 * geometry.glyphColumns);
      }
    };
    // Sends one edge for each board of the row. An edge leaves the cursor 14 rows lower, so it
    // goes back up before the next board; after the last one it stays below, where the board rows
    // or the closing feed go on. False means cancelled.
    const auto frameEdge = [&](void (*edge)(PrintRun&)) {
      for (int s = first; s <= last; ++s) {
        SendCursorX(driver, position(s).x);
        edge(driver);
        if (driver.abortFlag) return false;
        if (s < last) SendMoveUp(driver, kFrameInset);
      }
      return true;
    };
    // The numbers and captions have moved the cursor, so the row's y is set anew; from here down
    // to the bottom edge all vertical moves are relative.
    SendCursorY(driver, rowY);
    driver.deskJetBoards.Follow(driver.fonts.glyphs);
    noteRows(7);
    if (!frameEdge(&FrameTopDeskJet)) return;
    for (int rank = 7; rank >= 0; --rank) {
      if (rank < 7) noteRows(rank);
      for (const Band band : driver.deskJetBoards.Bands(rank == 7)) {
        for (std::size_t k = 0; k < rows.size(); ++k) {
          // Every board but the last returns to the band's top. With three boards and a band of 48
          // rows the cursor goes down and up twice, then stays 48 rows lower for the next band.
          PrintBandDeskJet(driver, rows[k], band, k + 1 < rows.size());
          if (driver.abortFlag) return;
        }
      }
    }
    if (!frameEdge(&FrameBottomDeskJet)) return;
    SendMoveDown(driver, driver.fonts.diagramLines * kPageLineDots + 2 - 8 * font.cellHeight);
    SendString(driver, deskjet::LineEnd);
  }
  SendString(driver, deskjet::LineEnd);
  EndDiagramSheet(driver, NameInRoman8(BaseName(driver.fileName)), "\r");
}
