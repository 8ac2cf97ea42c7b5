// The whole way from reading to the printer, in the program's own library: a generated export of
// each form printed as "pure text" on the 9-pin printer, and the TXT export as "text + diagrams"
// on the 9-pin printer, the LaserJet and the Epson LQ, into /dev/null through the host's file port. Reports
// the input rate and the peak memory. Run on 1 MB and then 10 MB: the peak must not grow with the
// size of the file, nor the heap allocations of a run (those of its start).
#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <string_view>

#include "allocation_counter.h"
#include "exports.h"
#include "fonts/chess_font.h"
#include "fonts/laser_font.h"
#include "fonts/glyph_store.h"
#include "fonts/packed_font.h"
#include "fonts/symbol_font.h"
#include "print/print_run.h"
#include "support/headless.h"

namespace {

constexpr const char* kShippedFonts = VEMTRAX_SHIPPED_FONTS;

struct Case {
  const char* name;
  std::uint8_t form;
  std::int8_t printerType;
  bool diagrams;  // "text + diagrams", else "pure text"
};

constexpr Case kCases[] = {
    {"txt", InputTxt, NinePin, false},      {"doc", InputDoc, NinePin, false},
    {"pgn", InputPgn, NinePin, false},      {"txt-diagrams-9pin", InputTxt, NinePin, true},
    {"txt-diagrams-laserjet", InputTxt, LaserJet, true},   {"txt-diagrams-epson", InputTxt, EpsonLq, true},
};

std::string MakeExport(const std::filesystem::path& dir, std::uint8_t form, std::size_t bytes) {
  const char* name = form == InputTxt ? "export.txt" : form == InputDoc ? "export.doc" : "games.pgn";
  const std::filesystem::path path = dir / name;
  WriteExport(path, form, bytes);
  return path.string();
}

// The chess font that "Load chess font" would leave: for the 9-pin printer 4 x 36 dots a
// square (the largest shipped), for the 24-pin printers 3 x 24, for the page printers the
// shipped fonts.
void LoadFonts(Program& program) {
  if (program.parameters.printerType == NinePin || program.parameters.printerType == EpsonLq) {
    headless::LoadDotFont(program, program.parameters.printerType == NinePin ? 4 : 3);
    return;
  }
  const std::filesystem::path fonts(kShippedFonts);
  LoadPackedFont(program, program, "", kSymbolFontSlot, (fonts / kSymbolFontName).string());
  LoadLaserChessFontFile(program, program, "", (fonts / "BOOK48.DFG").string());
  SetDiagramSize(program);
}

long PeakKilobytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

// Each run prints the file once; the best of `repeats` counts.
void PrintCase(const Case& c, const std::string& input, int repeats, const std::string& printed = "/dev/null") {
  double best = 1e9;
  std::uint64_t allocations = 0;
  for (int r = 0; r < repeats; ++r) {
    headless::Session session(printed);
    Program& program = *session.program;
    program.parameters.inputIsTxt = c.form;
    program.parameters.printerType = c.printerType;
    if (c.diagrams) LoadFonts(program);
    program.print.printText = true;
    program.print.printDiagrams = c.diagrams;
    program.print.pureText = !c.diagrams;
    const std::uint64_t allocationsBefore = HeapAllocations();
    const auto start = std::chrono::steady_clock::now();
    if (!RunPrintOnFile(program, input)) {
      std::fprintf(stderr, "cannot open %s\n", input.c_str());
      std::exit(1);
    }
    best = std::min(best, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    allocations = HeapAllocations() - allocationsBefore;
  }
  const double megabytes = static_cast<double>(std::filesystem::file_size(input)) / 1e6;
  std::printf("%-22s %5.1f MB: %7.1f MB/s of input (best of %d), peak memory %ld KB, %llu allocations\n", c.name,
              megabytes, megabytes / best, repeats, PeakKilobytes(), static_cast<unsigned long long>(allocations));
}

}  // namespace

// Arguments: a case's name and a size in MB, to print it once (for a profiler: the print run is
// RunPrintOnFile), and optionally the file to print into; or "--export", a case's name, a size
// in MB and a file, to write that case's export there; without, every case on 1 MB and then on
// 10 MB.
int main(int argc, char** argv) {
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("vemtrax-bench-print-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  if (argc == 5 && std::string_view(argv[1]) == "--export") {
    // Only writes the export of a form: for timing the program itself on it.
    for (const Case& c : kCases)
      if (std::strcmp(argv[2], c.name) == 0) {
        const std::string made = MakeExport(dir, c.form, static_cast<std::size_t>(std::atof(argv[3]) * 1e6));
        std::filesystem::rename(made, argv[4]);
      }
  } else if (argc > 2) {
    for (const Case& c : kCases)
      if (std::strcmp(argv[1], c.name) == 0)
        PrintCase(c, MakeExport(dir, c.form, static_cast<std::size_t>(std::atof(argv[2]) * 1e6)), 1,
                  argc > 3 ? argv[3] : "/dev/null");
  } else {
    for (const std::size_t size : {1'000'000, 10'000'000})
      for (const Case& c : kCases) PrintCase(c, MakeExport(dir, c.form, size), 3);
  }
  std::filesystem::remove_all(dir);
  return 0;
}
