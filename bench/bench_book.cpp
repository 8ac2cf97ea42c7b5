// The book printer as a user runs it: `vemtrax print --printer book` on generated PGN exports of
// two sizes, to a PDF file, as the whole program started in a process of its own (one thread,
// so one core). Pages per second, and the peak memory, which must not grow with the input.
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "exports.h"
#include "whole_process.h"

namespace {

namespace fs = std::filesystem;
constexpr int kRepeats = 3;

struct Run {
  double seconds = 0;
  long peakKilobytes = 0;
  int pages = 0;
};

// The program in a process of its own, its summary line read from standard error. Exits on a
// failed run.
Run RunProgram(const std::vector<std::string>& arguments, const fs::path& home) {
  const fs::path summary = home / "summary.txt";
  const ProcessRun process = RunWholeProcess(arguments, home, summary.c_str());
  Run run;
  run.seconds = process.seconds;
  std::ifstream in(summary);
  const std::string text{std::istreambuf_iterator<char>(in), {}};
  if (!process.succeeded) {
    std::fprintf(stderr, "vemtrax print failed (status %d): %s\n", process.status, text.c_str());
    std::exit(1);
  }
  run.peakKilobytes = process.peakKilobytes;
  // The summary "123 pages, 45 diagrams, 0.61 s" ends the progress line's last state.
  const std::size_t lineStart = text.find_last_of("\r\n", text.size() - 2);
  run.pages = std::atoi(text.c_str() + (lineStart == std::string::npos ? 0 : lineStart + 1));
  return run;
}

}  // namespace

int main() {
  const fs::path dir = fs::temp_directory_path() / ("vemtrax-bench-book-" + std::to_string(::getpid()));
  fs::create_directories(dir / "config");
  std::printf("vemtrax print --printer book, PGN exports, text + diagrams in two columns, to a PDF file\n"
              "(the whole program, one thread; best of %d):\n",
              kRepeats);
  std::vector<Run> sized;
  for (const std::size_t bytes : {250'000u, 2'000'000u}) {
    const fs::path input = dir / "export.pgn";
    WriteExport(input, InputPgn, bytes);
    const double megabytes = static_cast<double>(fs::file_size(input)) / 1e6;
    Run best;
    best.seconds = 1e9;
    for (int r = 0; r < kRepeats; ++r) {
      const Run run = RunProgram({VEMTRAX_PROGRAM, "print", "--printer", "book", "--progress", "--columns", "2",
                                  input.string(), "-o", (dir / "book.pdf").string()},
                                 dir);
      if (run.seconds < best.seconds) best = run;
    }
    const double pdfMegabytes = static_cast<double>(fs::file_size(dir / "book.pdf")) / 1e6;
    std::printf("  %5.2f MB of PGN: %5d pages in %6.3f s = %6.0f pages/s, PDF %6.2f MB, peak memory %ld KB\n", megabytes,
                best.pages, best.seconds, best.pages / best.seconds, pdfMegabytes, best.peakKilobytes);
    sized.push_back(best);
  }
  // The start-up (fonts, hyphenation patterns) is the same for both sizes: the difference is
  // the pages alone.
  const Run& small = sized.front();
  const Run& large = sized.back();
  std::printf("  the pages alone: %.0f pages/s; peak memory %+.1f KB a page\n",
              (large.pages - small.pages) / (large.seconds - small.seconds),
              static_cast<double>(large.peakKilobytes - small.peakKilobytes) / (large.pages - small.pages));
  fs::remove_all(dir);
  return 0;
}
