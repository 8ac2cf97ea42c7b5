/*
 * Draws queued chess diagrams on a 9-pin printer, either one inside the text or rows of them on a
 * sheet. Both paths table each board from the font's pass columns, build a band in the pass
 * buffers, put its three passes and only then advance the sub-row state. Head movement is
 * unidirectional while the bands print. On a sheet, each row is a line of numbers, its bands and a
 * caption line.
 */
#include "drivers/ninepin/diagrams.h"

#include <algorithm>
#include <vector>

#include "drivers/ninepin/bands.h"
#include "drivers/ninepin/diagram_commands.h"
#include "drivers/ninepin/xfg_font.h"
#include "drivers/port.h"
#include "drivers/sheet_captions.h"
#include "platform/cp437.h"
#include "platform/file_names.h"
#include "drivers/print_run.h"

// The whole diagram goes to the port as one block (or a few): a cancel drops the rest of it.
void PrintDiagramHere9Pin(PrintRun& driver, int slot, DiagramOffset offset) {
  const ChessFont& font = driver.fonts.chessFont;
  const DiagramQueue& queue = driver.diagramQueue;
  PortBlock block(driver);
  block.Put(ninepin::UnidirectionalOn);
  int budget = InTextFeed(driver, ninepin::LineFeed);
  // A slot that holds no queued diagram would print a stale board: its room stays blank.
  if (font.glyphRows > 0 && slot >= 0 && slot < queue.count) {
    PassBuffers buffers;
    buffers.startColumn = offset.dots;
    buffers.Clear();
    const TabledDiagram diagram = TabledForPasses(font, queue.slots[static_cast<std::size_t>(slot)]);
    SubRowState state{font.glyphRows, 0};
    // Each band takes its feeds out of the same budget, through this pointer.
    const BandFeed feed{true, offset.chars, &budget};
    for (int band = 0; band < font.diagramBands; ++band) {
      buffers.AddBand(font, diagram, state);
      PutBand(block, buffers, feed);
      state.Advance();
    }
  }
  // Feeds what the bands left over, or the whole budget when nothing was drawn, so the text goes
  // on at the same height either way.
  if (budget > 0) PutFeed(block, ninepin::Feed, budget);
  block.Put(ninepin::UnidirectionalOff);
}

void PrintDiagramSheet9Pin(PrintRun& driver) {
  const ChessFont& font = driver.fonts.chessFont;
  DiagramQueue& queue = driver.diagramQueue;
  // Leaves before the first byte is sent, so the printer is not left in unidirectional mode.
  if (queue.count == 0 || font.glyphRows == 0 || font.diagramsPerRow < 1) return;
  SendString(driver, ninepin::UnidirectionalOn);
  const int gapChars = font.diagramGapDots / xfg::kDotsPerCell;
  const int count = std::min<int>(queue.count, kQueueCapacity);
  int first = 0;
  // Both ends are inclusive. Five diagrams at two a row give 0..1, 2..3 and 4..4; then first is 6,
  // last stays 4 and the loop ends.
  int last = std::min(font.diagramsPerRow, count) - 1;
  SendString(driver, driver.printerStrings.boldOff);
  PassBuffers buffers;
  buffers.startColumn = font.diagramLeftOffset;
  const BandFeed feed{};
  const int boardDots = font.diagramWidthDots;
  while (first <= last) {
    buffers.Clear();
    {
      // The inner scope makes the block hand over its bytes before the abort test and before the
      // captions, which bypass it.
      PortBlock block(driver);
      std::vector<TabledDiagram> diagrams;
      diagrams.reserve(static_cast<std::size_t>(last - first + 1));
      for (int i = first; i <= last; ++i) diagrams.push_back(TabledForPasses(font, queue.slots[static_cast<std::size_t>(i)]));
      SubRowState state{font.glyphRows, 0};
      // The row's first band also puts the numbers and blanks the gaps between the boards,
      // which stay blank: no later band writes there.
      auto buildRow = [&](bool firstBand) {
        for (int i = first; i <= last; ++i) {
          if (firstBand) PutSheetNumber(block, driver, i, last, gapChars);
          buffers.AddBand(font, diagrams[static_cast<std::size_t>(i - first)], state);
          if (i < last && firstBand) buffers.AddBlankColumns(font.diagramGapDots);
          // Steps over the gap, whose blanks are still in the buffers from the first band.
          if (i < last && !firstBand) buffers.columnCounter += font.diagramGapDots;
        }
      };
      buildRow(true);
      // The numbers went straight into the block while band 0 only filled the buffers, so this
      // line precedes the graphics.
      block.Put(ninepin::LineEnd);  // prints the line of numbers
      for (int band = 0; band < font.diagramBands; ++band) {
        if (band > 0) buildRow(false);
        PutBand(block, buffers, feed);
        // The row's boards share one state, so it moves on once a band, not once a board.
        state.Advance();
      }
    }
    if (driver.abortFlag) return;
    SendCaptionLineDotMatrix(driver, first, last, font.diagramLeftOffset + boardDots / 2.0, boardDots + font.diagramGapDots,
                             xfg::kDotsPerCell, ninepin::CondensedCellDots);
    SendString(driver, ninepin::LineEnd);
    first += font.diagramsPerRow;
    last = std::min(last + font.diagramsPerRow, count - 1);
  }
  EndDiagramSheet(driver, Utf8ToCp437(BaseName(driver.fileName)), ninepin::UnidirectionalOff);
}
