#include "print/puzzle_run.h"

#include <string>

#include "drivers/dispatch.h"
#include "input/puzzle_reader.h"
#include "input/read_pass.h"
#include "input/reader.h"
#include "input/solution_spool.h"
#include "input/text_sink.h"
#include "print/composition.h"
#include "print/diagram_sheets.h"
#include "print/layout.h"
#include "print/print_dialog.h"

namespace {

// Each game's board goes into the queue with its caption; a full queue is a sheet.
void QueuePuzzle(PrintRun& run, const Puzzle& puzzle, SolutionSpool& solutions) {
  DiagramQueue& queue = run.diagramQueue;
  if (queue.count >= kQueueCapacity) return;  // a sheet that failed keeps its boards; the run ends
  queue.slots[queue.count] = puzzle.board;
  queue.captions[queue.count] = puzzle.whiteToMove ? Caption::WhiteToMove : Caption::BlackToMove;
  ++queue.count;
  ++queue.diagramNumber;
  ShowDiagramsField(run.console, queue.diagramNumber);
  solutions.Add(queue.diagramNumber, puzzle);
  PrintSheetIfDue(run, SheetMoment::DiagramQueued);
}

// The solutions are text of their own: no room and no numbers for diagrams.
void PrintSolutions(ReadPass& pass, TextSink& sink, SolutionSpool& solutions) {
  PrintRun& run = pass.run;
  PrintState& print = run.print;
  SetOutputKind(print, OutputKind::PureText);
  run.fonts.diagramLines = 0;
  // The counts of the games and boards read stay: the solutions read nothing.
  const std::uint32_t games = pass.reader.gamesRead, boards = pass.reader.diagramsRead;
  ResetPrintPass(pass);
  pass.reader.gamesRead = games;
  pass.reader.diagramsRead = boards;
  ComputePrintLayout(run.parameters, print, run.fonts.chessFont, run.fonts.diagramColumns);
  InitPrinter(run);
  sink.AddHeading("Solutions");
  solutions.ForEach([&](std::string_view heading, std::string_view moves) {
    if (run.abortFlag || print.pageRangeDone) return false;
    sink.EndParagraph();
    sink.AddHeading(heading);
    sink.AddText(moves, true);
    return true;
  });
  FormatRemainingPages(run, run.lines);
  SetOutputKind(print, OutputKind::Puzzles);
}

}  // namespace

void RunPuzzlePasses(ReadPass& pass, TextSink& sink) {
  PrintRun& run = pass.run;
  InitPrinter(run);
  SolutionSpool solutions;
  ReadPgnPuzzles(pass, [&](const Puzzle& puzzle) {
    ++pass.reader.diagramsRead;
    QueuePuzzle(run, puzzle, solutions);
  });
  PrintSheetIfDue(run, SheetMoment::InputEnd);
  if (run.abortFlag || solutions.empty()) return;
  PrintSolutions(pass, sink, solutions);
}
