#include "print/print_run.h"

#include <algorithm>

#include "drivers/dispatch.h"
#include "drivers/port.h"
#include "input/reader.h"
#include "print/composition.h"
#include "print/diagram_sheets.h"
#include "print/formatter.h"
#include "print/layout.h"
#include "print/print_stop.h"
#include "print/puzzle_run.h"
#include "program.h"
#include "ui/input_field.h"

namespace {

void ReadInput(Program& program, TextSink& sink) {
  switch (program.parameters.inputIsTxt) {
    case InputDoc: ReadDocFile(program, sink); break;
    case InputPgn: ReadPgnFile(program, sink); break;
    default: ReadTxtFile(program, sink); break;
  }
}

// Reads the file and prints its pages; after an error nothing more is printed.
void RunPass(Program& program, TextSink& sink) {
  InitPrinter(program);
  ReadInput(program, sink);
  if (program.abortFlag) return;
  FormatRemainingPages(program, program.lines);
}

// Asks before a pass of one column; true to print it. "No" counts as Esc.
bool AskColumnPass(Console& console, const char* title, const char* question, int answerColumn, int width) {
  console.OpenWindow(10, 3, width, 3, title, "Press [Enter] to continue");
  console.UseWindowColors();
  console.screen().WriteAt(5, 2, question);
  AskQuestion(console, answerColumn, 2);
  console.CloseWindow();
  return console.lastKey != keys::Esc;
}

// Room for the diagrams of the run: none without a chess font or in pure text; a number beside
// the diagram (not centred above it) takes the place of its first line. A diagram taller than
// the page still goes out, one to a sheet: with a limit of 0 the queue would never be printed
// and every diagram after the twentieth would be lost.
void SetDiagramRoom(Program& program) {
  const Parameters& p = program.parameters;
  if (program.chessFont.glyphRows == 0 || program.print.pureText) {
    program.diagramLines = 0;
    return;
  }
  const int perPage = p.linesPerPage / (program.diagramLines + 3) * program.chessFont.diagramsPerRow;
  program.diagramQueue.queueLimit = static_cast<std::uint16_t>(std::clamp(perPage, 1, kQueueCapacity));
  if (!(p.diagramNumbers && p.diagramNumberAlign == AlignCenter) && program.diagramLines > 0) --program.diagramLines;
}

void StartRun(Program& program) {
  Parameters& p = program.parameters;
  PrintState& print = program.print;
  SetDiagramRoom(program);
  program.diagramQueue.count = 0;
  program.diagramQueue.diagramNumber = 0;
  program.diagramQueue.captions.fill(Caption::None);
  program.lineNumber = 0;
  if (p.leftMargin == 0 && p.rightMargin == 0) p.rightMargin = 1;
  ResetPrintPass(program);
  program.abortFlag = false;
  print.stopped = false;
  print.leftColumnPass = true;  // a run before may have ended in its right columns
  program.reader.flawedGames = 0;
  program.chessFontDownloaded = false;
  print.inlineDiagrams = p.printerType < LaserJet && print.printText && print.printDiagrams &&
                         !(p.bothColumns && p.doubleColumns);
  ComputePrintLayout(p, print, program.chessFont, program.diagramColumns);
}

// The second pass of a two-column print with diagrams in the text: the same pages again, only
// their right columns, shifted right by a column and the gap.
void RunRightColumnPass(Program& program, TextSink& sink) {
  const Parameters& p = program.parameters;
  PrintState& print = program.print;
  program.diagramQueue.count = 0;
  program.diagramQueue.diagramNumber = 0;
  ShowDiagramsField(program.console, 0);
  ResetPrintPass(program);
  print.pageRangeDone = false;
  const int shift = print.columnWidth + p.columnDistance;
  const int oddMargin = p.leftMargin + shift;
  const int evenMargin = p.rightMargin - 1 + shift;
  print.indentText[1].assign(static_cast<std::size_t>(oddMargin), ' ');
  print.indentText[0].assign(static_cast<std::size_t>(evenMargin), ' ');
  ComputeDiagramPlaces(print, p.printerType, program.chessFont.glyphColumns, oddMargin, evenMargin);
  print.leftColumnPass = false;
  program.reader.input.Rewind();
  BeginSheetPass(program, SheetPass::OverLastPass);
  RunPass(program, sink);
}

}  // namespace

void RunPrint(Program& program) {
  const Parameters& p = program.parameters;
  PrintState& print = program.print;
  const std::uint16_t savedDiagramLines = program.diagramLines;

  print.pageRangeDone = print.pageRangeOn && p.firstPageNumber > print.toPage;
  if (print.pageRangeDone) return;
  StartRun(program);

  StopWatchDuringRun stopWatch(program);
  BeginPrinterRun(program);
  FormatterSink sink(program, program.lines);
  program.console.lastKey = keys::Enter;
  if (print.inlineDiagrams) {
    const bool left = !p.doubleColumns ||
                      AskColumnPass(program.console, "Print left columns", "Do you wish to print left columns now? ", 44, 53);
    if (left) {
      print.leftColumnPass = true;
      if (p.doubleColumns) BeginSheetPass(program, SheetPass::KeptForNextPass);
      RunPass(program, sink);
    }
    if (p.doubleColumns && !program.abortFlag &&
        AskColumnPass(program.console, "Print right columns", "Do you wish to print right columns now? ", 45, 54))
      RunRightColumnPass(program, sink);
  } else if (print.puzzles) {
    RunPuzzlePasses(program, sink);
  } else {
    RunPass(program, sink);
    PrintSheetIfDue(program, SheetMoment::InputEnd);
  }
  EndPrinterRun(program);
  stopWatch.DropTypedKeys();
  program.diagramLines = savedDiagramLines;
}

bool RunPrintOnFile(Program& program, const std::string& path) {
  if (!program.reader.input.Open(path)) return false;
  RunPrint(program);
  program.reader.input.Close();
  return true;
}
