#include "print/puzzle_run.h"

#include <string>

#include "drivers/dispatch.h"
#include "input/puzzle_reader.h"
#include "input/reader.h"
#include "input/text_sink.h"
#include "print/composition.h"
#include "print/diagram_sheets.h"
#include "print/layout.h"
#include "print/print_dialog.h"
#include "print/solution_spool.h"
#include "program.h"

namespace {

std::string SolutionText(const Puzzle& puzzle) {
  if (puzzle.solution.empty()) return "(no solution given)";
  return puzzle.solutionCut ? puzzle.solution + " ..." : puzzle.solution;
}

// Each game's board goes into the queue with its caption; a full queue is a sheet.
void QueuePuzzle(Program& program, const Puzzle& puzzle, SolutionSpool& solutions) {
  DiagramQueue& queue = program.diagramQueue;
  if (queue.count >= kQueueCapacity) return;  // a sheet that failed keeps its boards; the run ends
  queue.slots[queue.count] = puzzle.board;
  queue.captions[queue.count] = puzzle.whiteToMove ? Caption::WhiteToMove : Caption::BlackToMove;
  ++queue.count;
  ++queue.diagramNumber;
  ShowDiagramsField(program.console, queue.diagramNumber);
  std::string heading = std::to_string(queue.diagramNumber) + ".";  // "12. Rinck, 1917"
  if (!puzzle.title.empty()) heading += " " + puzzle.title;
  solutions.Add(heading, SolutionText(puzzle));
  PrintSheetIfDue(program, SheetMoment::DiagramQueued);
}

// The solutions are text of their own: no room and no numbers for diagrams.
void PrintSolutions(Program& program, TextSink& sink, SolutionSpool& solutions) {
  PrintState& print = program.print;
  SetOutputKind(print, OutputKind::PureText);
  program.diagramLines = 0;
  ResetPrintPass(program);
  ComputePrintLayout(program.parameters, print, program.chessFont, program.diagramColumns);
  InitPrinter(program);
  sink.AddHeading("Solutions");
  solutions.ForEach([&](std::string_view heading, std::string_view moves) {
    if (program.abortFlag || print.pageRangeDone) return false;
    sink.EndParagraph();
    sink.AddHeading(heading);
    sink.AddText(moves, true);
    return true;
  });
  FormatRemainingPages(program, program.lines);
  SetOutputKind(print, OutputKind::Puzzles);
}

}  // namespace

void RunPuzzlePasses(Program& program, TextSink& sink) {
  InitPrinter(program);
  SolutionSpool solutions;
  ReadPgnPuzzles(program, [&](const Puzzle& puzzle) { QueuePuzzle(program, puzzle, solutions); });
  PrintSheetIfDue(program, SheetMoment::InputEnd);
  if (program.abortFlag || solutions.empty()) return;
  PrintSolutions(program, sink, solutions);
}
