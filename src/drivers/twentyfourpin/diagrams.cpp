#include "drivers/twentyfourpin/diagrams.h"

#include <algorithm>

#include "drivers/port.h"
#include "drivers/sheet_captions.h"
#include "drivers/twentyfourpin/band_line.h"
#include "drivers/twentyfourpin/diagram_commands.h"
#include "drivers/twentyfourpin/qfg_font.h"
#include "platform/cp437.h"
#include "program.h"

namespace {

void SendBandEnd(Program& program) {
  SendByte(program, twentyfourpin::CarriageReturn);
  SendFeed24(program, twentyfourpin::BandFeed);
}

}  // namespace

void PrintDiagramHere24Pin(Program& program, int slot, DiagramOffset offset) {
  const ChessFont& font = program.chessFont;
  const DiagramQueue& queue = program.diagramQueue;
  SendString(program, twentyfourpin::UnidirectionalOn);
  int budget = InTextFeed(program, twentyfourpin::LineFeed);
  // A slot that holds no queued diagram would print a stale board: its room stays blank.
  if (font.glyphRows > 0 && slot >= 0 && slot < queue.count) {
    const Diagram& diagram = queue.slots[static_cast<std::size_t>(slot)];
    BandLine line;
    SubRowState state{font.glyphRows, 0};
    for (int band = 0; band < font.diagramBands; ++band) {
      if (program.abortFlag) return;
      SendLineStart24Pin(program, offset);
      line.Build(font, diagram, state);
      SendString(program, line.View());
      if (band + 1 == font.diagramBands) {
        SendByte(program, twentyfourpin::CarriageReturn);
      } else {
        SendBandEnd(program);
        budget -= twentyfourpin::BandFeed;
      }
      state.Advance();
    }
  }
  if (program.abortFlag) return;
  if (budget > 0) SendFeed24(program, budget);
  SendString(program, twentyfourpin::UnidirectionalOff);
}

void PrintDiagramSheet24Pin(Program& program) {
  const ChessFont& font = program.chessFont;
  DiagramQueue& queue = program.diagramQueue;
  if (queue.count == 0 || font.glyphRows == 0 || font.diagramsPerRow < 1) return;
  SendString(program, twentyfourpin::UnidirectionalOn);
  const int gapChars = font.diagramGapDots / qfg::kDotsPerCell;
  const int count = std::min<int>(queue.count, kQueueCapacity);
  int first = 0;
  int last = std::min(font.diagramsPerRow, count) - 1;
  SendString(program, program.printerStrings.boldOff);
  BandLine line;
  const int boardDots = font.diagramWidthDots;
  while (first <= last) {
    for (int i = first; i <= last; ++i) SendSheetNumber(program, i, last, gapChars);
    SendString(program, twentyfourpin::LineEnd);
    if (program.abortFlag) return;
    SubRowState state{font.glyphRows, 0};
    for (int band = 0; band < font.diagramBands; ++band) {
      for (int i = first; i <= last; ++i) {
        if (program.abortFlag) return;
        line.Build(font, queue.slots[static_cast<std::size_t>(i)], state);
        SendString(program, line.View());
        if (i < last) SendString(program, font.diagramGapCommand);
      }
      if (band + 1 == font.diagramBands)
        SendString(program, twentyfourpin::LineEnd);
      else
        SendBandEnd(program);
      state.Advance();
    }
    // The bands end at the top of the line under the boards; the captions take it.
    if (SendCaptionLineDotMatrix(program, first, last, boardDots / 2.0, boardDots + font.diagramGapDots,
                                 twentyfourpin::CellDots, twentyfourpin::CondensedCellDots))
      SendString(program, twentyfourpin::LineEnd);
    first += font.diagramsPerRow;
    last = std::min(last + font.diagramsPerRow, count - 1);
  }
  SendString(program, twentyfourpin::LineEnd);
  SendString(program, "Diagrams of ");
  SendString(program, Utf8ToCp437(program.fileName));
  SendString(program, twentyfourpin::UnidirectionalOff);
  SendByte(program, twentyfourpin::FormFeed);
  if (program.abortFlag) return;
  queue.count = 0;
}
