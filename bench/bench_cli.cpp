// `vemtrax print` on a generated 20 MB TXT export, "text + diagrams" on the 9-pin printer in two
// columns (two passes over the file) to /dev/null: once inside this process, and once as the
// whole program started as a user starts it, with its start-up, font loading and exit.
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
#include <string>
#include <vector>

#include "cli/batch_print.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
constexpr int kRepeats = 3;

std::string Game(int n) {
  const std::string number = std::to_string(n);
  return "Master " + number + " - Challenger " + number + "\r\n\r\nCity championship, round " + number +
         "\r\n\r\n(wKg1,Df3,Tf1,Ta1,a2,b2,c3,f2,g2,h2;sKg8,Dd8,Tf8,Ta8,a7,b7,c6,f7,g7,h7)\r\n\r\n"
         "1.d4 Sf6 2.c4 e6 3.Sc3 Lb4 4.Dc2 O-O 5.a3 Lxc3+ 6.Dxc3 b6 7.Lg5 Lb7 8.f3 h6 9.Lh4 d5\r\n"
         "[Black has equalised comfortably; the plan with ...c5 and ...Sbd7 is the usual one.\r\n"
         "(9...c5 10.dxc5 bxc5 11.e3\r\n{an old line}\r\n11...Sc6)\r\nis also possible.]\r\n"
         "10.e3 Sbd7 11.cxd5 Sxd5 12.Lxd8 Sxc3 13.Lh4 Sd5 14.Lf2 c5 15.e4 S5f6 16.Lb5 Tfd8\r\n\r\n"
         "1/2-1/2\r\n\r\n";
}

void MakeExport(const fs::path& path, std::size_t bytes) {
  std::ofstream out(path, std::ios::binary);
  const std::string header = "ChessBase export\r\n\r\n\r\n\r\n";
  out << header;
  for (std::size_t written = header.size(), n = 1; written < bytes; ++n) {
    const std::string text = Game(static_cast<int>(n));
    out << text;
    written += text.size();
  }
}

double Seconds(std::chrono::steady_clock::time_point since) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

// The program as a separate process; its time and peak memory. Exits on a failed run.
double RunProgram(const std::vector<std::string>& arguments, const fs::path& home, long& peakKilobytes) {
  std::vector<char*> argv;
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  const std::string homeVariable = "HOME=" + home.string();
  const std::string configVariable = "XDG_CONFIG_HOME=" + (home / "config").string();
  std::vector<char*> environment{const_cast<char*>("PATH=/usr/bin:/bin"), const_cast<char*>(homeVariable.c_str()),
                                 const_cast<char*>(configVariable.c_str()), nullptr};
  const auto start = std::chrono::steady_clock::now();
  pid_t child = -1;
  if (posix_spawn(&child, argv[0], nullptr, nullptr, argv.data(), environment.data()) != 0) {
    std::perror(argv[0]);
    std::exit(1);
  }
  int status = 0;
  rusage usage{};
  wait4(child, &status, 0, &usage);
  const double seconds = Seconds(start);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    std::fprintf(stderr, "vemtrax print failed (status %d)\n", status);
    std::exit(1);
  }
  peakKilobytes = usage.ru_maxrss;
  return seconds;
}

}  // namespace

int main() {
  const fs::path dir = fs::temp_directory_path() / ("vemtrax-bench-cli-" + std::to_string(::getpid()));
  fs::create_directories(dir / "config");
  const fs::path input = dir / "export.txt";
  MakeExport(input, 20'000'000);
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
