#include "chess/san.h"

namespace chess {

namespace {

bool IsIgnoredSuffix(char c) { return c == '+' || c == '#' || c == '!' || c == '?'; }

bool IsFile(char c) { return c >= 'a' && c <= 'h'; }
bool IsRank(char c) { return c >= '1' && c <= '8'; }

// With castling rights the king stands on its own square, from which only castling reaches
// the g- or c-file square two steps away.
std::optional<Move> Castle(const Position& position, bool kingside) {
  const int rank = position.SideToMove() == White ? 0 : 7;
  return position.FindMove(King, SquareOf(kingside ? 6 : 2, rank), -1, Squares{1} << SquareOf(4, rank));
}

}  // namespace

std::optional<Move> ParseSan(const Position& position, std::string_view san) {
  while (!san.empty() && IsIgnoredSuffix(san.back())) san.remove_suffix(1);
  if (san.size() < 2) return std::nullopt;
  // Only a promotion, castling or a null move ends in something other than the target's rank.
  int promotion = -1;
  if (!IsRank(san.back())) {
    if (san == "--") return kNullMove;
    if (san == "O-O" || san == "0-0") return Castle(position, true);
    if (san == "O-O-O" || san == "0-0-0") return Castle(position, false);
    promotion = PieceOfLetter(san.back());
    if (promotion <= Pawn || promotion == King) return std::nullopt;
    san.remove_suffix(1);
    if (!san.empty() && san.back() == '=') san.remove_suffix(1);
    if (san.size() < 2 || !IsRank(san.back())) return std::nullopt;
  }
  const char file = san[san.size() - 2];
  if (!IsFile(file)) return std::nullopt;
  const int to = SquareOf(file - 'a', san.back() - '1');
  san.remove_suffix(2);

  int kind = Pawn;
  if (!san.empty() && PieceOfLetter(san.front()) >= 0) {
    kind = PieceOfLetter(san.front());
    san.remove_prefix(1);
  }
  // What stands between the piece and the target: a file and/or rank of the moving piece, a
  // capture sign, and in long notation ("Ng1-f3") the whole starting square and a dash.
  Squares from = ~Squares{0};
  bool fileGiven = false, rankGiven = false;
  for (char c : san) {
    if (IsFile(c) && !fileGiven) {
      fileGiven = true;
      from &= Squares{0x0101010101010101} << (c - 'a');
    } else if (IsRank(c) && !rankGiven) {
      rankGiven = true;
      from &= Squares{0xff} << (8 * (c - '1'));
    } else if (c != 'x' && c != ':' && c != '-') {
      return std::nullopt;
    }
  }
  // A pawn reaching the last rank must say what it becomes; no other move may.
  if ((kind == Pawn && RankOf(to) == (position.SideToMove() == White ? 7 : 0)) != (promotion >= 0)) return std::nullopt;
  return position.FindMove(kind, to, promotion, from);
}

}  // namespace chess
