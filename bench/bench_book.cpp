// The book printer as a user runs it: `vemtrax print --printer book` on generated PGN exports of
// two sizes, to a PDF file, as the whole program started in a process of its own (one thread,
// so one core). Pages per second, and the peak memory, which must not grow with the input.
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "exports.h"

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
  std::vector<char*> argv;
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  const std::string homeVariable = "HOME=" + home.string();
  const std::string configVariable = "XDG_CONFIG_HOME=" + (home / "config").string();
  std::vector<char*> environment{const_cast<char*>("PATH=/usr/bin:/bin"), const_cast<char*>(homeVariable.c_str()),
                                 const_cast<char*>(configVariable.c_str()), nullptr};
  const fs::path summary = home / "summary.txt";
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, summary.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  const auto start = std::chrono::steady_clock::now();
  pid_t child = -1;
  if (posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), environment.data()) != 0) {
    std::perror(argv[0]);
    std::exit(1);
  }
  posix_spawn_file_actions_destroy(&actions);
  int status = 0;
  rusage usage{};
  wait4(child, &status, 0, &usage);
  Run run;
  run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::ifstream in(summary);
  const std::string text{std::istreambuf_iterator<char>(in), {}};
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    std::fprintf(stderr, "vemtrax print failed (status %d): %s\n", status, text.c_str());
    std::exit(1);
  }
  run.peakKilobytes = usage.ru_maxrss;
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
