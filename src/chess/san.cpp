#include "chess/san.h"

namespace chess {

namespace {

bool IsIgnoredSuffix(char c) { return c == '+' || c == '#' || c == '!' || c == '?'; }

bool IsFile(char c) { return c >= 'a' && c <= 'h'; }
bool IsRank(char c) { return c >= '1' && c <= '8'; }

// What the text says before the position is asked: a piece of a kind going to a square from
// one of some squares (castling as the king's move), a null move, or nothing readable.
struct SanQuery {
  enum class Form { None, Null, Piece };
  Form form = Form::None;
  int kind = Pawn;
  int to = 0;
  int promotion = -1;
  Squares from = ~Squares{0};
};

// With castling rights the king stands on its own square, from which only castling reaches
// the g- or c-file square two steps away.
SanQuery Castle(const Position& position, bool kingside) {
  const int rank = position.SideToMove() == White ? 0 : 7;
  return {SanQuery::Form::Piece, King, SquareOf(kingside ? 6 : 2, rank), -1, Squares{1} << SquareOf(4, rank)};
}

// Forced inline in both its users, which go on to the position at once.
[[gnu::always_inline]] inline SanQuery Query(const Position& position, std::string_view san) {
  constexpr SanQuery kNone;
  while (!san.empty() && IsIgnoredSuffix(san.back())) san.remove_suffix(1);
  if (san.size() < 2) return kNone;
  // Only a promotion, castling or a null move ends in something other than the target's rank.
  SanQuery query{SanQuery::Form::Piece};
  if (!IsRank(san.back())) {
    if (san == "--") return {SanQuery::Form::Null};
    if (san == "O-O" || san == "0-0") return Castle(position, true);
    if (san == "O-O-O" || san == "0-0-0") return Castle(position, false);
    query.promotion = PieceOfLetter(san.back());
    if (query.promotion <= Pawn || query.promotion == King) return kNone;
    san.remove_suffix(1);
    if (!san.empty() && san.back() == '=') san.remove_suffix(1);
    if (san.size() < 2 || !IsRank(san.back())) return kNone;
  }
  const char file = san[san.size() - 2];
  if (!IsFile(file)) return kNone;
  query.to = SquareOf(file - 'a', san.back() - '1');
  san.remove_suffix(2);

  if (!san.empty() && PieceOfLetter(san.front()) >= 0) {
    query.kind = PieceOfLetter(san.front());
    san.remove_prefix(1);
  }
  // What stands between the piece and the target: a file and/or rank of the moving piece, a
  // capture sign, and in long notation ("Ng1-f3") the whole starting square and a dash.
  bool fileGiven = false, rankGiven = false;
  for (char c : san) {
    if (IsFile(c) && !fileGiven) {
      fileGiven = true;
      query.from &= Squares{0x0101010101010101} << (c - 'a');
    } else if (IsRank(c) && !rankGiven) {
      rankGiven = true;
      query.from &= Squares{0xff} << (8 * (c - '1'));
    } else if (c != 'x' && c != ':' && c != '-') {
      return kNone;
    }
  }
  // A pawn reaching the last rank must say what it becomes; no other move may.
  const bool lastRank = query.kind == Pawn && RankOf(query.to) == (position.SideToMove() == White ? 7 : 0);
  if (lastRank != (query.promotion >= 0)) return kNone;
  return query;
}

}  // namespace

std::optional<Move> ParseSan(const Position& position, std::string_view san) {
  const SanQuery query = Query(position, san);
  switch (query.form) {
    case SanQuery::Form::Null: return kNullMove;
    case SanQuery::Form::Piece: return position.FindMove(query.kind, query.to, query.promotion, query.from);
    default: return std::nullopt;
  }
}

bool PlaySan(Position& position, std::string_view san) {
  const SanQuery query = Query(position, san);
  switch (query.form) {
    case SanQuery::Form::Null: position.Play(kNullMove); return true;
    case SanQuery::Form::Piece: return position.PlayFound(query.kind, query.to, query.promotion, query.from);
    default: return false;
  }
}

}  // namespace chess
