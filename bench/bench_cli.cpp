// `vemtrax print` on a generated 20 MB TXT export, "text + diagrams" on the 9-pin printer in two
// columns (two passes over the file) to /dev/null: once inside this process, and once as the
// whole program started as a user starts it, with its start-up, font loading and exit.
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "cli/batch_print.h"
#include "exports.h"
#include "whole_process.h"

namespace {

namespace fs = std::filesystem;
constexpr int kRepeats = 3;

double Seconds(std::chrono::steady_clock::time_point since) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

// The program as a separate process; its time and peak memory. Exits on a failed run.
double RunProgram(const std::vector<std::string>& arguments, const fs::path& home, long& peakKilobytes) {
  const ProcessRun run = RunWholeProcess(arguments, home);
  if (!run.succeeded) {
    std::fprintf(stderr, "vemtrax print failed (status %d)\n", run.status);
    std::exit(1);
  }
  peakKilobytes = run.peakKilobytes;
  return run.seconds;
}

}  // namespace

int main() {
  const fs::path dir = fs::temp_directory_path() / ("vemtrax-bench-cli-" + std::to_string(::getpid()));
  fs::create_directories(dir / "config");
  const fs::path input = dir / "export.txt";
  WriteExport(input, InputTxt, 20'000'000);
  const double megabytes = static_cast<double>(fs::file_size(input)) / 1e6;

  BatchOptions options;
  options.input = input.string();
  options.printerType = NinePin;
  options.destination = "/dev/null";
  HostPaths paths;
  paths.programPath = VEMTRAX_PROGRAM;  // the shipped fonts lie beside it
  paths.configDir = (dir / "config").string();
  paths.startDir = dir.string();

  double inProcess = 1e9;
  for (int r = 0; r < kRepeats; ++r) {
    const auto start = std::chrono::steady_clock::now();
    if (RunBatchPrint(options, paths, stderr, false) != 0) return 1;
    inProcess = std::min(inProcess, Seconds(start));
  }
  double wholeProcess = 1e9;
  long peak = 0;
  for (int r = 0; r < kRepeats; ++r)
    wholeProcess = std::min(wholeProcess, RunProgram({VEMTRAX_PROGRAM, "print", "--printer", "9pin", input.string(), "-o",
                                                      "/dev/null"},
                                                     dir, peak));
  std::printf("vemtrax print, %.1f MB TXT export, text + diagrams, 9-pin, two columns, to /dev/null (best of %d):\n"
              "  in process   %6.3f s = %6.1f MB/s of input\n"
              "  whole process %6.3f s = %6.1f MB/s of input, peak memory %ld KB\n",
              megabytes, kRepeats, inProcess, megabytes / inProcess, wholeProcess, megabytes / wholeProcess, peak);
  fs::remove_all(dir);
  return 0;
}
