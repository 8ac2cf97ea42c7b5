#pragma once
// A chess position with legal move generation, for following the moves of a game so that a
// diagram can show the board wherever the annotator asked for one.
#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace chess {

enum Color : std::uint8_t { White = 0, Black = 1 };
enum Kind : std::uint8_t { Pawn = 0, Knight = 1, Bishop = 2, Rook = 3, Queen = 4, King = 5 };

// Squares are rank * 8 + file: a1 = 0, b1 = 1, ... h8 = 63.
constexpr int SquareOf(int file, int rank) { return rank * 8 + file; }
constexpr int FileOf(int square) { return square & 7; }
constexpr int RankOf(int square) { return square >> 3; }
inline constexpr int kNoSquare = -1;

// A square's content: 0 empty, otherwise 1 + kind + 8 for black.
using Man = std::uint8_t;
inline constexpr Man kEmpty = 0;
constexpr Man MakeMan(Color color, int kind) { return static_cast<Man>(1 + kind + (color == Black ? 8 : 0)); }
constexpr int KindOf(Man man) { return (man & 7) - 1; }
constexpr Color ColorOf(Man man) { return man & 8 ? Black : White; }

// Plain bytes without initialisers, so that a move list costs nothing to set up.
struct Move {
  std::int8_t from;
  std::int8_t to;
  std::int8_t promotion;  // the kind a pawn becomes, -1 for none
  bool operator==(const Move&) const = default;
};
// Passes the turn: what a game that can no longer be followed plays to keep its move numbers.
inline constexpr Move kNullMove{0, 0, -1};

// Enough for any legal position (the most known is 218).
struct MoveList {
  std::array<Move, 256> moves;
  int size = 0;
  void Add(Move move) { moves[static_cast<std::size_t>(size++)] = move; }
  const Move* begin() const { return moves.data(); }
  const Move* end() const { return moves.data() + size; }
};

// A set of squares, one bit each, a1 the lowest.
using Squares = std::uint64_t;

class Position {
 public:
  static Position Start();
  // A position in Forsyth-Edwards Notation; none when the text is malformed or the position
  // cannot arise (no king or two kings of a colour, pawns on the first or last rank, the side
  // not to move in check). Move counters may be left out.
  static std::optional<Position> FromFen(std::string_view fen);

  Man At(int square) const { return board_[static_cast<std::size_t>(square)]; }
  // The squares men stand on.
  Squares Occupied() const { return byColor_[White] | byColor_[Black]; }
  Color SideToMove() const { return side_; }
  int FullMoveNumber() const { return fullMove_; }
  bool InCheck() const;

  // Every legal move of the side to move.
  void LegalMoves(MoveList& list) const;
  // The one legal move to the square of a piece of this kind standing on one of `from` (with a
  // pawn reaching the last rank, into `promotion`; -1 for no promotion, and castling as a move of
  // the king); none when no such move is legal or more than one is.
  std::optional<Move> FindMove(int kind, int to, int promotion, Squares from) const;
  // Whether a move by the rules of its piece leaves the mover's king safe.
  bool IsLegal(const Move& move) const;
  // Plays a move from LegalMoves (or a null move with from == to, which only passes the turn).
  void Play(const Move& move);
  // Plays the move FindMove finds; false, and the position as it was, when it finds none.
  bool PlayFound(int kind, int to, int promotion, Squares from);
  // The position before the last move played (null moves too): where a variation on that move
  // starts. The position itself when it was set up and no move has been played since.
  Position Before() const;

  // The same men on the same squares, the same side to move, rights and move number.
  bool operator==(const Position& other) const;

 private:
  void PseudoLegalMoves(MoveList& list) const;
  void AddPawnMoves(MoveList& list, int from) const;
  void AddCastling(MoveList& list) const;
  Squares MenOf(Color color, int kind) const { return byColor_[color] & byKind_[static_cast<std::size_t>(kind)]; }
  // The king's square when castling reaches the square; none otherwise.
  Squares CastlingFrom(int to) const;
  // The next ones are defined inline in position.cpp, their only user: every move read passes
  // through them.
  // The square of the one piece FindMove finds; kNoSquare for none.
  inline int Find(int kind, int to, Squares from) const;
  // Plays a move of a piece of the kind (any kind for a null move).
  inline void Apply(const Move& move, int kind);
  template <int kind>
  inline bool PlayFoundOf(int to, int promotion, Squares from);
  // The squares from which a piece of this kind of the side to move reaches the square by the
  // rules of the piece alone; some of its moves may leave the king in check.
  inline Squares MoversTo(int to, int kind) const;
  // Whether the mover's king is safe once the piece of this kind on `from` goes to `to`.
  inline bool KingSafeAfter(int from, int to, int kind) const;
  // Whether a man of `attackers` reaches the square, with `occupied` standing in the way.
  inline bool AttackedBy(int square, Squares attackers, Color by, Squares occupied) const;
  bool Attacked(int square, Color by) const;
  int KingSquare(Color color) const;
  // Puts a man on an empty square: in setting up and in taking a move back.
  void Put(int square, Man man);
  // Takes the man off a square: a pawn taken en passant, a castling rook.
  void Remove(int square);
  // Turns the pawn on the square into a man of the kind.
  void Promote(int square, int kind);
  // Takes the last move back, as recorded in last_.
  void TakeBack();

  std::array<Man, 64> board_{};
  // The squares of each kind and of each colour, kept in step with the board.
  std::array<Squares, 6> byKind_{};
  std::array<Squares, 2> byColor_{};
  Color side_ = White;
  std::uint8_t castling_ = 0;  // bits: white short, white long, black short, black long
  std::int8_t enPassant_ = kNoSquare;
  // What the last move changed beyond its own squares, so that it can be taken back: a few
  // bytes written with each move where a copy of the position before it would be many.
  struct LastMove {
    Move move{kNoSquare, kNoSquare, -1};  // from == kNoSquare: none since the set-up
    Man taken = kEmpty;                   // the man it took on its target square
    std::uint8_t castling = 0;
    std::int8_t enPassant = kNoSquare;
  };
  LastMove last_;
  int fullMove_ = 1;
};

// The number of move paths of the given depth: the standard check of a move generator.
std::uint64_t Perft(const Position& position, int depth);

}  // namespace chess
