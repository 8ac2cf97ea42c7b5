/*
 * Prints the puzzles of a PGN file in two passes: the boards first, as diagram sheets, then their
 * solutions as text. While the games are read, each board enters the diagram queue and its
 * solution is kept in a list; a full queue is printed at once, the rest after reading. The run is
 * then switched to pure text and the list is sent through the sink.
 */
#include "print/puzzle_run.h"

#include <string>
#include <vector>

#include "drivers/dispatch.h"
#include "input/puzzle_reader.h"
#include "input/reader.h"
#include "input/text_sink.h"
#include "print/composition.h"
#include "print/layout.h"
#include "print/print_dialog.h"
#include "program.h"

namespace {

struct Solution {
  std::string heading;  // "12. Rinck, 1917"
  std::string moves;
};

std::string SolutionText(const Puzzle& puzzle) {
  if (puzzle.solution.empty()) return "(no solution given)";
  return puzzle.solutionCut ? puzzle.solution + " ..." : puzzle.solution;
}

// Each game's board goes into the queue with its caption; a full queue is a sheet.
void QueuePuzzle(Program& program, const Puzzle& puzzle, std::vector<Solution>& solutions) {
  DiagramQueue& queue = program.diagramQueue;
  if (queue.count >= kQueueCapacity) return;  // a sheet that failed keeps its boards; the run ends
  queue.slots[queue.count] = puzzle.board;
  queue.captions[queue.count] = puzzle.whiteToMove ? Caption::WhiteToMove : Caption::BlackToMove;
  ++queue.count;
  // Numbers the puzzles through the whole run, not within a sheet; raised before the heading is
  // made, so the first one is "1.".
  ++queue.diagramNumber;
  ShowDiagramsField(program.console, queue.diagramNumber);
  std::string heading = std::to_string(queue.diagramNumber) + ".";
  if (!puzzle.title.empty()) heading += " " + puzzle.title;
  solutions.push_back({std::move(heading), SolutionText(puzzle)});
  if (queue.count >= queue.queueLimit) PrintQueuedDiagrams(program);
}

// The solutions are text of their own: no room and no numbers for diagrams.
void PrintSolutions(Program& program, TextSink& sink, const std::vector<Solution>& solutions) {
  PrintState& print = program.print;
  // The flags must be set before the layout below is computed from them.
  SetOutputKind(print, OutputKind::PureText);
  // RunPrint puts the saved value back when the run ends.
  program.diagramLines = 0;
  ResetPrintPass(program);
  ComputePrintLayout(program.parameters, print, program.chessFont, program.diagramColumns);
  InitPrinter(program);
  sink.AddHeading("Solutions");
  for (const Solution& solution : solutions) {
    if (program.abortFlag || print.pageRangeDone) break;
    sink.EndParagraph();
    sink.AddHeading(solution.heading);
    sink.AddText(solution.moves, true);
  }
  FormatRemainingPages(program, program.lines);
  SetOutputKind(print, OutputKind::Puzzles);
}

}  // namespace

void RunPuzzlePasses(Program& program, TextSink& sink) {
  InitPrinter(program);
  std::vector<Solution> solutions;
  ReadPgnPuzzles(program, [&](const Puzzle& puzzle) { QueuePuzzle(program, puzzle, solutions); });
  if (program.abortFlag) return;
  // Prints the last, partly filled sheet: with a limit of 6, 14 puzzles leave 2 for this call.
  if (program.diagramQueue.count > 0) PrintQueuedDiagrams(program);
  if (program.abortFlag || solutions.empty()) return;
  PrintSolutions(program, sink, solutions);
}
