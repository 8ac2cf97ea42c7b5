#include "chess/san.h"

#include <bit>

namespace chess {

namespace {

bool IsIgnoredSuffix(char c) { return c == '+' || c == '#' || c == '!' || c == '?'; }

bool IsFile(char c) { return c >= 'a' && c <= 'h'; }
bool IsRank(char c) { return c >= '1' && c <= '8'; }

// With castling rights the king stands on its own square, from which only castling reaches
// the g- or c-file square two steps away.
std::optional<Move> Castle(const Position& position, bool kingside) {
  const int rank = position.SideToMove() == White ? 0 : 7;
  const Move castle{static_cast<std::int8_t>(SquareOf(4, rank)), static_cast<std::int8_t>(SquareOf(kingside ? 6 : 2, rank)), -1};
  if (!(position.MoversTo(castle.to, King) & (Squares{1} << castle.from)) || !position.IsLegal(castle)) return std::nullopt;
  return castle;
}

}  // namespace

std::optional<Move> ParseSan(const Position& position, std::string_view san) {
  while (!san.empty() && IsIgnoredSuffix(san.back())) san.remove_suffix(1);
  if (san == "--") return kNullMove;
  if (san == "O-O" || san == "0-0") return Castle(position, true);
  if (san == "O-O-O" || san == "0-0-0") return Castle(position, false);
  if (san.empty()) return std::nullopt;

  int kind = Pawn;
  if (PieceOfLetter(san.front()) >= 0) {
    kind = PieceOfLetter(san.front());
    san.remove_prefix(1);
  }
  int promotion = -1;
  if (!san.empty() && PieceOfLetter(san.back()) > Pawn && PieceOfLetter(san.back()) < King) {
    promotion = PieceOfLetter(san.back());
    san.remove_suffix(1);
    if (!san.empty() && san.back() == '=') san.remove_suffix(1);
  }
  if (san.size() < 2 || !IsFile(san[san.size() - 2]) || !IsRank(san.back())) return std::nullopt;
  const int to = SquareOf(san[san.size() - 2] - 'a', san.back() - '1');
  san.remove_suffix(2);

  // What stands before the target: a file and/or rank of the moving piece, a capture sign, and
  // in long notation ("Ng1-f3") the whole starting square and a dash.
  int fromFile = -1, fromRank = -1;
  for (char c : san) {
    if (IsFile(c) && fromFile < 0)
      fromFile = c - 'a';
    else if (IsRank(c) && fromRank < 0)
      fromRank = c - '1';
    else if (c != 'x' && c != ':' && c != '-')
      return std::nullopt;
  }

  // A pawn reaching the last rank must say what it becomes; no other move may.
  if ((kind == Pawn && RankOf(to) == (position.SideToMove() == White ? 7 : 0)) != (promotion >= 0)) return std::nullopt;
  Squares from = position.MoversTo(to, kind);
  if (fromFile >= 0) from &= Squares{0x0101010101010101} << fromFile;
  if (fromRank >= 0) from &= Squares{0xff} << (8 * fromRank);
  std::optional<Move> found;
  for (; from != 0; from &= from - 1) {
    const Move move{static_cast<std::int8_t>(std::countr_zero(from)), static_cast<std::int8_t>(to), static_cast<std::int8_t>(promotion)};
    if (!position.IsLegal(move)) continue;
    if (found) return std::nullopt;  // ambiguous
    found = move;
  }
  return found;
}

}  // namespace chess
