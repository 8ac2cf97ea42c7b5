#pragma once
// The exports the benchmarks print: one game again and again, in each input form, up to a size.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "records/parameters.h"

namespace bench_exports {

inline std::string TxtGame(int n) {
  const std::string number = std::to_string(n);
  return "Master " + number + " - Challenger " + number + "\r\n\r\nCity championship, round " + number +
         "\r\n\r\n(wKg1,Df3,Tf1,Ta1,a2,b2,c3,f2,g2,h2;sKg8,Dd8,Tf8,Ta8,a7,b7,c6,f7,g7,h7)\r\n\r\n"
         "1.d4 Nf6 2.c4 e6 3.Nc3 Bb4 4.Qc2 O-O 5.a3 Bxc3+ 6.Qxc3 b6 7.Bg5 Bb7 8.f3 h6 9.Bh4 d5\r\n"
         "[Black has equalised comfortably; the plan with ...c5 and ...Nbd7 is the usual one.\r\n"
         "(9...c5 10.dxc5 bxc5 11.e3\r\n{an old line}\r\n11...Nc6)\r\nis also possible.]\r\n"
         "10.e3 Nbd7 11.cxd5 Nxd5 12.Bxd8 Nxc3 13.Bh4 Nd5 14.Bf2 c5 15.e4 N5f6 16.Bb5 Rfd8\r\n\r\n"
         "1/2-1/2\r\n\r\n";
}

inline std::string DocGame(int n) {
  const std::string number = std::to_string(n);
  return "^g%(" + number + ") Master " + number + " - Challenger " + number + "\r\n^sCity championship, round " +
         number + "\r\n\r\n^d(wKg1,Df3,Tf1,Ta1,a2,b2,c3,f2,g2,h2;sKg8,Dd8,Tf8,Ta8,a7,b7,c6,f7,g7,h7)\r\n"
         "1.d4 Nf6 2.c4 e6 3.Nc3 Bb4 4.Qc2 O-O 5.a3 Bxc3+ 6.Qxc3 b6 7.Bg5 Bb7 8.f3 h6 9.Bh4 d5\r\n"
         "[Black has equalised comfortably; the plan with ...c5 and ...Nbd7 is the usual one.\r\n"
         "(9...c5 10.dxc5 bxc5 11.e3 {an old line} 11...Nc6) is also possible.]\r\n"
         "10.e3 Nbd7 11.cxd5 Nxd5 12.Bxd8 Nxc3 13.Bh4 Nd5 14.Bf2 c5 15.e4 N5f6 16.Bb5 Rfd8 1/2-1/2\r\n\r\n";
}

// A game as chess programs write PGN: tags, moves with comments, a variation, NAGs and a
// diagram marker, every move played by the move generator. The file is Latin-1 ("Montreal" with
// its e-acute), as many are.
inline std::string PgnGame(int n) {
  const std::string number = std::to_string(n);
  return "[Event \"City championship\"]\n[Site \"Montr\xE9\" \"al\"]\n[Date \"1991.04.02\"]\n[Round \"" + number +
         "\"]\n[White \"Master " + number + "\"]\n[Black \"Challenger " + number +
         "\"]\n[Result \"1/2-1/2\"]\n\n"
         "1. d4 Nf6 2. c4 e6 3. Nc3 Bb4 4. Qc2 O-O 5. a3 Bxc3+ 6. Qxc3 b6 7. Bg5 Bb7 8. f3 h6 9.\n"
         "Bh4 d5 {[#] Black has equalised comfortably; the plan with ...c5 and ...Nbd7 is the\n"
         "usual one.} (9... c5 10. dxc5 bxc5 11. e3 {an old line} Nc6) 10. e3 $1 Nbd7 11. cxd5\n"
         "Nxd5 12. Bxd8 Nxc3 13. Bh4 Nd5 14. Bf2 c5 $14 15. e4 N5f6 16. Bb5 Rfd8 1/2-1/2\n\n";
}

}  // namespace bench_exports

// The games of form, numbered from 1, until the file holds at least bytes.
inline void WriteExport(const std::filesystem::path& path, std::uint8_t form, std::size_t bytes) {
  using namespace bench_exports;
  std::string (*game)(int) = form == InputTxt ? TxtGame : form == InputDoc ? DocGame : PgnGame;
  std::ofstream out(path, std::ios::binary);
  const std::string header = form == InputTxt ? "ChessBase export\r\n\r\n\r\n\r\n" : "";
  out << header;
  std::size_t written = header.size();
  for (int n = 1; written < bytes; ++n) {
    const std::string text = game(n);
    out << text;
    written += text.size();
  }
}
