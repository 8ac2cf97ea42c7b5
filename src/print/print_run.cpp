#include "print/print_run.h"

#include <algorithm>

#include "drivers/dispatch.h"
#include "input/reader.h"
#include "print/composition.h"
#include "print/formatter.h"
#include "program.h"
#include "ui/input_field.h"

namespace {

std::string Blanks(int n) { return std::string(static_cast<std::size_t>(std::max(n, 0)), ' '); }

int TextWidth(const Parameters& p) { return 80 - p.leftMargin - p.rightMargin; }

// One line aligned within the text width, for odd ([1]) and even ([0]) pages.
void AlignLine(const std::string& text, std::uint8_t alignment, bool padForPageNumber, int width,
               std::array<std::string, 2>& out) {
  if (text.empty()) {
    out = {std::string(), std::string()};
  } else {
    const int n = static_cast<int>(text.size());
    int oddBlanks = 0, evenBlanks = 0;
    if (alignment == AlignLeft) {
      evenBlanks = width - n;
    } else if (alignment == AlignCenter) {
      oddBlanks = evenBlanks = (width - n + 1) / 2;
    } else {
      oddBlanks = width - n;
    }
    out[1] = (Blanks(oddBlanks) + text).substr(0, static_cast<std::size_t>(std::max(width, 0)));
    out[0] = (Blanks(evenBlanks) + text).substr(0, static_cast<std::size_t>(std::max(width, 0)));
  }
  // Room for the page number at either end.
  if (padForPageNumber)
    for (std::string& s : out)
      if (static_cast<int>(s.size()) < width) s.append(static_cast<std::size_t>(width) - s.size(), ' ');
}

// The offset of an inline diagram on the dot-matrix printers: cells of dotsPerCell dots, the
// board 8 squares wide plus its frame.
DiagramOffset DotMatrixOffset(int columnWidth, int margin, int glyphColumns, int dotsPerCell, int frameDots) {
  const int f = (columnWidth * dotsPerCell - (8 * glyphColumns + frameDots) + 1) / 2 + margin * dotsPerCell;
  if (f <= 0) return DiagramOffset{};
  return DiagramOffset{static_cast<std::uint8_t>(f / dotsPerCell), static_cast<std::uint8_t>(f % dotsPerCell)};
}

// Pass state, reset before each pass.
void ResetPass(Program& program) {
  PrintState& print = program.print;
  LineBuffers& lines = program.lines;
  print.paragraph.clear();
  lines.pendingCount = 0;
  lines.linesPending = 0;
  lines.pageThreshold = static_cast<std::uint16_t>(program.parameters.linesPerPage + program.diagramLines);
  print.pageNumber = program.parameters.firstPageNumber;
  print.oddPage = !program.parameters.doubleSided || print.pageNumber % 2 == 1;
  print.leftColumnDone = false;
  print.nextLineBold = true;
  program.reader.inAnnotation = false;
}

void ReadInput(Program& program, TextSink& sink) {
  if (program.parameters.inputIsTxt)
    ReadTxtFile(program, sink);
  else
    ReadDocFile(program, sink);
}

// The rest of the pending lines, page by page, unless an error ended the pass.
void FlushPending(Program& program) {
  if (program.abortFlag) return;
  while (program.lines.pendingCount > 0 && !program.print.pageRangeDone && !program.abortFlag)
    FormatPage(program, true);
}

// Asks before a pass of one column; true to print it.
bool AskColumnPass(Program& program, const char* title, const char* question, int answerColumn, int width) {
  Console& console = program.console;
  console.OpenWindow(10, 3, width, 3, title, "Press [Enter] to continue");
  console.UseWindowColors();
  program.screen.WriteAt(5, 2, question);
  const bool yes = AskYesNo(program, answerColumn, 2);
  if (!yes) console.lastKey = keys::Esc;
  console.CloseWindow();
  return console.lastKey != keys::Esc;
}

}  // namespace

void ComputeAlignedLines(Program& program) {
  const Parameters& p = program.parameters;
  const int width = TextWidth(p);
  AlignLine(p.headline, p.headlineAlign, p.pageNumberPosition == PageNumberTop, width, program.print.headlineText);
  AlignLine(p.footline, p.footlineAlign, p.pageNumberPosition == PageNumberBottom, width, program.print.footlineText);
}

void ComputeColumnWidth(Program& program) {
  Parameters& p = program.parameters;
  PrintState& print = program.print;
  if (p.doubleColumns) {
    int x = 80 - p.leftMargin - p.rightMargin - p.columnDistance;
    if (x % 2 != 0) {
      p.columnDistance = static_cast<std::uint8_t>(p.columnDistance + 1);
      x -= 1;
    }
    print.columnWidth = static_cast<std::uint16_t>(std::max(x / 2, 1));
  } else {
    print.columnWidth = static_cast<std::uint16_t>(std::max(TextWidth(p), 1));
  }
  const int room = print.columnWidth - program.diagramColumns - 1;
  const int field = room / 2 + 3;
  print.numberField = static_cast<std::uint16_t>(room < 0 || field < 3 ? 3 : field);
}

void ComputeDiagramOffsets(Program& program, int oddMargin, int evenMargin) {
  PrintState& print = program.print;
  const int glyphColumns = program.chessFont.glyphColumns;
  const int margins[2] = {evenMargin, oddMargin};
  for (int parity = 0; parity < 2; ++parity) {
    const int m = margins[parity];
    switch (ClassOf(program.parameters.printerType)) {
      case PrinterClass::NinePin:
        print.diagramOffset[parity] = DotMatrixOffset(print.columnWidth, m, glyphColumns, 24, 17);
        break;
      case PrinterClass::TwentyFourPin:
        print.diagramOffset[parity] = DotMatrixOffset(print.columnWidth, m, glyphColumns, 18, 15);
        break;
      case PrinterClass::DeskJet:
      case PrinterClass::LaserJet:
      case PrinterClass::Canon:
        print.diagramX[parity] = print.columnWidth * 15 + m * 30 - (4 * glyphColumns + 14);
        break;
      case PrinterClass::None:
        break;
    }
  }
}

void RunPrint(Program& program) {
  Parameters& p = program.parameters;
  PrintState& print = program.print;
  DiagramQueue& queue = program.diagramQueue;
  const std::uint16_t savedDiagramLines = program.diagramLines;

  print.pageRangeDone = print.pageRangeOn && p.firstPageNumber > print.toPage;
  if (print.pageRangeDone) return;

  if (program.chessFont.glyphRows == 0 || print.pureText) {
    program.diagramLines = 0;
  } else {
    const int perPage = p.linesPerPage / (program.diagramLines + 3) * program.chessFont.diagramsPerRow;
    queue.queueLimit = static_cast<std::uint16_t>(std::min(perPage, kQueueCapacity));
    if (!(p.diagramNumbers && p.diagramNumberAlign == AlignCenter) && program.diagramLines > 0) --program.diagramLines;
  }

  queue.count = 0;
  queue.diagramNumber = 0;
  program.lineNumber = 0;
  if (p.leftMargin == 0 && p.rightMargin == 0) p.rightMargin = 1;
  ResetPass(program);
  program.abortFlag = false;

  print.inlineDiagrams = p.printerType < LaserJet && print.printText && print.printDiagrams &&
                         !(p.bothColumns && p.doubleColumns);
  ComputeAlignedLines(program);
  ComputeColumnWidth(program);
  ComputeDiagramOffsets(program, p.leftMargin, p.rightMargin - 1);
  print.indentText[1] = Blanks(p.leftMargin);
  print.indentText[0] = Blanks(p.rightMargin - 1);
  print.columnGapText = p.doubleColumns ? Blanks(std::min<int>(p.columnDistance, 16)) : std::string();

  PrinterPort& port = program.platform.ports.Port(p.printerPort);
  port.BeginRun();
  FormatterSink sink(program);

  if (print.inlineDiagrams) {
    bool printLeft = true;
    if (p.doubleColumns)
      printLeft = AskColumnPass(program, "Print left columns", "Do you wish to print left columns now? ", 44, 53);
    else
      program.console.lastKey = keys::Enter;
    if (printLeft) {
      print.leftColumnPass = true;
      InitPrinter(program);
      ReadInput(program, sink);
      FlushPending(program);
    }
    if (p.doubleColumns && !program.abortFlag &&
        AskColumnPass(program, "Print right columns", "Do you wish to print right columns now? ", 45, 54)) {
      InitPrinter(program);
      queue.count = 0;
      queue.diagramNumber = 0;
      ShowDiagramsField(program, 0);
      ResetPass(program);
      print.pageRangeDone = false;
      const int shift = print.columnWidth + p.columnDistance;
      print.indentText[1] = Blanks(p.leftMargin + shift);
      print.indentText[0] = Blanks(p.rightMargin - 1 + shift);
      ComputeDiagramOffsets(program, p.leftMargin + shift, p.rightMargin - 1 + shift);
      print.leftColumnPass = false;
      program.reader.input.Rewind();
      ReadInput(program, sink);
      FlushPending(program);
    }
  } else {
    program.console.lastKey = keys::Enter;
    InitPrinter(program);
    ReadInput(program, sink);
    FlushPending(program);
    if (!program.abortFlag && queue.count > 0 && !print.pageRangeDone) PrintQueuedDiagrams(program);
  }

  port.EndRun();
  program.diagramLines = savedDiagramLines;
}

bool RunPrintOnFile(Program& program, const std::string& path) {
  if (!program.reader.input.Open(path)) return false;
  RunPrint(program);
  program.reader.input.Close();
  return true;
}
