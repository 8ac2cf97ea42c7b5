/*
 * Draws chess diagrams in bands of 24 dot rows, either one board inside the text or the whole
 * queue in rows on a sheet. Each board is tabled once against the font's line columns, then a
 * SubRowState steps down the bands while PutBandLine draws them. The font must be decoded first:
 * without glyph rows the text gets blank room and the sheet is not printed.
 */
#include "drivers/twentyfourpin/diagrams.h"

#include <algorithm>
#include <vector>

#include "drivers/port.h"
#include "drivers/sheet_captions.h"
#include "drivers/twentyfourpin/band_line.h"
#include "drivers/twentyfourpin/diagram_commands.h"
#include "drivers/twentyfourpin/qfg_font.h"
#include "platform/cp437.h"
#include "platform/file_names.h"
#include "drivers/print_run.h"

namespace {

// A bare carriage return and a feed of exactly 24 dots make the next band join this one; a text
// line's feed of 30 would leave a white stripe.
void PutBandEnd(PortBlock& block) {
  block.Put(twentyfourpin::CarriageReturn);
  PutFeed(block, twentyfourpin::Feed, twentyfourpin::BandFeed);
}

}  // namespace

// The whole diagram goes to the port as one block (or a few): a cancel drops the rest of it.
void PrintDiagramHere24Pin(PrintRun& driver, int slot, DiagramOffset offset) {
  const ChessFont& font = driver.fonts.chessFont;
  const DiagramQueue& queue = driver.diagramQueue;
  PortBlock block(driver);
  block.Put(twentyfourpin::UnidirectionalOn);
  // The feed still owed for the diagram's lines. From 300 dots, eleven bands would take ten feeds
  // of 24 and leave 60 for the end; an undrawn slot feeds all 300.
  int budget = InTextFeed(driver, twentyfourpin::LineFeed);
  // A slot that holds no queued diagram would print a stale board: its room stays blank.
  if (font.glyphRows > 0 && slot >= 0 && slot < queue.count) {
    const TabledDiagram diagram = TabledForLines(font, queue.slots[static_cast<std::size_t>(slot)]);
    SubRowState state{font.glyphRows, 0};
    for (int band = 0; band < font.diagramBands; ++band) {
      PutLineStart24Pin(block, driver.parameters.printerType, offset);
      PutBandLine(block, font, diagram, state);
      if (band + 1 == font.diagramBands) {
        block.Put(twentyfourpin::CarriageReturn);
      } else {
        PutBandEnd(block);
        budget -= twentyfourpin::BandFeed;
      }
      state.Advance();
    }
  }
  if (budget > 0) PutFeed(block, twentyfourpin::Feed, budget);
  block.Put(twentyfourpin::UnidirectionalOff);
}

void PrintDiagramSheet24Pin(PrintRun& driver) {
  const ChessFont& font = driver.fonts.chessFont;
  DiagramQueue& queue = driver.diagramQueue;
  // With no boards per row the loop below would not run, yet EndDiagramSheet would still empty the
  // queue.
  if (queue.count == 0 || font.glyphRows == 0 || font.diagramsPerRow < 1) return;
  SendString(driver, twentyfourpin::UnidirectionalOn);
  const int gapChars = font.diagramGapDots / qfg::kDotsPerCell;
  const int count = std::min<int>(queue.count, kQueueCapacity);
  int first = 0;
  int last = std::min(font.diagramsPerRow, count) - 1;
  SendString(driver, driver.printerStrings.boldOff);
  const int boardDots = font.diagramWidthDots;
  while (first <= last) {
    {
      PortBlock block(driver);
      std::vector<TabledDiagram> diagrams;
      diagrams.reserve(static_cast<std::size_t>(last - first + 1));
      for (int i = first; i <= last; ++i) {
        PutSheetNumber(block, driver, i, last, gapChars);
        diagrams.push_back(TabledForLines(font, queue.slots[static_cast<std::size_t>(i)]));
      }
      block.Put(twentyfourpin::LineEnd);
      SubRowState state{font.glyphRows, 0};
      // The boards of a row share each print pass, so one state serves them all and advances only
      // after the last board's band.
      for (int band = 0; band < font.diagramBands; ++band) {
        for (int i = first; i <= last; ++i) {
          PutBandLine(block, font, diagrams[static_cast<std::size_t>(i - first)], state);
          if (i < last) block.Put(font.diagramGapCommand);
        }
        if (band + 1 == font.diagramBands)
          block.Put(twentyfourpin::LineEnd);
        else
          PutBandEnd(block);
        state.Advance();
      }
    }
    if (driver.abortFlag) return;
    // The bands end at the top of the line under the boards; the captions take it.
    if (SendCaptionLineDotMatrix(driver, first, last, boardDots / 2.0, boardDots + font.diagramGapDots,
                                 qfg::kDotsPerCell, twentyfourpin::CondensedCellDots))
      SendString(driver, twentyfourpin::LineEnd);
    // Seven boards at three a row go as slots 0 to 2, 3 to 5 and 6 alone; then first is 9, last
    // stays 6 and the loop ends.
    first += font.diagramsPerRow;
    last = std::min(last + font.diagramsPerRow, count - 1);
  }
  SendString(driver, twentyfourpin::LineEnd);
  EndDiagramSheet(driver, Utf8ToCp437(BaseName(driver.fileName)), twentyfourpin::UnidirectionalOff);
}
