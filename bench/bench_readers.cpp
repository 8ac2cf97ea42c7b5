// Reads a generated 10 MB export of each form through the reader and reports the input rate
// and the peak memory; the peak must not grow with the size of the file.
#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "input/reader.h"
#include "support/headless.h"

namespace {

// Stands where the formatter would be and keeps none of the text, so the measured rate and peak
// memory leave out layout and printing.
class DiscardingSink : public TextSink {
 public:
  void AddHeading(std::string_view text) override { bytes += text.size(); }
  void AddText(std::string_view text, bool) override { bytes += text.size(); }
  void EndParagraph() override {}
  void AddDiagramPlaceholder() override {}
  std::size_t bytes = 0;
};

// Only the player number and the round vary with n; n % 11 keeps the round between 0 and 10, so
// game 12 is round 1. The annotation nests a variation and a braced comment across several lines.
std::string TxtGame(int n) {
  return "Player" + std::to_string(n) + ",A-Opponent,B\r\n\r\nOpen tournament, round " + std::to_string(n % 11) +
         "\r\n\r\n\r\n1.e4 e5 2.Nf3 Nc6 3.Bb5 a6 4.Ba4 Nf6 5.O-O Be7 6.Re1 b5 7.Bb3 d6 8.c3 O-O 9.h3 Nb8\r\n"
         "[A long annotation about the  plan  with ....  dots and a check+# to normalise,\r\n"
         "(10.d4 Nbd7 11.Nbd2 Bb7\r\n{the main line}\r\n12.Bc2 Re8)\r\nand more words.]\r\n"
         "10.d4 Nbd7 11.c4 c6 12.cxb5 axb5 13.Nc3 Bb7 14.Bg5 b4 15.Nb1 h6 16.Bh4 c5\r\n\r\n1-0\r\n\r\n";
}

// Lines end in LF alone, unlike the CR LF of the other two forms, and move 9 is split over a line
// end.
std::string PgnGame(int n) {
  return "[Event \"Open tournament\"]\n[Site \"Bern\"]\n[Date \"1991.04.02\"]\n[Round \"" + std::to_string(n % 11) +
         "\"]\n[White \"Player" + std::to_string(n) + ", A\"]\n[Black \"Opponent, B\"]\n[Result \"1-0\"]\n\n"
         "1. e4 e5 2. Nf3 Nc6 3. Bb5 a6 4. Ba4 Nf6 5. O-O Be7 6. Re1 b5 7. Bb3 d6 8. c3 O-O 9. h3\n"
         "Nb8 {[#] A long annotation about the plan} (9... Na5 10. Bc2 c5 {the main line}) 10. d4\n"
         "$1 Nbd7 11. c4 c6 12. cxb5 axb5 13. Nc3 Bb7 14. Bg5 b4 15. Nb1 h6 16. Bh4 c5 1-0\n\n";
}

std::string DocGame(int n) {
  return "^g%(" + std::to_string(n) + ") Player,A - Opponent,B\r\n^sOpen tournament\r\n\r\n"
         "1.e4 e5 2.Nf3 Nc6 3.Bb5 a6 (3...Nf6 4.O-O Nxe4) 4.Ba4 Nf6 5.O-O Be7 6.Re1 b5\r\n"
         "[A long annotation about the plan with .... dots and a check+# to normalise.]\r\n"
         "7.Bb3 d6 8.c3 O-O 9.h3 Nb8 10.d4 Nbd7 11.c4 c6 12.cxb5 axb5 13.Nc3 Bb7 1-0\r\n\r\n";
}

// On Linux ru_maxrss is already in kilobytes, so it is returned unconverted.
long PeakKilobytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

// The game generator and inputForm must belong together: inputForm alone picks the file header and
// the reader, and nothing checks the text against it.
void Run(const char* form, std::string (*game)(int), std::size_t targetBytes, std::uint8_t inputForm) {
  const bool txt = inputForm == InputTxt;
  const auto path = std::filesystem::temp_directory_path() / ("vemtrax-bench-" + std::to_string(getpid()));
  {
    // The inner block closes the stream, which flushes it; otherwise the size and the reader could
    // miss the last buffered bytes.
    std::ofstream out(path, std::ios::binary);
    if (txt) out << "ChessBase 3.0\r\n\r\n\r\n\r\n";
    std::size_t written = 0;
    // Only whole games are written, so their total passes targetBytes by less than one game.
    for (int n = 0; written < targetBytes; ++n) {
      const std::string g = game(n);
      out << g;
      written += g.size();
    }
  }
  const auto size = std::filesystem::file_size(path);

  headless::Session session;
  session.keys.answer = keys::Esc;  // an error dialog ends the reading
  Program& program = *session.program;
  program.parameters.printerType = LaserJet;
  program.print.pureText = true;
  DiscardingSink sink;
  program.reader.input.Open(path.string());

  // Generating and opening the file stay outside the timing.
  const auto start = std::chrono::steady_clock::now();
  if (txt)
    ReadTxtFile(program, sink);
  else if (inputForm == InputPgn)
    ReadPgnFile(program, sink);
  else
    ReadDocFile(program, sink);
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::filesystem::remove(path);

  // A megabyte is 1e6 bytes here: 10,000,000 bytes in 0.05 s print as 200 MB/s. The rate always
  // uses the full file size, so it is meaningful only beside "ok".
  std::printf("%s: %.1f MB in %.3f s = %.0f MB/s, %u lines, %s, peak memory %ld KB\n", form, size / 1e6, seconds,
              size / 1e6 / seconds, program.lineNumber, program.abortFlag ? "ERROR" : "ok", PeakKilobytes());
}

}  // namespace

int main() {
  // The smaller file first: peak memory is cumulative, so an unchanged figure after the
  // larger one shows that it does not grow with the file.
  Run("TXT  1 MB", TxtGame, 1'000'000, InputTxt);
  Run("TXT 10 MB", TxtGame, 10'000'000, InputTxt);
  // The peak includes the runs before, so only a rise over the previous line can be put down to
  // this form.
  Run("DOC 10 MB", DocGame, 10'000'000, InputDoc);
  Run("PGN 10 MB", PgnGame, 10'000'000, InputPgn);
  return 0;
}
