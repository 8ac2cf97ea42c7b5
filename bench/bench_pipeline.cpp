// The text pipeline at full speed: a large synthetic document of games (headings, notation with
// annotations, diagram placeholders) goes through the line formatter, page composition and page
// output to a port that discards the bytes. Reports lines and pages per second, the peak
// memory and the allocations made while printing (there should be none per line or page).
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "allocation_counter.h"
#include "drivers/dispatch.h"
#include "drivers/port.h"
#include "print/composition.h"
#include "print/formatter.h"
#include "print/layout.h"
#include "support/headless.h"

namespace {

// An in-text diagram costs a few bytes here; the drivers' own cost is measured elsewhere.
void DiagramHere(PrintRun& driver, int slot, DiagramOffset) { SendByte(driver, static_cast<std::uint8_t>(slot)); }
void PageDiagrams(PrintRun& driver) {
  for (int slot = 0; slot < driver.diagramQueue.count; ++slot) SendByte(driver, static_cast<std::uint8_t>(slot));
  driver.diagramQueue.count = 0;
}
constexpr DriverOperations kDiscardingDrivers{.printQueuedDiagrams = &PageDiagrams, .printDiagramHere = &DiagramHere};

struct Counts {
  std::uint64_t pages = 0, lines = 0;
};

void CountPage(Counts& counts, const PrintRun& driver, const LineBuffers& lines) {
  ++counts.pages;
  // A row of two columns counts each column part that holds text.
  for (int i = 0; i < driver.parameters.linesPerPage; ++i) {
    const PageLine& line = lines.pageLines[static_cast<std::size_t>(i)];
    if (line.kind == LineKind::Empty || line.kind == LineKind::Reserved) continue;
    const std::string_view text = line.text();
    const std::size_t split = std::min<std::size_t>(line.splitColumn - 1u, text.size());
    if (text.substr(0, split).find_first_not_of(' ') != std::string_view::npos) ++counts.lines;
    if (split + 1 < text.size()) ++counts.lines;
  }
}

constexpr const char* kMoves[] = {"1.e4",  "e5",   "2.Nf3", "Nc6",  "3.Bb5", "a6",    "4.Ba4", "Nf6",
                                  "5.O-O", "Be7",  "6.Re1", "b5",   "7.Bb3", "d6",    "8.c3",  "O-O",
                                  "9.h3",  "Nb8",  "10.d4", "Nbd7", "11.c4", "c6",    "12.cxb5", "axb5"};
constexpr int kMoveCount = sizeof kMoves / sizeof kMoves[0];
const char kCommentOpen[] = {static_cast<char>(control::CommentOpen), 0};
const char kCommentClose[] = {static_cast<char>(control::CommentClose), 0};

// One paragraph of a game: moves with an annotation in the middle; every tenth paragraph
// starts a game with its title and source, every seventh ends with a diagram.
void FeedParagraph(Program& program, FormatterSink& sink, int n) {
  if (n % 10 == 0) {
    sink.EndParagraph();
    sink.AddHeading("Kasparov,Garry - Karpov,Anatoly");
    sink.AddHeading("World Championship, Moscow 1985");
  }
  for (int i = 0; i < kMoveCount; ++i) {
    if (i == 9) {
      sink.AddText(kCommentOpen, false);
      sink.AddText("the main line, but 9...Na5 is also played", false);
      sink.AddText(kCommentClose, false);
    }
    sink.AddText(kMoves[(i + n) % kMoveCount], false);
  }
  sink.AddText("", true);
  if (n % 7 == 0) {
    DiagramQueue& queue = program.diagramQueue;
    ++queue.diagramNumber;
    if (queue.count < kQueueCapacity) {
      ++queue.count;
      sink.AddDiagramPlaceholder();
    }
  }
  sink.EndParagraph();
}

struct Result {
  double seconds = 0;
  Counts counts;
  std::uint64_t bytes = 0;
  std::uint64_t allocations = 0;  // after the first page
};

Result Run(int paragraphs, std::int8_t printer, bool twoColumns, bool inlineDiagrams) {
  headless::Session session;
  session.keys.answer = keys::Esc;
  Program& program = *session.program;
  program.lastKey() = keys::Enter;
  Parameters& p = program.parameters;
  p.printerType = printer;
  p.linesPerPage = 58;
  p.doubleColumns = twoColumns;
  p.headline = "Chess games";
  p.pageNumberPosition = PageNumberBottom;
  program.chessFont.glyphRows = 24;
  program.diagramLines = 13;
  program.diagramColumns = 20;
  program.print.printText = true;
  program.print.printDiagrams = true;
  program.print.pureText = false;
  program.print.inlineDiagrams = inlineDiagrams;
  program.print.leftColumnPass = true;
  program.print.drivers = &kDiscardingDrivers;
  Counts counts;
  program.print.pageObserver = [&counts](const PrintRun& driver, const LineBuffers& lines) { CountPage(counts, driver, lines); };
  ComputePrintLayout(program.parameters, program.print, program.chessFont, program.diagramColumns);
  ResetPrintPass(program);
  BeginPrinterRun(program);
  InitPrinter(program);
  FormatterSink sink(program, program.lines);

  // Warm up until the first page is out: the work strings get their room once.
  int n = 0;
  while (counts.pages == 0) FeedParagraph(program, sink, n++);
  const std::uint64_t allocationsBefore = HeapAllocations();
  const auto start = std::chrono::steady_clock::now();
  for (; n < paragraphs; ++n) FeedParagraph(program, sink, n);
  while (program.lines.pendingCount > 0) FormatPage(program, program.lines, true);
  const std::chrono::duration<double> seconds = std::chrono::steady_clock::now() - start;
  Result result{seconds.count(), counts, session.counting.port.bytes, HeapAllocations() - allocationsBefore};
  EndPrinterRun(program);
  return result;
}

void Report(const char* name, const Result& r) {
  std::printf("%-34s %8.0f lines/s %7.0f pages/s  (%llu pages, %llu lines, %.1f MB out, %.2f s, %llu allocations)\n",
              name, static_cast<double>(r.counts.lines) / r.seconds, static_cast<double>(r.counts.pages) / r.seconds,
              static_cast<unsigned long long>(r.counts.pages), static_cast<unsigned long long>(r.counts.lines),
              static_cast<double>(r.bytes) / (1 << 20), r.seconds, static_cast<unsigned long long>(r.allocations));
}

}  // namespace

int main() {
  constexpr int kParagraphs = 100000;
  std::printf("%d paragraphs with headings and diagrams, 58 lines a page, to a discarding port\n", kParagraphs);
  Report("9-pin, one column, inline diagrams", Run(kParagraphs, NinePin, false, true));
  Report("9-pin, two columns, inline diagrams", Run(kParagraphs, NinePin, true, true));
  Report("LaserJet, two columns, placed", Run(kParagraphs, LaserJet, true, false));
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  std::printf("peak memory: %ld KB\n", usage.ru_maxrss);
  return 0;
}
