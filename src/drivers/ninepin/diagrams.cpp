#include "drivers/ninepin/diagrams.h"

#include <algorithm>

#include "drivers/ninepin/bands.h"
#include "drivers/ninepin/diagram_commands.h"
#include "drivers/ninepin/xfg_font.h"
#include "drivers/port.h"
#include "drivers/sheet_captions.h"
#include "platform/cp437.h"
#include "program.h"

void PrintDiagramHere9Pin(Program& program, int slot, DiagramOffset offset) {
  const ChessFont& font = program.chessFont;
  const DiagramQueue& queue = program.diagramQueue;
  SendString(program, ninepin::UnidirectionalOn);
  int budget = InTextFeed(program, ninepin::LineFeed);
  // A slot that holds no queued diagram would print a stale board: its room stays blank.
  if (font.glyphRows > 0 && slot >= 0 && slot < queue.count) {
    PassBuffers buffers;
    buffers.startColumn = offset.dots;
    buffers.Clear();
    const Diagram& diagram = queue.slots[static_cast<std::size_t>(slot)];
    SubRowState state{font.glyphRows, 0};
    const BandFeed feed{true, offset.chars, &budget};
    for (int band = 0; band < font.diagramBands; ++band) {
      buffers.AddBand(font, diagram, state);
      if (!EmitBand(program, buffers, feed)) return;
      state.Advance();
    }
  }
  if (program.abortFlag) return;
  if (budget > 0) SendFeed9(program, budget);
  SendString(program, ninepin::UnidirectionalOff);
}

void PrintDiagramSheet9Pin(Program& program) {
  const ChessFont& font = program.chessFont;
  DiagramQueue& queue = program.diagramQueue;
  if (queue.count == 0 || font.glyphRows == 0 || font.diagramsPerRow < 1) return;
  SendString(program, ninepin::UnidirectionalOn);
  const int gapChars = font.diagramGapDots / xfg::kDotsPerCell;
  const int count = std::min<int>(queue.count, kQueueCapacity);
  int first = 0;
  int last = std::min(font.diagramsPerRow, count) - 1;
  SendString(program, program.printerStrings.boldOff);
  PassBuffers buffers;
  buffers.startColumn = font.diagramLeftOffset;
  const BandFeed feed{};
  const int boardDots = font.diagramWidthDots;
  while (first <= last) {
    buffers.Clear();
    SubRowState state{font.glyphRows, 0};
    auto buildRow = [&](bool numbers) {
      for (int i = first; i <= last; ++i) {
        if (numbers) SendSheetNumber(program, i, last, gapChars);
        buffers.AddBand(font, queue.slots[static_cast<std::size_t>(i)], state);
        if (i < last) buffers.columnCounter += font.diagramGapDots;
      }
    };
    buildRow(true);
    SendString(program, ninepin::LineEnd);  // prints the line of numbers
    for (int band = 0; band < font.diagramBands; ++band) {
      if (band > 0) buildRow(false);
      if (!EmitBand(program, buffers, feed)) return;
      state.Advance();
    }
    SendCaptionLineDotMatrix(program, first, last, font.diagramLeftOffset + boardDots / 2.0, boardDots + font.diagramGapDots,
                             ninepin::CellDots, ninepin::CondensedCellDots);
    SendString(program, ninepin::LineEnd);
    first += font.diagramsPerRow;
    last = std::min(last + font.diagramsPerRow, count - 1);
  }
  SendString(program, "Diagrams of ");
  SendString(program, Utf8ToCp437(program.fileName));
  SendString(program, ninepin::UnidirectionalOff);
  SendByte(program, ninepin::FormFeed);
  if (program.abortFlag) return;
  queue.count = 0;
}
