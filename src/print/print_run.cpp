#include "print/print_run.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "drivers/dispatch.h"
#include "drivers/port.h"
#include "input/reader.h"
#include "print/book_print.h"
#include "print/composition.h"
#include "print/diagram_sheets.h"
#include "print/formatter.h"
#include "print/layout.h"
#include "print/page_output.h"
#include "print/page_spool.h"
#include "print/print_stop.h"
#include "print/puzzle_run.h"
#include "program.h"
#include "records/printer_family.h"
#include "ui/input_field.h"

namespace {

void ReadInput(ReadPass& pass, TextSink& sink) {
  switch (pass.run.parameters.inputIsTxt) {
    case InputDoc: ReadDocFile(pass, sink); break;
    case InputPgn: ReadPgnFile(pass, sink); break;
    default: ReadTxtFile(pass, sink); break;
  }
}

// Reads the file and prints its pages; after an error nothing more is printed.
void RunPass(ReadPass& pass, TextSink& sink) {
  PrintRun& run = pass.run;
  InitPrinter(run);
  ReadInput(pass, sink);
  if (run.abortFlag) return;
  FormatRemainingPages(run, run.lines);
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
void SetDiagramRoom(PrintRun& run) {
  const Parameters& p = run.parameters;
  LoadedFonts& fonts = run.fonts;
  if (fonts.chessFont.glyphRows == 0 || run.print.pureText) {
    fonts.diagramLines = 0;
    return;
  }
  const int perPage = p.linesPerPage / (fonts.diagramLines + 3) * fonts.chessFont.diagramsPerRow;
  run.diagramQueue.queueLimit = static_cast<std::uint16_t>(std::clamp(perPage, 1, kQueueCapacity));
  if (!(p.diagramNumbers && p.diagramNumberAlign == AlignCenter) && fonts.diagramLines > 0) --fonts.diagramLines;
}

void StartRun(ReadPass& pass) {
  PrintRun& run = pass.run;
  const Parameters& p = run.parameters;
  PrintState& print = run.print;
  SetDiagramRoom(run);
  run.diagramQueue.count = 0;
  run.diagramQueue.diagramNumber = 0;
  run.diagramQueue.captions.fill(Caption::None);
  pass.lineNumber = 0;
  ResetPrintPass(pass);
  run.abortFlag = false;
  run.cancelled = false;
  print.pagesPrinted = 0;
  print.leftColumnPass = true;  // a run before may have ended in its right columns
  pass.reader.flawedGames = 0;
  run.chessFontDownloaded = false;
  print.inlineDiagrams = FamilyOf(p.printerType).printsDiagramsInText && print.printText && print.printDiagrams &&
                         !(p.bothColumns && p.doubleColumns);
  ComputePrintLayout(p, print, run.fonts.chessFont, run.fonts.diagramColumns);
}

// Where the reader of the left pass stood (when a kept page went out, or at its end), put back:
// the screen tells what was being read, how far into the file, and how many diagrams by then.
void PutProgressBack(ReadPass& pass, const ReadingProgress& progress) {
  pass.reader.input.SkipTo(progress.inputOffset);
  pass.reader.gamesRead = progress.gamesRead;
  pass.reader.diagramsRead = progress.diagramsRead;
  ShowReadingFields(pass.run.console, progress.fields);
  ShowDiagramsField(pass.run.console, pass.run.diagramQueue.diagramNumber);
}

// What a left-column pass leaves at its end, put back once the right columns have been
// printed from its kept pages: what the run and the screen report of the file, and where the
// input and the page numbers stand, as after reading the file again.
struct PassEnd {
  explicit PassEnd(const ReadPass& pass)
      : queue(pass.run.diagramQueue),
        progress{pass.reader.input.Offset(), pass.reader.gamesRead, pass.reader.diagramsRead, {}},
        pageNumber(pass.run.print.pageNumber),
        oddPage(pass.run.print.oddPage),
        pageRangeDone(pass.run.print.pageRangeDone) {
    TakeShownReadingFields(pass.run.console, progress.fields);
  }
  void PutBack(ReadPass& pass) const {
    pass.run.diagramQueue = queue;
    PutProgressBack(pass, progress);
    pass.run.print.pageNumber = pageNumber;
    pass.run.print.oddPage = oddPage;
    pass.run.print.pageRangeDone = pageRangeDone;
  }

  DiagramQueue queue;
  ReadingProgress progress;
  std::uint32_t pageNumber;
  bool oddPage, pageRangeDone;
};

// The pages the left-column pass printed, kept for the right-column pass.
struct LeftPass {
  LeftPass(const ReaderState& reader, OpenedFile file) : pages(reader, std::move(file)) {}
  PageSpool pages;
  std::optional<PassEnd> end;  // once the pass is over
};

// Prints the pages kept again, each with the reading's progress of its moment.
void ReplayPages(ReadPass& pass, LeftPass& left) {
  PrintRun& run = pass.run;
  InitPrinter(run);
  ReadingProgress progress;
  int highestSlot = 0;
  while (!run.abortFlag && left.pages.Next(run, run.lines, highestSlot, progress)) {
    PutProgressBack(pass, progress);
    if (run.print.pageObserver) run.print.pageObserver(run, run.lines);
    PrintPageInline(run, run.lines, highestSlot);
  }
  if (run.abortFlag) return;
  // Pages that cannot be read back leave the rest of the right columns out: that ends the run
  // as an input cut while it is read does.
  if (!left.pages.Whole()) {
    ReportReadingError(pass, error_code::UnexpectedEnd);
    return;
  }
  left.end->PutBack(pass);
}

// The second pass of a two-column print with diagrams in the text: the same pages again, only
// their right columns, shifted right by a column and the gap. They are the pages the left pass
// kept; where it kept none (it was not printed, or the spool could not be written), the file is
// read and composed again.
void RunRightColumnPass(ReadPass& pass, TextSink& sink, LeftPass* left) {
  PrintRun& run = pass.run;
  const Parameters& p = run.parameters;
  PrintState& print = run.print;
  run.diagramQueue.count = 0;
  run.diagramQueue.diagramNumber = 0;
  ShowDiagramsField(run.console, 0);
  ResetPrintPass(pass);
  print.pageRangeDone = false;
  const int shift = print.columnWidth + p.columnDistance;
  const int oddMargin = p.leftMargin + shift;
  const int evenMargin = p.rightMargin - 1 + shift;
  print.indentText[1].assign(static_cast<std::size_t>(oddMargin), ' ');
  print.indentText[0].assign(static_cast<std::size_t>(evenMargin), ' ');
  ComputeDiagramPlaces(print, p.printerType, run.fonts.chessFont.glyphColumns, oddMargin, evenMargin);
  print.leftColumnPass = false;
  BeginSheetPass(run, SheetPass::OverLastPass);
  if (left && left->end && left->pages.StartReplay()) {
    ReplayPages(pass, *left);
    return;
  }
  pass.reader.input.Rewind();
  RunPass(pass, sink);
}

}  // namespace

void RunPrint(Program& program) {
  Parameters& p = program.parameters;
  PrintRun& run = program;
  PrintState& print = run.print;
  if (FamilyOf(p.printerType).typesetsPdf) {
    // Its fonts, its patterns: what the book needs of the system is told with the reason.
    const BookRunResult result = RunBookOnPort(program, MenuBookSettings(program.fileName), kPaperA4, program.bookTools);
    print.pagesPrinted = static_cast<std::uint32_t>(result.pages);  // for the menu's "Printed" line
    if (!result.problem.empty()) ShowError(program, error_code::BookCannotStart, {}, {"PDF book", result.problem});
    return;
  }
  const std::uint16_t savedDiagramLines = program.diagramLines;

  print.pageRangeDone = print.pageRangeOn && p.firstPageNumber > print.toPage;
  if (print.pageRangeDone) return;
  AdjustSettingsForRun(p);
  StartRun(program);

  StopWatchDuringRun stopWatch(run);
  BeginPrinterRun(run);
  FormatterSink sink(run, run.lines);
  run.console.lastKey = keys::Enter;
  if (print.inlineDiagrams) {
    const bool left = !p.doubleColumns ||
                      AskColumnPass(run.console, "Print left columns", "Do you wish to print left columns now? ", 44, 53);
    std::optional<LeftPass> leftPass;
    if (left) {
      print.leftColumnPass = true;
      if (p.doubleColumns) {
        BeginSheetPass(run, SheetPass::KeptForNextPass);
        OpenedFile spoolFile = print.openPageSpoolFile ? print.openPageSpoolFile() : OpenTemporaryFile();
        print.pageSpool = &leftPass.emplace(program.reader, std::move(spoolFile)).pages;
      }
      RunPass(program, sink);
      print.pageSpool = nullptr;
      if (leftPass) leftPass->end.emplace(program);
    }
    if (p.doubleColumns && !run.abortFlag &&
        AskColumnPass(run.console, "Print right columns", "Do you wish to print right columns now? ", 45, 54))
      RunRightColumnPass(program, sink, leftPass ? &*leftPass : nullptr);
  } else if (print.puzzles) {
    RunPuzzlePasses(program, sink);
  } else {
    RunPass(program, sink);
    PrintSheetIfDue(run, SheetMoment::InputEnd);
  }
  EndPrinterRun(run);
  stopWatch.DropTypedKeys();
  program.diagramLines = savedDiagramLines;
}

bool RunPrintOnFile(Program& program, const std::string& path) {
  if (!program.reader.input.Open(path)) return false;
  RunPrint(program);
  program.reader.input.Close();
  return true;
}
