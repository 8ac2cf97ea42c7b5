// The whole program, `vemtrax print FILE -o /dev/null`, on the generated exports of bench/exports.h
// and on the dense ones of bench/dense_exports.h, for the work a user prints most: pure text of
// each form, the dot-matrix printers' two columns, the page printers and the DeskJet with
// diagrams, and the peak memory of puzzles at three sizes. The median of the runs counts.
//
// Environment: VEMTRAX_BENCH_MB (the size of each export, 22), VEMTRAX_BENCH_RUNS (7),
// VEMTRAX_BENCH_ROWS (only the rows whose name holds this text), VEMTRAX_BENCH_CALLGRIND=1 (instead
// of timing, instructions a MB of input under callgrind: the difference between a 1 MB and a
// 3 MB run, so that the start-up does not count), VEMTRAX_BENCH_PROGRAM (another build's program,
// its fonts beside it, to compare with).
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "dense_exports.h"
#include "exports.h"
#include "whole_process.h"

namespace {

namespace fs = std::filesystem;

struct Row {
  const char* name;
  const char* printer;
  const char* output;
  const char* columns;  // nullptr: the saved default, two
  const char* font;     // the chess font beside the program, named so that builds compare alike
};

constexpr Row kRows[] = {
    {"pure text", "9pin", "pure", "1", "BOOK27.XFG"},
    {"9-pin two columns", "9pin", "text+diagrams", "2", "BOOK27.XFG"},
    {"Epson LQ two columns", "epson-lq", "text+diagrams", "2", "BOOK24.QFG"},
    {"Canon", "canon", "text+diagrams", nullptr, "BOOK40.DFG"},
    {"LaserJet", "laserjet", "text+diagrams", nullptr, "BOOK40.DFG"},
    {"DeskJet", "deskjet", "text+diagrams", nullptr, "BOOK40.DFG"},
};

constexpr std::uint8_t kForms[] = {InputTxt, InputDoc, InputPgn};
const char* FormName(std::uint8_t form) { return form == InputTxt ? "txt" : form == InputDoc ? "doc" : "pgn"; }

double EnvNumber(const char* name, double fallback) {
  const char* value = std::getenv(name);
  return value && *value ? std::atof(value) : fallback;
}

struct Run {
  double seconds;
  long peakKilobytes;
};

// The program as a separate process, as a user starts it. Exits on a failed run.
Run RunProgram(const std::vector<std::string>& arguments, const fs::path& home) {
  const ProcessRun run = RunWholeProcess(arguments, home, "/dev/null");
  if (!run.succeeded) {
    std::fprintf(stderr, "%s failed (status %d)\n", arguments.front().c_str(), run.status);
    std::exit(1);
  }
  return {run.seconds, run.peakKilobytes};
}

std::vector<std::string> PrintCommand(const Row& row, const fs::path& input) {
  const char* other = std::getenv("VEMTRAX_BENCH_PROGRAM");
  const fs::path program = other && *other ? other : VEMTRAX_PROGRAM;
  std::vector<std::string> command{program.string(), "print", "--printer", row.printer, "--output", row.output,
                                   "--font", (program.parent_path() / row.font).string()};
  if (row.columns) command.insert(command.end(), {"--columns", row.columns});
  command.insert(command.end(), {input.string(), "-o", "/dev/null"});
  return command;
}

// The median of `runs` runs: its MB/s of input and the largest peak memory seen.
Run Median(const std::vector<std::string>& command, const fs::path& home, int runs) {
  std::vector<double> seconds;
  long peak = 0;
  for (int r = 0; r < runs; ++r) {
    const Run run = RunProgram(command, home);
    seconds.push_back(run.seconds);
    peak = std::max(peak, run.peakKilobytes);
  }
  std::sort(seconds.begin(), seconds.end());
  return {seconds[seconds.size() / 2], peak};
}

// The instructions callgrind counts for the whole program.
double Instructions(std::vector<std::string> command, const fs::path& dir) {
  const fs::path out = dir / "callgrind.out";
  command.insert(command.begin(), {"valgrind", "--tool=callgrind", "--dump-instr=no", "--callgrind-out-file=" + out.string()});
  RunProgram(command, dir);
  std::ifstream file(out);
  for (std::string line; std::getline(file, line);)
    if (line.rfind("summary:", 0) == 0 || line.rfind("totals:", 0) == 0) return std::atof(line.c_str() + line.find(':') + 1);
  std::fprintf(stderr, "no totals in %s\n", out.c_str());
  std::exit(1);
}

// Diagram lines of a TXT or DOC export, diagram marks of a PGN file.
double DiagramsPerMegabyte(const fs::path& path, std::uint8_t form) {
  std::ifstream file(path, std::ios::binary);
  long diagrams = 0;
  for (std::string line; std::getline(file, line);) {
    if (form == InputPgn) {
      for (std::size_t at = line.find("[#]"); at != std::string::npos; at = line.find("[#]", at + 3)) ++diagrams;
    } else if (line.rfind("(w", 0) == 0 || line.rfind("^d(", 0) == 0 || line.rfind("^D(", 0) == 0) {
      ++diagrams;
    }
  }
  return static_cast<double>(diagrams) / (static_cast<double>(fs::file_size(path)) / 1e6);
}

struct Exports {
  std::map<std::string, fs::path> paths;  // "old txt", "dense pgn", ...
};

fs::path Make(const fs::path& dir, const std::string& kind, std::uint8_t form, double megabytes) {
  const fs::path path = dir / (kind + "-" + std::to_string(static_cast<int>(megabytes * 10)) + "." + FormName(form));
  if (!fs::exists(path)) {
    const auto bytes = static_cast<std::size_t>(megabytes * 1e6);
    if (kind == "old") WriteExport(path, form, bytes);
    else WriteDenseExport(path, form, bytes, kind == "puzzles");
  }
  return path;
}

bool Wanted(const std::string& name) {
  const char* only = std::getenv("VEMTRAX_BENCH_ROWS");
  return !only || !*only || name.find(only) != std::string::npos;
}

}  // namespace

int main() {
  const fs::path dir = fs::temp_directory_path() / ("vemtrax-bench-table-" + std::to_string(::getpid()));
  fs::create_directories(dir / "config");
  const double megabytes = EnvNumber("VEMTRAX_BENCH_MB", 22);
  const int runs = static_cast<int>(EnvNumber("VEMTRAX_BENCH_RUNS", 7));
  const bool callgrind = EnvNumber("VEMTRAX_BENCH_CALLGRIND", 0) != 0;

  std::printf("Diagrams a MB: ");
  for (const std::uint8_t form : kForms)
    for (const std::string kind : {"old", "dense"})
      std::printf("%s %s %.0f  ", kind.c_str(), FormName(form), DiagramsPerMegabyte(Make(dir, kind, form, 1), form));
  std::printf("\n");

  if (callgrind) {
    std::printf("Instructions a MB of input (callgrind, 3 MB run less 1 MB run, halved):\n");
  } else {
    std::printf("vemtrax print FILE -o /dev/null, whole process, %.0f MB exports, median of %d, MB/s of input:\n",
                megabytes, runs);
  }
  std::printf("%-22s %-5s %12s %12s\n", "work", "form", "old exports", "dense");
  for (const Row& row : kRows) {
    for (const std::uint8_t form : kForms) {
      const std::string label = std::string(row.name) + " " + FormName(form);
      if (!Wanted(label)) continue;
      double figures[2];
      for (int k = 0; k < 2; ++k) {
        const std::string kind = k == 0 ? "old" : "dense";
        if (callgrind) {
          const double small = Instructions(PrintCommand(row, Make(dir, kind, form, 1)), dir);
          const double large = Instructions(PrintCommand(row, Make(dir, kind, form, 3)), dir);
          figures[k] = (large - small) / 2;
        } else {
          const fs::path input = Make(dir, kind, form, megabytes);
          figures[k] = static_cast<double>(fs::file_size(input)) / 1e6 / Median(PrintCommand(row, input), dir, runs).seconds;
        }
      }
      if (callgrind) std::printf("%-22s %-5s %12.3g %12.3g\n", row.name, FormName(form), figures[0], figures[1]);
      else std::printf("%-22s %-5s %12.1f %12.1f\n", row.name, FormName(form), figures[0], figures[1]);
      std::fflush(stdout);
    }
  }

  if (Wanted("puzzles")) {
    const Row puzzles{"puzzles", "9pin", "puzzles", nullptr, "BOOK27.XFG"};
    if (callgrind) {
      const double small = Instructions(PrintCommand(puzzles, Make(dir, "puzzles", InputPgn, 1)), dir);
      const double large = Instructions(PrintCommand(puzzles, Make(dir, "puzzles", InputPgn, 3)), dir);
      std::printf("%-22s %-5s %12s %12.3g\n", "puzzles", "pgn", "", (large - small) / 2);
      fs::remove_all(dir);
      return 0;
    }
    std::printf("puzzles (dense FEN PGN), 9-pin, peak memory:");
    for (const double size : {5.7, 22.0, 88.0}) {
      const fs::path input = Make(dir, "puzzles", InputPgn, size);
      {
        const Run run = Median(PrintCommand(puzzles, input), dir, std::min(runs, 3));
        std::printf("  %.1f MB: %.1f MB (%.1f MB/s)", size, static_cast<double>(run.peakKilobytes) / 1024,
                    size / run.seconds);
      }
      std::fflush(stdout);
    }
    std::printf("\n");
  }
  fs::remove_all(dir);
  return 0;
}
