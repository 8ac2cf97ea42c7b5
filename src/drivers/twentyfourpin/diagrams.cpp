#include "drivers/twentyfourpin/diagrams.h"

#include <algorithm>

#include "drivers/port.h"
#include "drivers/sheet_captions.h"
#include "drivers/twentyfourpin/band_line.h"
#include "drivers/twentyfourpin/diagram_commands.h"
#include "drivers/twentyfourpin/qfg_font.h"
#include "platform/cp437.h"
#include "platform/file_names.h"
#include "drivers/print_run.h"

namespace {

void SendBandEnd(PrintRun& driver) {
  SendByte(driver, twentyfourpin::CarriageReturn);
  SendFeed(driver, twentyfourpin::Feed, twentyfourpin::BandFeed);
}

}  // namespace

void PrintDiagramHere24Pin(PrintRun& driver, int slot, DiagramOffset offset) {
  const ChessFont& font = driver.fonts.chessFont;
  const DiagramQueue& queue = driver.diagramQueue;
  SendString(driver, twentyfourpin::UnidirectionalOn);
  int budget = InTextFeed(driver, twentyfourpin::LineFeed);
  // A slot that holds no queued diagram would print a stale board: its room stays blank.
  if (font.glyphRows > 0 && slot >= 0 && slot < queue.count) {
    const Diagram& diagram = queue.slots[static_cast<std::size_t>(slot)];
    BandLine line;
    SubRowState state{font.glyphRows, 0};
    for (int band = 0; band < font.diagramBands; ++band) {
      if (driver.abortFlag) return;
      SendLineStart24Pin(driver, offset);
      line.Build(font, diagram, state);
      SendString(driver, line.View());
      if (band + 1 == font.diagramBands) {
        SendByte(driver, twentyfourpin::CarriageReturn);
      } else {
        SendBandEnd(driver);
        budget -= twentyfourpin::BandFeed;
      }
      state.Advance();
    }
  }
  if (driver.abortFlag) return;
  if (budget > 0) SendFeed(driver, twentyfourpin::Feed, budget);
  SendString(driver, twentyfourpin::UnidirectionalOff);
}

void PrintDiagramSheet24Pin(PrintRun& driver) {
  const ChessFont& font = driver.fonts.chessFont;
  DiagramQueue& queue = driver.diagramQueue;
  if (queue.count == 0 || font.glyphRows == 0 || font.diagramsPerRow < 1) return;
  SendString(driver, twentyfourpin::UnidirectionalOn);
  const int gapChars = font.diagramGapDots / qfg::kDotsPerCell;
  const int count = std::min<int>(queue.count, kQueueCapacity);
  int first = 0;
  int last = std::min(font.diagramsPerRow, count) - 1;
  SendString(driver, driver.printerStrings.boldOff);
  BandLine line;
  const int boardDots = font.diagramWidthDots;
  while (first <= last) {
    for (int i = first; i <= last; ++i) SendSheetNumber(driver, i, last, gapChars);
    SendString(driver, twentyfourpin::LineEnd);
    if (driver.abortFlag) return;
    SubRowState state{font.glyphRows, 0};
    for (int band = 0; band < font.diagramBands; ++band) {
      for (int i = first; i <= last; ++i) {
        if (driver.abortFlag) return;
        line.Build(font, queue.slots[static_cast<std::size_t>(i)], state);
        SendString(driver, line.View());
        if (i < last) SendString(driver, font.diagramGapCommand);
      }
      if (band + 1 == font.diagramBands)
        SendString(driver, twentyfourpin::LineEnd);
      else
        SendBandEnd(driver);
      state.Advance();
    }
    // The bands end at the top of the line under the boards; the captions take it.
    if (SendCaptionLineDotMatrix(driver, first, last, boardDots / 2.0, boardDots + font.diagramGapDots,
                                 qfg::kDotsPerCell, twentyfourpin::CondensedCellDots))
      SendString(driver, twentyfourpin::LineEnd);
    first += font.diagramsPerRow;
    last = std::min(last + font.diagramsPerRow, count - 1);
  }
  SendString(driver, twentyfourpin::LineEnd);
  EndDiagramSheet(driver, Utf8ToCp437(BaseName(driver.fileName)), twentyfourpin::UnidirectionalOff);
}
