// Prints a generated TXT export, and then a generated PGN file, as "pure text" on the 9-pin
// printer into a file, the whole way from reading to the printer file, and reports the input
// rate and the peak memory. Run on 1 MB and then 10 MB: the peak must not grow with the size
// of the file.
#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "print/print_run.h"
#include "support/headless.h"

namespace {

std::string Game(int n) {
  const std::string number = std::to_string(n);
  return "Master " + number + " - Challenger " + number + "\r\n\r\nCity championship, round " + number +
         "\r\n\r\n(wKg1,Df3,Tf1,Ta1,a2,b2,c3,f2,g2,h2;sKg8,Dd8,Tf8,Ta8,a7,b7,c6,f7,g7,h7)\r\n\r\n"
         "1.d4 Nf6 2.c4 e6 3.Nc3 Bb4 4.Qc2 O-O 5.a3 Bxc3+ 6.Qxc3 b6 7.Bg5 Bb7 8.f3 h6 9.Bh4 d5\r\n"
         "[Black has equalised comfortably; the plan with ...c5 and ...Nbd7 is the usual one.\r\n"
         "(9...c5 10.dxc5 bxc5 11.e3\r\n{an old line}\r\n11...Nc6)\r\nis also possible.]\r\n"
         "10.e3 Nbd7 11.cxd5 Nxd5 12.Bxd8 Nxc3 13.Bh4 Nd5 14.Bf2 c5 15.e4 N5f6 16.Bb5 Rfd8\r\n\r\n"
         "1/2-1/2\r\n\r\n";
}

// A game as chess programs write PGN: tags, moves with comments, a variation, NAGs and a
// diagram marker, every move played by the move generator.
std::string PgnGame(int n) {
  const std::string number = std::to_string(n);
  return "[Event \"City championship\"]\n[Site \"Bern\"]\n[Date \"1991.04.02\"]\n[Round \"" + number +
         "\"]\n[White \"Master " + number + "\"]\n[Black \"Challenger " + number +
         "\"]\n[Result \"1/2-1/2\"]\n\n"
         "1. d4 Nf6 2. c4 e6 3. Nc3 Bb4 4. Qc2 O-O 5. a3 Bxc3+ 6. Qxc3 b6 7. Bg5 Bb7 8. f3 h6 9.\n"
         "Bh4 d5 {[#] Black has equalised comfortably; the plan with ...c5 and ...Nbd7 is the\n"
         "usual one.} (9... c5 10. dxc5 bxc5 11. e3 {an old line} Nc6) 10. e3 $1 Nbd7 11. cxd5\n"
         "Nxd5 12. Bxd8 Nxc3 13. Bh4 Nd5 14. Bf2 c5 $14 15. e4 N5f6 16. Bb5 Rfd8 1/2-1/2\n\n";
}

using GameMaker = std::string (*)(int);

std::string MakeExport(const std::filesystem::path& path, std::size_t bytes, GameMaker game = Game) {
  std::ofstream out(path, std::ios::binary);
  std::string header = game == Game ? "ChessBase export\r\n\r\n\r\n\r\n" : "";
  out << header;
  std::size_t written = header.size();
  for (int n = 1; written < bytes; ++n) {
    const std::string text = game(n);
    out << text;
    written += text.size();
  }
  return path.string();
}

long PeakKilobytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

void PrintOnce(const std::filesystem::path& dir, std::size_t size, int repeats, std::uint8_t form = InputTxt) {
  const bool pgn = form == InputPgn;
  const std::string input = pgn ? MakeExport(dir / "games.pgn", size, PgnGame) : MakeExport(dir / "export.txt", size);
  const std::string printed = (dir / "LPT1.PRN").string();
  double best = 1e9;
  std::uintmax_t printedBytes = 0;
  for (int r = 0; r < repeats; ++r) {
    headless::Session session(printed);
    Program& program = *session.program;
    program.parameters.inputIsTxt = form;
    program.print.printText = true;
    program.print.printDiagrams = false;
    program.print.pureText = true;
    const auto start = std::chrono::steady_clock::now();
    if (!RunPrintOnFile(program, input)) {
      std::fprintf(stderr, "cannot open %s\n", input.c_str());
      std::exit(1);
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    best = std::min(best, seconds);
    printedBytes = std::filesystem::file_size(printed);
  }
  const double megabytes = static_cast<double>(std::filesystem::file_size(input)) / 1e6;
  std::printf("pure text, %5.1f MB %s: %7.1f MB/s of input (best of %d), %.1f MB printed, peak memory %ld KB\n",
              megabytes, pgn ? "PGN file  " : "TXT export", megabytes / best, repeats, static_cast<double>(printedBytes) / 1e6, PeakKilobytes());
}

}  // namespace

// Arguments give one size in MB to print once and the form, "txt" or "pgn" (for a profiler);
// without, 1 MB and 10 MB of each form.
int main(int argc, char** argv) {
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / ("vemtrax-bench-print-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  if (argc > 1) {
    const bool pgn = argc > 2 && std::string_view(argv[2]) == "pgn";
    PrintOnce(dir, static_cast<std::size_t>(std::atof(argv[1]) * 1e6), 1, pgn ? InputPgn : InputTxt);
  } else {
    PrintOnce(dir, 1'000'000, 3);
    PrintOnce(dir, 10'000'000, 3);
    PrintOnce(dir, 1'000'000, 3, InputPgn);
    PrintOnce(dir, 10'000'000, 3, InputPgn);
  }
  std::filesystem::remove_all(dir);
  return 0;
}
