// The dot-matrix diagrams: 1,000 diagrams printed inside the text and 1,000 on diagram sheets,
// on the 9-pin and the 24-pin printers, to a port that counts the bytes. Reports bytes and
// diagrams per second and the heap allocations made while printing (the goal: none).
#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "allocation_counter.h"
#include "drivers/dispatch.h"
#include "support/headless.h"

namespace {

constexpr int kDiagrams = 1000;

// A middle-game position: every kind of square code occurs.
void SetUpPosition(Diagram& diagram) {
  ClearDiagram(diagram);
  const int pieces[] = {Rook, Knight, Bishop, Queen, King, Bishop, Knight, Rook};
  for (int file = 0; file < 8; ++file) {
    SetSquare(diagram, file, 0, true, pieces[file]);
    SetSquare(diagram, file, 7, false, pieces[file]);
    if (file % 3 != 0) SetSquare(diagram, file, 1 + file % 3, true, Pawn);
    if (file % 2 != 0) SetSquare(diagram, file, 6 - file % 2, false, Pawn);
  }
}

struct Result {
  double seconds;
  std::uint64_t bytes;
  std::uint64_t allocations;
};

template <typename Print>
Result Measure(headless::Session& session, Print print) {
  print();  // the first call may set up what later ones reuse
  const std::uint64_t bytesBefore = session.counting.port.bytes;
  const std::uint64_t allocationsBefore = HeapAllocations();
  const auto start = std::chrono::steady_clock::now();
  for (int n = 0; n < kDiagrams; n += kQueueCapacity) print();
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  return {seconds, session.counting.port.bytes - bytesBefore, HeapAllocations() - allocationsBefore};
}

void Report(const char* printer, const char* output, const Result& r) {
  std::printf("%-9s %-16s %6.0f diagrams/s %7.1f MB/s %5.1f MB  %llu allocations\n", printer, output,
              kDiagrams / r.seconds, static_cast<double>(r.bytes) / 1e6 / r.seconds, static_cast<double>(r.bytes) / 1e6,
              static_cast<unsigned long long>(r.allocations));
}

void Run(const char* name, std::int8_t printerType, int rows) {
  headless::Session session;
  Program& program = *session.program;
  program.parameters.printerType = printerType;
  program.print.printText = true;
  program.print.printDiagrams = true;
  if (!headless::LoadDotFont(program, rows)) std::abort();
  InitPrinter(program);
  DiagramQueue& queue = program.diagramQueue;
  for (Diagram& diagram : queue.slots) SetUpPosition(diagram);

  const DriverOperations& operations = DriverFor(printerType);
  const Result inText = Measure(session, [&] {
    queue.count = kQueueCapacity;
    for (int slot = 0; slot < kQueueCapacity; ++slot) operations.printDiagramHere(program, slot, DiagramOffset{3, 5});
  });
  Report(name, "in the text", inText);

  program.print.printText = false;
  const Result sheets = Measure(session, [&] {
    queue.count = kQueueCapacity;
    operations.printQueuedDiagrams(program);
  });
  Report(name, "diagram sheets", sheets);
}

}  // namespace

int main() {
  Run("9-pin", NinePin, 3);
  Run("Epson LQ", EpsonLq, 3);
  Run("IBM AGM", IbmProprinter, 3);
  return 0;
}
