#include "chess/position.h"

#include <algorithm>
#include <bit>
#include <cctype>

namespace chess {

namespace {

constexpr std::uint8_t kWhiteShort = 1, kWhiteLong = 2, kBlackShort = 4, kBlackLong = 8;
constexpr std::string_view kFenLetters = "pnbrqk";  // in the order of the kinds

struct Step {
  int file, rank;
};
constexpr Step kKnightSteps[] = {{1, 2}, {2, 1}, {2, -1}, {1, -2}, {-1, -2}, {-2, -1}, {-2, 1}, {-1, 2}};
constexpr Step kKingSteps[] = {{1, 0}, {1, 1}, {0, 1}, {-1, 1}, {-1, 0}, {-1, -1}, {0, -1}, {1, -1}};
constexpr Step kRookSteps[] = {{1, 0}, {0, 1}, {-1, 0}, {0, -1}};
constexpr Step kBishopSteps[] = {{1, 1}, {-1, 1}, {-1, -1}, {1, -1}};

// For each square, how many steps each ray runs before the edge, and (below) the squares a
// knight, a king or a pawn reaches and the lines through it: the lookups that keep following
// a game quick.
struct Ray {
  int delta;
  Step step;
};
constexpr Ray kRookRays[] = {{1, {1, 0}}, {8, {0, 1}}, {-1, {-1, 0}}, {-8, {0, -1}}};
constexpr Ray kBishopRays[] = {{9, {1, 1}}, {7, {-1, 1}}, {-9, {-1, -1}}, {-7, {1, -1}}};

constexpr int StepsToEdge(int square, Step step) {
  int file = square & 7, rank = square >> 3, steps = 0;
  for (;;) {
    file += step.file;
    rank += step.rank;
    if (file < 0 || file > 7 || rank < 0 || rank > 7) return steps;
    ++steps;
  }
}

template <std::size_t N>
constexpr std::array<std::array<std::int8_t, N>, 64> RayLengths(const Ray (&rays)[N]) {
  std::array<std::array<std::int8_t, N>, 64> table{};
  for (int square = 0; square < 64; ++square)
    for (std::size_t r = 0; r < N; ++r)
      table[static_cast<std::size_t>(square)][r] = static_cast<std::int8_t>(StepsToEdge(square, rays[r].step));
  return table;
}

// The same squares as sets of bits, for testing against the squares a kind of man stands on.
using Squares = std::uint64_t;
constexpr Squares Bit(int square) { return Squares{1} << square; }

template <std::size_t N>
constexpr std::array<Squares, 64> StepMasks(const Step (&steps)[N], int reach) {
  std::array<Squares, 64> table{};
  for (int square = 0; square < 64; ++square)
    for (Step step : steps)
      for (int n = 1; n <= std::min(reach, StepsToEdge(square, step)); ++n)
        table[static_cast<std::size_t>(square)] |= Bit(square + n * (step.rank * 8 + step.file));
  return table;
}
constexpr auto kKnightMask = StepMasks(kKnightSteps, 1);
constexpr auto kKingMask = StepMasks(kKingSteps, 1);
constexpr auto kRookLines = StepMasks(kRookSteps, 7);
constexpr auto kBishopLines = StepMasks(kBishopSteps, 7);
// Where a pawn of each colour stands that attacks the square: one rank behind, seen from its side.
constexpr Step kWhitePawnSources[] = {{-1, -1}, {1, -1}};
constexpr Step kBlackPawnSources[] = {{-1, 1}, {1, 1}};
constexpr std::array<std::array<Squares, 64>, 2> kPawnSources{StepMasks(kWhitePawnSources, 1), StepMasks(kBlackPawnSources, 1)};

constexpr auto kRookRayLengths = RayLengths(kRookRays);
constexpr auto kBishopRayLengths = RayLengths(kBishopRays);

// The square one step away, or kNoSquare off the board.
int Offset(int square, Step step) {
  const int file = FileOf(square) + step.file, rank = RankOf(square) + step.rank;
  return file < 0 || file > 7 || rank < 0 || rank > 7 ? kNoSquare : SquareOf(file, rank);
}

Move MakeMove(int from, int to, int promotion = -1) {
  return {static_cast<std::int8_t>(from), static_cast<std::int8_t>(to), static_cast<std::int8_t>(promotion)};
}

Color Opponent(Color color) { return color == White ? Black : White; }

// The castling rights a move on this square takes away (a king or rook leaving, a rook taken).
std::uint8_t RightsLostAt(int square) {
  switch (square) {
    case SquareOf(4, 0): return kWhiteShort | kWhiteLong;
    case SquareOf(7, 0): return kWhiteShort;
    case SquareOf(0, 0): return kWhiteLong;
    case SquareOf(4, 7): return kBlackShort | kBlackLong;
    case SquareOf(7, 7): return kBlackShort;
    case SquareOf(0, 7): return kBlackLong;
    default: return 0;
  }
}

bool ParseNumber(std::string_view text, int& value) {
  if (text.empty() || text.size() > 6) return false;
  value = 0;
  for (char c : text) {
    if (!std::isdigit(static_cast<unsigned char>(c))) return false;
    value = value * 10 + (c - '0');
  }
  return true;
}

}  // namespace

Position Position::Start() {
  return *FromFen("rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1");
}

std::optional<Position> Position::FromFen(std::string_view fen) {
  std::array<std::string_view, 6> fields{};
  std::size_t count = 0;
  for (std::size_t at = 0; at < fen.size();) {
    while (at < fen.size() && fen[at] == ' ') ++at;
    const std::size_t end = std::min(fen.find(' ', at), fen.size());
    if (end > at) {
      if (count == fields.size()) return std::nullopt;
      fields[count++] = fen.substr(at, end - at);
    }
    at = end;
  }
  if (count < 2) return std::nullopt;

  Position p;
  int rank = 7, file = 0;
  for (char c : fields[0]) {
    if (c == '/') {
      if (file != 8 || rank == 0) return std::nullopt;
      --rank;
      file = 0;
    } else if (c >= '1' && c <= '8') {
      file += c - '0';
      if (file > 8) return std::nullopt;
    } else {
      const std::size_t kind = kFenLetters.find(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
      if (kind == std::string_view::npos || file > 7) return std::nullopt;
      const Color color = std::isupper(static_cast<unsigned char>(c)) ? White : Black;
      if (kind == Pawn && (rank == 0 || rank == 7)) return std::nullopt;
      p.Put(SquareOf(file++, rank), MakeMan(color, static_cast<int>(kind)));
    }
  }
  if (rank != 0 || file != 8) return std::nullopt;

  if (fields[1] == "w")
    p.side_ = White;
  else if (fields[1] == "b")
    p.side_ = Black;
  else
    return std::nullopt;

  // Rights without their king and rook in place are dropped rather than trusted.
  if (count > 2 && fields[2] != "-") {
    for (char c : fields[2]) {
      switch (c) {
        case 'K': p.castling_ |= kWhiteShort; break;
        case 'Q': p.castling_ |= kWhiteLong; break;
        case 'k': p.castling_ |= kBlackShort; break;
        case 'q': p.castling_ |= kBlackLong; break;
        default: return std::nullopt;
      }
    }
  }
  const auto has = [&p](int square, Color color, int kind) { return p.At(square) == MakeMan(color, kind); };
  if (!has(SquareOf(4, 0), White, King) || !has(SquareOf(7, 0), White, Rook)) p.castling_ &= ~kWhiteShort;
  if (!has(SquareOf(4, 0), White, King) || !has(SquareOf(0, 0), White, Rook)) p.castling_ &= ~kWhiteLong;
  if (!has(SquareOf(4, 7), Black, King) || !has(SquareOf(7, 7), Black, Rook)) p.castling_ &= ~kBlackShort;
  if (!has(SquareOf(4, 7), Black, King) || !has(SquareOf(0, 7), Black, Rook)) p.castling_ &= ~kBlackLong;

  // An en passant square counts only where a pawn has just passed over it.
  if (count > 3 && fields[3] != "-") {
    const std::string_view ep = fields[3];
    if (ep.size() != 2 || ep[0] < 'a' || ep[0] > 'h' || (ep[1] != '3' && ep[1] != '6')) return std::nullopt;
    const int square = SquareOf(ep[0] - 'a', ep[1] - '1');
    const Color mover = Opponent(p.side_);
    const int pawnAt = square + (mover == White ? 8 : -8);
    if ((mover == White) == (ep[1] == '3') && p.At(pawnAt) == MakeMan(mover, Pawn) && p.At(square) == kEmpty)
      p.enPassant_ = static_cast<std::int8_t>(square);
  }
  int number = 1;
  if (count > 5 && ParseNumber(fields[5], number) && number > 0) p.fullMove_ = number;

  int kings[2] = {0, 0};
  for (int square = 0; square < 64; ++square) {
    const Man man = p.At(square);
    if (man == kEmpty || KindOf(man) != King) continue;
    ++kings[ColorOf(man)];
    p.kingSquares_[ColorOf(man)] = static_cast<std::int8_t>(square);
  }
  if (kings[White] != 1 || kings[Black] != 1) return std::nullopt;
  if (p.Attacked(p.KingSquare(Opponent(p.side_)), p.side_)) return std::nullopt;
  return p;
}

int Position::KingSquare(Color color) const { return kingSquares_[color]; }

bool Position::Attacked(int square, Color by) const {
  if (square == kNoSquare) return false;
  const auto index = static_cast<std::size_t>(square);
  const auto men = [&](int kind) { return men_[MakeMan(by, kind)]; };
  if ((kPawnSources[by][index] & men(Pawn)) || (kKnightMask[index] & men(Knight)) || (kKingMask[index] & men(King)))
    return true;
  // Rays are walked only where a slider of `by` stands on one of the square's lines.
  const auto slider = [&](const auto& rays, const auto& lengths, Squares sliders) {
    for (std::size_t r = 0; r < std::size(rays); ++r) {
      int at = square;
      for (int n = lengths[index][r]; n > 0; --n) {
        at += rays[r].delta;
        if (At(at) == kEmpty) continue;
        if (sliders & Bit(at)) return true;
        break;
      }
    }
    return false;
  };
  const Squares queens = men(Queen);
  const Squares straight = men(Rook) | queens, diagonal = men(Bishop) | queens;
  return ((kRookLines[index] & straight) && slider(kRookRays, kRookRayLengths, straight)) ||
         ((kBishopLines[index] & diagonal) && slider(kBishopRays, kBishopRayLengths, diagonal));
}

bool Position::InCheck() const { return Attacked(KingSquare(side_), Opponent(side_)); }

void Position::AddPawnMoves(MoveList& list, int from) const {
  const int forward = side_ == White ? 1 : -1;
  const int startRank = side_ == White ? 1 : 6;
  const int lastRank = side_ == White ? 7 : 0;
  const auto add = [&](int to) {
    if (RankOf(to) == lastRank) {
      for (int kind : {Queen, Rook, Bishop, Knight})
        list.Add(MakeMove(from, to, kind));
    } else {
      list.Add(MakeMove(from, to));
    }
  };
  const int one = Offset(from, {0, forward});
  if (one != kNoSquare && At(one) == kEmpty) {
    add(one);
    const int two = Offset(one, {0, forward});
    if (RankOf(from) == startRank && two != kNoSquare && At(two) == kEmpty) add(two);
  }
  for (int df : {-1, 1}) {
    const int to = Offset(from, {df, forward});
    if (to == kNoSquare) continue;
    if ((At(to) != kEmpty && ColorOf(At(to)) != side_) || to == enPassant_) add(to);
  }
}

void Position::AddCastling(MoveList& list) const {
  const int rank = side_ == White ? 0 : 7;
  const std::uint8_t shortRight = side_ == White ? kWhiteShort : kBlackShort;
  const std::uint8_t longRight = side_ == White ? kWhiteLong : kBlackLong;
  const int king = SquareOf(4, rank);
  const Color them = Opponent(side_);
  if (!(castling_ & (shortRight | longRight)) || Attacked(king, them)) return;
  const auto empty = [&](int fromFile, int toFile) {
    for (int f = fromFile; f <= toFile; ++f)
      if (At(SquareOf(f, rank)) != kEmpty) return false;
    return true;
  };
  // The square the king passes must be safe; the one it lands on is checked with every move.
  if ((castling_ & shortRight) && empty(5, 6) && !Attacked(SquareOf(5, rank), them))
    list.Add(MakeMove(king, SquareOf(6, rank)));
  if ((castling_ & longRight) && empty(1, 3) && !Attacked(SquareOf(3, rank), them))
    list.Add(MakeMove(king, SquareOf(2, rank)));
}

void Position::PseudoLegalMoves(MoveList& list) const {
  for (int from = 0; from < 64; ++from) {
    const Man man = At(from);
    if (man == kEmpty || ColorOf(man) != side_) continue;
    const auto target = [&](int to) { return to != kNoSquare && (At(to) == kEmpty || ColorOf(At(to)) != side_); };
    const auto add = [&](int to) { list.Add(MakeMove(from, to)); };
    const auto slide = [&](const auto& steps) {
      for (Step step : steps)
        for (int to = Offset(from, step); to != kNoSquare; to = Offset(to, step)) {
          if (!target(to)) break;
          add(to);
          if (At(to) != kEmpty) break;
        }
    };
    switch (KindOf(man)) {
      case Pawn: AddPawnMoves(list, from); break;
      case Knight:
        for (Step step : kKnightSteps)
          if (target(Offset(from, step))) add(Offset(from, step));
        break;
      case Bishop: slide(kBishopSteps); break;
      case Rook: slide(kRookSteps); break;
      case Queen:
        slide(kRookSteps);
        slide(kBishopSteps);
        break;
      case King:
        for (Step step : kKingSteps)
          if (target(Offset(from, step))) add(Offset(from, step));
        break;
    }
  }
  AddCastling(list);
}

// Whether the piece on `from` shields its king from an enemy rook, bishop or queen: the only
// way a move that is not the king's, nor en passant, can expose the king when it is not in check.
bool Position::Pinned(int from) const {
  const int king = KingSquare(side_);
  const int fileGap = FileOf(from) - FileOf(king), rankGap = RankOf(from) - RankOf(king);
  const bool straight = fileGap == 0 || rankGap == 0;
  if (!straight && fileGap != rankGap && fileGap != -rankGap) return false;
  const Color them = side_ == White ? Black : White;
  const Squares sliders = men_[MakeMan(them, straight ? Rook : Bishop)] | men_[MakeMan(them, Queen)];
  if (!((straight ? kRookLines : kBishopLines)[static_cast<std::size_t>(king)] & sliders)) return false;
  const Step step{(fileGap > 0) - (fileGap < 0), (rankGap > 0) - (rankGap < 0)};
  int at = Offset(king, step);
  while (at != from) {
    if (At(at) != kEmpty) return false;
    at = Offset(at, step);
  }
  for (at = Offset(from, step); at != kNoSquare; at = Offset(at, step)) {
    const Man man = At(at);
    if (man == kEmpty) continue;
    const int kind = KindOf(man);
    return ColorOf(man) != side_ && (kind == Queen || kind == (straight ? Rook : Bishop));
  }
  return false;
}

bool Position::IsLegal(const Move& move) const {
  // Only a king's move, an en passant capture (two squares empty at once), a move out of a
  // check or one of a pinned piece needs the move played to see whether the king is safe.
  const Man man = At(move.from);
  const bool kingMove = KindOf(man) == King;
  const bool enPassant = move.to == enPassant_ && KindOf(man) == Pawn;
  if (!kingMove && !enPassant && !Pinned(move.from) && !InCheck()) return true;
  Position next = *this;
  next.Play(move);
  return !next.Attacked(next.KingSquare(side_), next.side_);
}

void Position::LegalMoves(MoveList& list) const {
  MoveList candidates;
  PseudoLegalMoves(candidates);
  list.size = 0;
  for (const Move& move : candidates)
    if (IsLegal(move)) list.Add(move);
}

// Looks from the target square back to the pieces that can reach it, as Attacked does: far
// quicker than generating every move when a game's moves are followed one by one.
void Position::MovesTo(int to, int kind, MoveList& list) const {
  list.size = 0;
  const Man target = At(to);
  if (target != kEmpty && ColorOf(target) == side_) return;
  const Man mover = MakeMan(side_, kind);
  const auto add = [&](int from, int promotion) { list.Add(MakeMove(from, to, promotion)); };
  const auto addFrom = [&](int from) {
    if (from != kNoSquare && At(from) == mover) add(from, -1);
  };
  const auto index = static_cast<std::size_t>(to);
  const Squares movers = men_[mover];
  // Rays are walked only where such a piece stands on one of the square's lines.
  const auto slide = [&](const auto& rays, const auto& lengths, const std::array<Squares, 64>& lines) {
    if (!(lines[index] & movers)) return;
    for (std::size_t r = 0; r < std::size(rays); ++r) {
      int at = to;
      for (int n = lengths[index][r]; n > 0; --n) {
        at += rays[r].delta;
        if (At(at) == kEmpty) continue;
        addFrom(at);
        break;
      }
    }
  };
  const auto jump = [&](Squares reach) {
    for (Squares from = reach & movers; from != 0; from &= from - 1) add(std::countr_zero(from), -1);
  };
  switch (kind) {
    case Knight: jump(kKnightMask[index]); break;
    case King: {
      jump(kKingMask[index]);
      MoveList castles;
      AddCastling(castles);
      for (const Move& castle : castles)
        if (castle.to == to) list.Add(castle);
      break;
    }
    case Bishop: slide(kBishopRays, kBishopRayLengths, kBishopLines); break;
    case Rook: slide(kRookRays, kRookRayLengths, kRookLines); break;
    case Queen:
      slide(kRookRays, kRookRayLengths, kRookLines);
      slide(kBishopRays, kBishopRayLengths, kBishopLines);
      break;
    case Pawn: {
      const int back = side_ == White ? -1 : 1;
      const bool promotes = RankOf(to) == (side_ == White ? 7 : 0);
      const auto addPawn = [&](int from) {
        if (from == kNoSquare || At(from) != mover) return;
        if (!promotes) return add(from, -1);
        for (int promotion : {Queen, Rook, Bishop, Knight}) add(from, promotion);
      };
      if (target == kEmpty) {
        const int one = Offset(to, {0, back});
        addPawn(one);
        if (one != kNoSquare && At(one) == kEmpty && RankOf(to) == (side_ == White ? 3 : 4))
          addPawn(Offset(one, {0, back}));
      }
      if (target != kEmpty || to == enPassant_) {
        addPawn(Offset(to, {-1, back}));
        addPawn(Offset(to, {1, back}));
      }
      break;
    }
    default: break;
  }
}

void Position::Play(const Move& move) {
  const Color us = side_;
  side_ = Opponent(us);
  if (us == Black) ++fullMove_;
  const int previousEnPassant = enPassant_;
  enPassant_ = kNoSquare;
  if (move.from == move.to) return;  // a null move

  const Man man = At(move.from);
  Put(move.to, move.promotion >= 0 ? MakeMan(us, move.promotion) : man);
  Put(move.from, kEmpty);
  castling_ &= static_cast<std::uint8_t>(~(RightsLostAt(move.from) | RightsLostAt(move.to)));
  if (KindOf(man) == Pawn) {
    const int forward = us == White ? 8 : -8;
    if (move.to == previousEnPassant) Put(move.to - forward, kEmpty);
    if (move.to - move.from == 2 * forward) enPassant_ = static_cast<std::int8_t>(move.from + forward);
  } else if (KindOf(man) == King) {
    kingSquares_[us] = move.to;
  }
  if (KindOf(man) == King && (move.to - move.from == 2 || move.from - move.to == 2)) {
    const int rank = RankOf(move.from);
    const bool kingside = move.to > move.from;
    const int rookFrom = SquareOf(kingside ? 7 : 0, rank), rookTo = SquareOf(kingside ? 5 : 3, rank);
    Put(rookTo, At(rookFrom));
    Put(rookFrom, kEmpty);
  }
}

void Position::Put(int square, Man man) {
  Man& on = board_[static_cast<std::size_t>(square)];
  men_[on] &= ~Bit(square);
  on = man;
  men_[man] |= Bit(square);
}

Diagram Position::ToDiagram() const {
  Diagram diagram;
  ClearDiagram(diagram);
  for (Man man = 1; man < men_.size(); ++man)
    for (Squares on = men_[man]; on != 0; on &= on - 1) {
      const int square = std::countr_zero(on);
      SetSquare(diagram, FileOf(square), RankOf(square), ColorOf(man) == White, KindOf(man));
    }
  return diagram;
}

std::uint64_t Perft(const Position& position, int depth) {
  MoveList moves;
  position.LegalMoves(moves);
  if (depth <= 1) return depth == 1 ? static_cast<std::uint64_t>(moves.size) : 1;
  std::uint64_t nodes = 0;
  for (const Move& move : moves) {
    Position next = position;
    next.Play(move);
    nodes += Perft(next, depth - 1);
  }
  return nodes;
}

}  // namespace chess
