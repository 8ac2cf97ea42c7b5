#include "drivers/twentyfourpin/diagrams.h"

#include <algorithm>

#include "drivers/port.h"
#include "drivers/twentyfourpin/band_line.h"
#include "drivers/twentyfourpin/commands.h"
#include "drivers/twentyfourpin/qfg_font.h"
#include "platform/cp437.h"
#include "program.h"

namespace {

void SendBandEnd(Program& program) {
  SendByte(program, cmd24::CarriageReturn);
  SendFeed24(program, cmd24::BandFeed);
}

}  // namespace

void PrintDiagramHere24Pin(Program& program, int slot, DiagramOffset offset) {
  const ChessFont& font = program.chessFont;
  const DiagramQueue& queue = program.diagramQueue;
  SendString(program, cmd24::UnidirectionalOn);
  int budget = InTextFeed(program, cmd24::LineFeed);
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
        SendByte(program, cmd24::CarriageReturn);
      } else {
        SendBandEnd(program);
        budget -= cmd24::BandFeed;
      }
      state.Advance();
    }
  }
  if (program.abortFlag) return;
  if (budget > 0) SendFeed24(program, budget);
  SendString(program, cmd24::UnidirectionalOff);
}

void PrintDiagramSheet24Pin(Program& program) {
  const ChessFont& font = program.chessFont;
  DiagramQueue& queue = program.diagramQueue;
  if (queue.count == 0 || font.glyphRows == 0 || font.diagramsPerRow < 1) return;
  SendString(program, cmd24::UnidirectionalOn);
  const int gapChars = font.diagramGapDots / qfg::kDotsPerCell;
  const int count = std::min<int>(queue.count, kQueueCapacity);
  int first = 0;
  int last = std::min(font.diagramsPerRow, count) - 1;
  SendString(program, program.printerStrings.boldOff);
  BandLine line;
  while (first <= last) {
    for (int i = first; i <= last; ++i) SendSheetNumber(program, i, last, gapChars);
    SendString(program, cmd24::LineEnd);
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
        SendString(program, cmd24::LineEnd);
      else
        SendBandEnd(program);
      state.Advance();
    }
    first += font.diagramsPerRow;
    last = std::min(last + font.diagramsPerRow, count - 1);
  }
  SendString(program, cmd24::LineEnd);
  SendString(program, "Diagrams of ");
  SendString(program, Utf8ToCp437(program.fileName));
  SendString(program, cmd24::UnidirectionalOff);
  SendByte(program, cmd24::FormFeed);
  if (program.abortFlag) return;
  queue.count = 0;
}
