#include "chess/position.h"

#include <algorithm>
#include <bit>

namespace chess {

namespace {

constexpr std::uint8_t kWhiteShort = 1, kWhiteLong = 2, kBlackShort = 4, kBlackLong = 8;
constexpr std::uint8_t kRightsOf[] = {kWhiteShort | kWhiteLong, kBlackShort | kBlackLong};
// The man each letter of a FEN board stands for; kEmpty for any other byte. A table rather than
// the C library's character tests, which a set-up position of a puzzle file calls dozens of
// times: FromFen of the dense puzzle file 15.7M instructions to 4.2M.
constexpr std::array<Man, 256> FenMen() {
  std::array<Man, 256> men{};
  constexpr std::string_view letters = "PNBRQK";  // in the order of the kinds
  for (int kind = Pawn; kind <= King; ++kind) {
    const auto letter = static_cast<unsigned char>(letters[static_cast<std::size_t>(kind)]);
    men[letter] = MakeMan(White, kind);
    men[letter - 'A' + 'a'] = MakeMan(Black, kind);
  }
  return men;
}
constexpr auto kFenMen = FenMen();

struct Step {
  int file, rank;
};
constexpr Step kKnightSteps[] = {{1, 2}, {2, 1}, {2, -1}, {1, -2}, {-1, -2}, {-2, -1}, {-2, 1}, {-1, 2}};
constexpr Step kKingSteps[] = {{1, 0}, {1, 1}, {0, 1}, {-1, 1}, {-1, 0}, {-1, -1}, {0, -1}, {1, -1}};
constexpr Step kRookSteps[] = {{1, 0}, {0, 1}, {-1, 0}, {0, -1}};
constexpr Step kBishopSteps[] = {{1, 1}, {-1, 1}, {-1, -1}, {1, -1}};

// Counts file and rank separately, so a line stops at the edge instead of wrapping onto the next
// rank. From e4 (28) with step {1, 1} it passes f5, g6 and h7 and returns 3.
constexpr int StepsToEdge(int square, Step step) {
  int file = square & 7, rank = square >> 3, steps = 0;
  for (;;) {
    file += step.file;
    rank += step.rank;
    if (file < 0 || file > 7 || rank < 0 || rank > 7) return steps;
    ++steps;
  }
}

// The one must be 64 bits wide before the shift, and the square must lie in 0 to 63: shifting by
// kNoSquare would be undefined.
constexpr Squares Bit(int square) { return Squares{1} << square; }

// For each square, the squares a knight, a king or a pawn reaches from it and the lines through
// it, and for each two squares on one line those between them: the lookups that keep following
// a game quick.
template <std::size_t N>
constexpr std::array<Squares, 64> StepMasks(const Step (&steps)[N], int reach) {
  // A reach of 1 gives single steps and 7 gives whole lines, both cut at the edge. A knight on a1
  // (0) gets only b3 (17) and c2 (10).
  std::array<Squares, 64> table{};
  for (int square = 0; square < 64; ++square)
    for (Step step : steps)
      for (int n = 1; n <= std::min(reach, StepsToEdge(square, step)); ++n)
        table[static_cast<std::size_t>(square)] |= Bit(square + n * (step.rank * 8 + step.file));
  return table;
}
constexpr auto kKnightMask = StepMasks(kKnightSteps, 1);
constexpr auto kKingMask = StepMasks(kKingSteps, 1);
// These lines run to the edge whatever stands on them; blocking men are looked up separately in
// kBetween.
constexpr auto kRookLines = StepMasks(kRookSteps, 7);
constexpr auto kBishopLines = StepMasks(kBishopSteps, 7);
// Where a pawn of each colour stands that attacks the square: one rank behind, seen from its side.
constexpr Step kWhitePawnSources[] = {{-1, -1}, {1, -1}};
constexpr Step kBlackPawnSources[] = {{-1, 1}, {1, 1}};
// The first index is the colour of the pawns, the second the attacked square. For white pawns and
// e4 (28) the entry holds d3 (19) and f3 (21).
constexpr std::array<std::array<Squares, 64>, 2> kPawnSources{StepMasks(kWhitePawnSources, 1), StepMasks(kBlackPawnSources, 1)};

// The king's eight steps cover ranks, files and diagonals. Two squares that share no line keep an
// empty entry, just as neighbours do, so a caller must first know that the squares are on one
// line.
constexpr std::array<std::array<Squares, 64>, 64> BetweenMasks() {
  std::array<std::array<Squares, 64>, 64> table{};
  for (int from = 0; from < 64; ++from)
    for (Step step : kKingSteps) {
      Squares passed = 0;
      for (int n = 1, to = from; n <= StepsToEdge(from, step); ++n) {
        to += step.rank * 8 + step.file;
        // Stored before the square itself joins the passed ones, which leaves both ends out: from
        // a1 to d1 the entry holds bits 1 and 2, the value 6.
        table[static_cast<std::size_t>(from)][static_cast<std::size_t>(to)] = passed;
        passed |= Bit(to);
      }
    }
  return table;
}
constexpr auto kBetween = BetweenMasks();

// The squares whose move or capture can take castling rights away.
constexpr Squares kCastlingSquares = Bit(SquareOf(0, 0)) | Bit(SquareOf(4, 0)) | Bit(SquareOf(7, 0)) |
                                     Bit(SquareOf(0, 7)) | Bit(SquareOf(4, 7)) | Bit(SquareOf(7, 7));

// The square one step away, or kNoSquare off the board.
int Offset(int square, Step step) {
  // Adding to the square number alone would carry a man from the h file to the a file of another
  // rank. The starting square must be on the board, so loops test for kNoSquare before stepping
  // on.
  const int file = FileOf(square) + step.file, rank = RankOf(square) + step.rank;
  return file < 0 || file > 7 || rank < 0 || rank > 7 ? kNoSquare : SquareOf(file, rank);
}

Move MakeMove(int from, int to, int promotion = -1) {
  return {static_cast<std::int8_t>(from), static_cast<std::int8_t>(to), static_cast<std::int8_t>(promotion)};
}

Color Opponent(Color color) { return color == White ? Black : White; }

// The castling rights a move on this square takes away (a king or rook leaving, a rook taken).
std::uint8_t RightsLostAt(int square) {
  // Apply joins the results for both ends of a move. A rook going from h1 to take on h8 gives 1 |
  // 4 = 5, so both sides lose short castling.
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
    if (c < '0' || c > '9') return false;
    value = value * 10 + (c - '0');
  }
  return true;
}

}  // namespace

// The dereference needs FromFen to accept this text, so any stricter rule there has to keep
// admitting the starting position.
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
    if (const Man man = kFenMen[static_cast<unsigned char>(c)]; man != kEmpty) {
      if (file > 7 || ((rank == 0 || rank == 7) && KindOf(man) == Pawn)) return std::nullopt;
      p.Put(SquareOf(file++, rank), man);
    } else if (c >= '1' && c <= '8') {
      file += c - '0';
      if (file > 8) return std::nullopt;
    } else if (c == '/') {
      if (file != 8 || rank == 0) return std::nullopt;
      --rank;
      file = 0;
    } else {
      return std::nullopt;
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

  for (const Color color : {White, Black})
    if (std::popcount(p.MenOf(color, King)) != 1) return std::nullopt;
  if (p.Attacked(p.KingSquare(Opponent(p.side_)), p.side_)) return std::nullopt;
  return p;
}

// The index of the lowest set bit; with no king it would be 64, one past the last square.
int Position::KingSquare(Color color) const { return std::countr_zero(MenOf(color, King)); }

// Uses the fact that a piece on the square would reach its attackers by the same steps, with pawns
// needing a table per colour. The kind sets hold both colours, so `attackers` picks the side and
// `by` only the pawn direction. Passing both sets in lets KingSafeAfter ask about a board that has
// not been played.
inline bool Position::AttackedBy(int square, Squares attackers, Color by, Squares occupied) const {
  const auto index = static_cast<std::size_t>(square);
  const auto men = [&](int kind) { return byKind_[static_cast<std::size_t>(kind)]; };
  const Squares steppers =
      (kPawnSources[by][index] & men(Pawn)) | (kKnightMask[index] & men(Knight)) | (kKingMask[index] & men(King));
  // A slider on one of the square's lines attacks it when nothing stands between them.
  const Squares queens = men(Queen);
  // Queens count on both sorts of line.
  Squares sliders = (kRookLines[index] & (men(Rook) | queens)) | (kBishopLines[index] & (men(Bishop) | queens));
  if (steppers & attackers) return true;
  // Each pass drops the lowest set bit, so only sliders actually on a line are tested for men in
  // between.
  for (sliders &= attackers; sliders != 0; sliders &= sliders - 1)
    if (!(kBetween[index][static_cast<std::size_t>(std::countr_zero(sliders))] & occupied)) return true;
  return false;
}

bool Position::Attacked(int square, Color by) const { return AttackedBy(square, byColor_[by], by, Occupied()); }

bool Position::InCheck() const { return Attacked(KingSquare(side_), Opponent(side_)); }

void Position::AddPawnMoves(MoveList& list, int from) const {
  const int forward = side_ == White ? 1 : -1;
  const int startRank = side_ == White ? 1 : 6;
  const int lastRank = side_ == White ? 7 : 0;
  // A pawn reaching the last rank, by a step or a capture, gives four moves, one for each piece it
  // can become.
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
    // Tested only once the first square is known to be empty, since a pawn cannot jump over a man.
    if (RankOf(from) == startRank && two != kNoSquare && At(two) == kEmpty) add(two);
  }
  for (int df : {-1, 1}) {
    const int to = Offset(from, {df, forward});
    if (to == kNoSquare) continue;
    // The en passant square is empty, so the capture test alone would miss it. An unset enPassant_
    // cannot match, because kNoSquare was skipped above.
    if ((At(to) != kEmpty && ColorOf(At(to)) != side_) || to == enPassant_) add(to);
  }
}

void Position::AddCastling(MoveList& list) const {
  const int rank = side_ == White ? 0 : 7;
  const std::uint8_t shortRight = side_ == White ? kWhiteShort : kBlackShort;
  const std::uint8_t longRight = side_ == White ? kWhiteLong : kBlackLong;
  const int king = SquareOf(4, rank);
  const Color them = Opponent(side_);
  // Castling out of check is ruled out here for both sides. Checking the rights first saves the
  // attack lookup once they are gone.
  if (!(castling_ & (shortRight | longRight)) || Attacked(king, them)) return;
  const auto empty = [&](int fromFile, int toFile) {
    for (int f = fromFile; f <= toFile; ++f)
      if (At(SquareOf(f, rank)) != kEmpty) return false;
    return true;
  };
  // The square the king passes must be safe; the one it lands on is checked with every move.
  if ((castling_ & shortRight) && empty(5, 6) && !Attacked(SquareOf(5, rank), them))
    list.Add(MakeMove(king, SquareOf(6, rank)));
  // The b file must be empty for the rook to pass, but an attack on it does not matter, as the
  // king crosses only the d file.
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
          // A man of the own side ends the line before its square is added; an opposing one ends
          // it just after, as a capture.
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

// Looks at the board as the move leaves it, without playing the move: what following a game
// does for every move it reads.
inline bool Position::KingSafeAfter(int from, int to, int kind) const {
  const Color them = Opponent(side_);
  const Squares toBit = Bit(to);
  // A king left in check by a null move still cannot be taken: every position keeps both kings.
  if (byKind_[King] & toBit) return false;
  // Emptying the starting square opens lines through it, so a pinned piece shows up, and so does a
  // king that merely retreats along a checking slider's line.
  Squares occupied = (Occupied() & ~Bit(from)) | toBit;
  // A man taken on the target square no longer gives check, even though the kind sets still hold
  // it.
  Squares attackers = byColor_[them] & ~toBit;
  if (kind == Pawn && to == enPassant_) [[unlikely]] {
    // The pawn taken en passant stands behind the target: for White moving to d6 (43) it is on d5
    // (35). Removing it may open a line to the king.
    const Squares taken = Bit(to + (side_ == White ? -8 : 8));
    occupied &= ~taken;
    attackers &= ~taken;
  }
  // The sets still show the king on its old square, so a king move has to be tested at its target.
  return !AttackedBy(kind == King ? to : KingSquare(side_), attackers, them, occupied);
}

bool Position::IsLegal(const Move& move) const { return KingSafeAfter(move.from, move.to, KindOf(At(move.from))); }

void Position::LegalMoves(MoveList& list) const {
  MoveList candidates;
  PseudoLegalMoves(candidates);
  // The caller's list may hold earlier moves; it is restarted here.
  list.size = 0;
  for (const Move& move : candidates)
    if (IsLegal(move)) list.Add(move);
}

// Looks from the target square back to the pieces that can reach it, as AttackedBy does: far
// quicker than generating every move when a game's moves are followed one by one. Forced
// inline: too large for the compiler to inline by itself, and called from one place.
[[gnu::always_inline]] inline Squares Position::MoversTo(int to, int kind) const {
  const Squares toBit = Bit(to);
  if (byColor_[side_] & toBit) return 0;
  const auto index = static_cast<std::size_t>(to);
  const Squares movers = MenOf(side_, kind);
  // Keeps the movers with a clear view of the target. `from & -from` isolates the lowest set bit:
  // 12 gives 4.
  const auto slide = [&](Squares lines) {
    Squares found = 0;
    for (Squares from = lines & movers; from != 0; from &= from - 1)
      if (!(kBetween[index][static_cast<std::size_t>(std::countr_zero(from))] & Occupied())) found |= from & -from;
    return found;
  };
  switch (kind) {
    case Knight: return kKnightMask[index] & movers;
    // The rights are tested first, so a king that can no longer castle skips generating castling
    // moves.
    case King: return (kKingMask[index] & movers) | (castling_ & kRightsOf[side_] ? CastlingFrom(to) : 0);
    case Bishop: return slide(kBishopLines[index]);
    case Rook: return slide(kRookLines[index]);
    case Queen: return slide(kRookLines[index] | kBishopLines[index]);
    case Pawn: {
      const int back = side_ == White ? -8 : 8;
      const int rank = RankOf(to);
      // This also keeps the square behind the target on the board, so the shifts below stay in
      // range.
      if (rank == (side_ == White ? 0 : 7)) return 0;  // no pawn moves onto its own first rank
      Squares found = 0;
      if (!(Occupied() & toBit)) {
        const int one = to + back;
        // A pawn directly behind the target blocks any pawn further back. For White to e4 (28), e3
        // (20) is looked at first, and e2 (12) only when e3 is empty.
        if (movers & Bit(one))
          found |= Bit(one);
        else if (At(one) == kEmpty && rank == (side_ == White ? 3 : 4))
          found |= movers & Bit(one + back);
      }
      if ((byColor_[Opponent(side_)] & toBit) || to == enPassant_) found |= kPawnSources[side_][index] & movers;
      return found;
    }
    default: return 0;
  }
}

// Reuses AddCastling so that the conditions for castling are kept in one place.
Squares Position::CastlingFrom(int to) const {
  MoveList castles;
  AddCastling(castles);
  for (const Move& castle : castles)
    if (castle.to == to) return Bit(castle.from);
  return 0;
}

// Forced inline, as the steps of MoversTo are: one body from the move's text to the board after it.
[[gnu::always_inline]] inline int Position::Find(int kind, int to, Squares from) const {
  from &= MoversTo(to, kind);
  if (!from) return kNoSquare;
  const int first = std::countr_zero(from);
  // The commonest case by far: one piece of the kind reaches the square.
  if (!(from & (from - 1))) return KingSafeAfter(first, to, kind) ? first : kNoSquare;
  int found = kNoSquare;
  for (; from != 0; from &= from - 1) {
    const int square = std::countr_zero(from);
    if (!KingSafeAfter(square, to, kind)) continue;
    if (found != kNoSquare) return kNoSquare;  // ambiguous
    found = square;
  }
  return found;
}

// The board's squares and sets change together, computed from what stood there before any is
// written: the sets are not read again after each byte of the board is stored.
[[gnu::always_inline]] inline void Position::Apply(const Move& move, int kind) {
  const Color us = side_, them = Opponent(us);
  const int from = move.from, to = move.to;
  const Man moved = board_[static_cast<std::size_t>(from)], taken = board_[static_cast<std::size_t>(to)];
  const std::int8_t previousEnPassant = enPassant_;
  last_ = {move, taken, castling_, previousEnPassant};
  side_ = them;
  if (us == Black) ++fullMove_;
  enPassant_ = kNoSquare;
  if (from == to) return;  // a null move

  const Squares fromBit = Bit(from), toBit = Bit(to);
  if (taken != kEmpty) {
    byColor_[them] ^= toBit;
    byKind_[static_cast<std::size_t>(KindOf(taken))] ^= toBit;
  }
  byColor_[us] ^= fromBit | toBit;
  byKind_[static_cast<std::size_t>(kind)] ^= fromBit | toBit;
  board_[static_cast<std::size_t>(from)] = kEmpty;
  board_[static_cast<std::size_t>(to)] = moved;
  // Most moves of a game touch none of the corners and kings' squares: the rights stay.
  if ((fromBit | toBit) & kCastlingSquares) [[unlikely]]
    castling_ &= static_cast<std::uint8_t>(~(RightsLostAt(from) | RightsLostAt(to)));
  if (kind == Pawn) {
    if (to - from == 16 || from - to == 16)
      enPassant_ = static_cast<std::int8_t>((from + to) / 2);
    else if (to == previousEnPassant) [[unlikely]]
      Remove(to + (us == White ? -8 : 8));
    else if (move.promotion >= 0) [[unlikely]]
      Promote(to, move.promotion);
  } else if (kind == King && (to - from == 2 || from - to == 2)) [[unlikely]] {
    const int rank = RankOf(from);
    const bool kingside = to > from;
    Remove(SquareOf(kingside ? 7 : 0, rank));
    Put(SquareOf(kingside ? 5 : 3, rank), MakeMan(us, Rook));
  }
}

void Position::Remove(int square) {
  const Man man = board_[static_cast<std::size_t>(square)];
  board_[static_cast<std::size_t>(square)] = kEmpty;
  byKind_[static_cast<std::size_t>(KindOf(man))] &= ~Bit(square);
  byColor_[ColorOf(man)] &= ~Bit(square);
}

void Position::Promote(int square, int kind) {
  const Man pawn = board_[static_cast<std::size_t>(square)];
  Remove(square);
  Put(square, MakeMan(ColorOf(pawn), kind));
}

std::optional<Move> Position::FindMove(int kind, int to, int promotion, Squares from) const {
  const int found = Find(kind, to, from);
  if (found == kNoSquare) return std::nullopt;
  return MakeMove(found, to, promotion);
}

void Position::Play(const Move& move) { Apply(move, KindOf(At(move.from))); }

// One copy of the steps for each kind of piece, in which the tests of the kind fall away:
// PlayFound on the dense PGN benchmark file 16.2M instructions to 15.3M.
template <int kind>
[[gnu::always_inline]] inline bool Position::PlayFoundOf(int to, int promotion, Squares from) {
  const int found = Find(kind, to, from);
  if (found == kNoSquare) return false;
  Apply(MakeMove(found, to, promotion), kind);
  return true;
}

bool Position::PlayFound(int kind, int to, int promotion, Squares from) {
  switch (kind) {
    case Pawn: return PlayFoundOf<Pawn>(to, promotion, from);
    case Knight: return PlayFoundOf<Knight>(to, promotion, from);
    case Bishop: return PlayFoundOf<Bishop>(to, promotion, from);
    case Rook: return PlayFoundOf<Rook>(to, promotion, from);
    case Queen: return PlayFoundOf<Queen>(to, promotion, from);
    case King: return PlayFoundOf<King>(to, promotion, from);
    default: return false;
  }
}

// last_ is left out, so positions reached by different last moves can still be equal.
bool Position::operator==(const Position& other) const {
  return board_ == other.board_ && byKind_ == other.byKind_ && byColor_ == other.byColor_ && side_ == other.side_ &&
         castling_ == other.castling_ && enPassant_ == other.enPassant_ && fullMove_ == other.fullMove_;
}

Position Position::Before() const {
  // Works on a copy whose record is emptied by TakeBack, so asking that copy for its own Before
  // returns it unchanged.
  Position before = *this;
  if (last_.move.from != kNoSquare) before.TakeBack();
  return before;
}

void Position::TakeBack() {
  const Move move = last_.move;
  const Color them = side_, us = Opponent(them);
  side_ = us;
  if (us == Black) --fullMove_;
  castling_ = last_.castling;
  // Restored before the men are moved, as the test for an en passant capture below compares the
  // target with it.
  enPassant_ = last_.enPassant;
  const Man taken = last_.taken;
  last_ = {};
  if (move.from == move.to) return;  // a null move

  const auto from = static_cast<std::size_t>(move.from), to = static_cast<std::size_t>(move.to);
  const Squares fromBit = Bit(move.from), toBit = Bit(move.to);
  const int placed = KindOf(board_[to]);
  // A promoted piece goes back as a pawn, while `placed` still names the kind whose bit must leave
  // the target.
  const int kind = move.promotion >= 0 ? Pawn : placed;
  byColor_[us] ^= fromBit | toBit;
  byKind_[static_cast<std::size_t>(placed)] &= ~toBit;
  byKind_[static_cast<std::size_t>(kind)] |= fromBit;
  board_[from] = MakeMan(us, kind);
  board_[to] = kEmpty;
  // Put only adds bits, so the mover has to be gone from the target first.
  if (taken != kEmpty) Put(move.to, taken);
  // The record holds no taken man for an en passant capture, as the target was empty; the pawn
  // returns to the square behind it.
  if (kind == Pawn && move.to == enPassant_) {
    Put(move.to + (us == White ? -8 : 8), MakeMan(them, Pawn));
  } else if (kind == King && (move.to - move.from == 2 || move.from - move.to == 2)) {
    const int rank = RankOf(move.from);
    const bool kingside = move.to > move.from;
    const int rookTo = SquareOf(kingside ? 5 : 3, rank);
    board_[static_cast<std::size_t>(rookTo)] = kEmpty;
    byKind_[Rook] &= ~Bit(rookTo);
    byColor_[us] &= ~Bit(rookTo);
    Put(SquareOf(kingside ? 7 : 0, rank), MakeMan(us, Rook));
  }
}

// Old bits are not cleared: on an occupied square the previous man would stay in its sets and the
// two forms would disagree.
void Position::Put(int square, Man man) {
  board_[static_cast<std::size_t>(square)] = man;
  byKind_[static_cast<std::size_t>(KindOf(man))] |= Bit(square);
  byColor_[ColorOf(man)] |= Bit(square);
}

std::uint64_t Perft(const Position& position, int depth) {
  MoveList moves;
  position.LegalMoves(moves);
  // At depth 1 the length of the list is the answer, which spares playing the last moves. Depth 0
  // counts as one path; from the starting position depth 1 gives 20 and depth 2 gives 400.
  if (depth <= 1) return depth == 1 ? static_cast<std::uint64_t>(moves.size) : 1;
  std::uint64_t nodes = 0;
  for (const Move& move : moves) {
    // Each branch plays on its own copy, so nothing has to be taken back; a position without legal
    // moves adds 0 at greater depths.
    Position next = position;
    next.Play(move);
    nodes += Perft(next, depth - 1);
  }
  return nodes;
}

}  // namespace chess
