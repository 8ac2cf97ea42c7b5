#include "chess/san.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "input/position_diagram.h"

namespace {

using chess::Position;

std::string SquareName(int square) {
  return std::string{static_cast<char>('a' + chess::FileOf(square)), static_cast<char>('1' + chess::RankOf(square))};
}

// The move as "e2e4", "e7e8q"; "none" when the text fits no legal move or more than one.
std::string Read(const char* fen, const char* san) {
  const auto position = Position::FromFen(fen);
  if (!position) return "bad fen";
  const auto move = chess::ParseSan(*position, san);
  if (!move) return "none";
  std::string text = SquareName(move->from) + SquareName(move->to);
  if (move->promotion >= 0) text += "pnbrqk"[move->promotion];
  return text;
}

constexpr const char* kStart = "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1";
// Knights on b1 and f1 both reach d2; rooks on a1 and a5 both reach a3; queens on h4, e4, h1;
// a black rook on e8 to take.
constexpr const char* kTwins = "2k1r3/8/8/R7/4Q2Q/8/8/RN3NKQ w - - 0 1";
constexpr const char* kPromote = "1n2k3/P7/8/8/8/8/8/4K3 w - - 0 1";
constexpr const char* kCastle = "r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1";
constexpr const char* kPassant = "4k3/8/8/3Pp3/8/8/8/4K3 w - e6 0 2";

TEST(San, ReadsEveryForm) {
  struct Case {
    const char* fen;
    const char* san;
    const char* move;
  } cases[] = {
      {kStart, "e4", "e2e4"},
      {kStart, "Nf3", "g1f3"},
      {kStart, "Ng1-f3", "g1f3"},
      {kStart, "e5", "none"},
      {kStart, "Ke2", "none"},
      {kStart, "Bb5", "none"},
      {kTwins, "Nd2", "none"},  // two knights: needs their file
      {kTwins, "Nbd2", "b1d2"},
      {kTwins, "Nfd2", "f1d2"},
      {kTwins, "Ra3", "none"},  // two rooks on one file: needs their rank
      {kTwins, "R1a3", "a1a3"},
      {kTwins, "R5a3", "a5a3"},
      {kTwins, "Qh2", "none"},  // three queens: h4 and h1 share a file, h4 and e4 a rank
      {kTwins, "Qhh2", "none"},
      {kTwins, "Qh4h2", "h4h2"},
      {kTwins, "Qh1h2+", "h1h2"},
      {kTwins, "Qe4e8", "e4e8"},  // a capture without its sign
      {kTwins, "Qxe8#", "e4e8"},
      {kPromote, "a8=Q", "a7a8q"},
      {kPromote, "a8N", "a7a8n"},
      {kPromote, "axb8=R+", "a7b8r"},
      {kPromote, "a8", "none"},  // a promotion must say into what
      {kPromote, "a8=K", "none"},
      {kCastle, "O-O", "e1g1"},
      {kCastle, "0-0-0", "e1c1"},
      {"r3k2r/8/8/8/8/8/8/R3K2R b KQkq - 0 1", "O-O-O!?", "e8c8"},
      {"r3k2r/8/8/8/8/8/8/R3K2R w Qkq - 0 1", "O-O", "none"},  // the right is gone
      {"r3k2r/8/8/8/8/8/5r2/R3K2R w KQkq - 0 1", "O-O", "none"},  // in check
      {"r3k2r/8/8/8/8/8/6r1/R3K2R w KQkq - 0 1", "O-O-O", "e1c1"},
      {"r3k2r/8/8/8/8/8/3r4/R3K2R w KQkq - 0 1", "O-O-O", "none"},  // the king would pass d1
      {kPassant, "dxe6", "d5e6"},
      {kPassant, "d6", "d5d6"},
      {"4k3/8/8/8/8/8/4r3/4K3 w - - 0 1", "Kxe2", "e1e2"},
      {"4k3/8/8/8/1b6/8/3N4/4K3 w - - 0 1", "Nf3", "none"},  // the knight is pinned
      {kStart, "", "none"},
      {kStart, "xx", "none"},
      {kStart, "Nf3f", "none"},
  };
  for (const Case& c : cases) EXPECT_EQ(Read(c.fen, c.san), c.move) << c.san << " in " << c.fen;
}

TEST(San, NullMovePassesTheTurn) {
  Position position = Position::Start();
  const auto move = chess::ParseSan(position, "--");
  ASSERT_TRUE(move);
  EXPECT_EQ(move->from, move->to);
  position.Play(*move);
  EXPECT_EQ(position.SideToMove(), chess::Black);
  EXPECT_TRUE(chess::ParseSan(position, "e5"));
}

// A game that can no longer be followed passes the turn, even out of a check; the king that was
// left in check is not taken then.
TEST(San, KingLeftInCheckCannotBeTaken) {
  Position position = *Position::FromFen("4k3/8/8/8/8/8/4Q3/4K3 b - - 0 1");
  position.Play(chess::kNullMove);
  EXPECT_FALSE(chess::ParseSan(position, "Qxe8"));
  EXPECT_EQ(chess::ParseSan(position, "Qe7"), (chess::Move{chess::SquareOf(4, 1), chess::SquareOf(4, 6), -1}));
}

// Playing a move from its text is reading it and playing what it reads; a text that names no
// legal move leaves the position as it was.
TEST(San, PlaySanPlaysWhatParseSanReads) {
  for (const char* san : {"Nf3", "e4", "Nbd2", "Bb5", "--", "Nxe5", ""}) {
    Position played = Position::Start(), read = Position::Start();
    const bool playedOne = chess::PlaySan(played, san);
    const auto move = chess::ParseSan(read, san);
    EXPECT_EQ(playedOne, move.has_value()) << san;
    if (move) read.Play(*move);
    EXPECT_EQ(DiagramOf(played), DiagramOf(read)) << san;
    EXPECT_EQ(played.SideToMove(), read.SideToMove()) << san;
  }
}

TEST(San, EnPassantTakesThePawn) {
  Position position = *Position::FromFen(kPassant);
  position.Play(*chess::ParseSan(position, "dxe6"));
  EXPECT_EQ(position.At(chess::SquareOf(4, 4)), chess::kEmpty);  // e5 emptied
  EXPECT_EQ(position.At(chess::SquareOf(4, 5)), chess::MakeMan(chess::White, Pawn));
}

// The moves a text names, found the plain way: every legal move of the position, kept where
// its piece, target, starting file or rank and promotion fit. Castling is the king's move.
std::vector<chess::Move> Fitting(const Position& position, const chess::MoveList& legal, int kind, int to, int file,
                                 int rank, int promotion) {
  std::vector<chess::Move> fitting;
  for (const chess::Move& move : legal)
    if (chess::KindOf(position.At(move.from)) == kind && move.to == to && move.promotion == promotion &&
        (file < 0 || chess::FileOf(move.from) == file) && (rank < 0 || chess::RankOf(move.from) == rank))
      fitting.push_back(move);
  return fitting;
}

// Positions along random games from a few rich starts (castling both ways, pins, en passant,
// promotions), now and then a null move: what a game that can no longer be followed plays.
std::vector<Position> RandomPositions() {
  const char* starts[] = {
      kStart,
      "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1",
      "r3k2r/Pppp1ppp/1b3nbN/nP6/BBP1P3/q4N2/Pp1P2PP/R2Q1RK1 w kq - 0 1",
      "8/2p5/3p4/KP5r/1R3p1k/8/4P1P1/8 w - - 0 1",
      "rnbq1k1r/pp1Pbppp/2p5/8/2B5/8/PPP1NnPP/RNBQK2R w KQ - 1 8",
      "1n2k3/P1P3P1/8/3Pp3/8/8/1p4p1/R3K2R w KQ e6 0 1",
  };
  std::mt19937 random(27);
  std::vector<Position> positions;
  for (const char* fen : starts)
    for (int game = 0; game < 5; ++game) {
      Position position = *Position::FromFen(fen);
      for (int ply = 0; ply < 30; ++ply) {
        positions.push_back(position);
        chess::MoveList moves;
        position.LegalMoves(moves);
        if (moves.size == 0) break;
        const auto pick = std::uniform_int_distribution<int>(0, moves.size)(random);
        position.Play(pick == moves.size ? chess::kNullMove : moves.moves[static_cast<std::size_t>(pick)]);
      }
    }
  return positions;
}

// Every piece to every square, bare and with each starting file and each rank, with and without
// a promotion, a capture sign and a check mark, and castling: the text reads as the one move
// the legal moves hold for it, or as none where they hold none or several; played, it leaves
// the position the move leaves.
TEST(San, AgreesWithTheLegalMovesInRandomPositions) {
  const char* marks[] = {"", "+", "#", "!?"};
  int read = 0;
  for (const Position& position : RandomPositions()) {
    chess::MoveList legal;
    position.LegalMoves(legal);
    const auto check = [&](const std::string& san, const std::vector<chess::Move>& fitting) {
      const auto move = chess::ParseSan(position, san);
      const std::optional<chess::Move> expected =
          fitting.size() == 1 ? std::optional<chess::Move>(fitting[0]) : std::nullopt;
      ASSERT_EQ(move, expected) << san;
      Position played = position, wanted = position;
      ASSERT_EQ(chess::PlaySan(played, san), expected.has_value()) << san;
      if (expected) wanted.Play(*expected);
      ASSERT_EQ(played, wanted) << san;
      read += expected.has_value();
    };
    int variant = 0;
    for (int kind = Pawn; kind <= King; ++kind)
      for (int to = 0; to < 64; ++to)
        for (int given = -1; given < 16; ++given) {  // none, a file, a rank
          const int file = given >= 0 && given < 8 ? given : -1, rank = given >= 8 ? given - 8 : -1;
          std::string san;
          if (kind != Pawn || ++variant % 5 == 0) san += "PNBRQK"[kind];
          if (file >= 0) san += static_cast<char>('a' + file);
          if (rank >= 0) san += static_cast<char>('1' + rank);
          if (++variant % 3 == 0) san += 'x';
          san += SquareName(to);
          const std::string mark = marks[++variant % 4];
          check(san + mark, Fitting(position, legal, kind, to, file, rank, -1));
          if (kind != Pawn || (given >= 0 && given < 8 && given % 3 != 0)) continue;
          for (int promotion = Knight; promotion <= King; ++promotion)
            check(san + "=" + "PNBRQK"[promotion] + mark, Fitting(position, legal, kind, to, file, rank, promotion));
        }
    const int home = position.SideToMove() == chess::White ? 0 : 7;
    check("O-O", Fitting(position, legal, King, chess::SquareOf(6, home), 4, home, -1));
    check("0-0-0+", Fitting(position, legal, King, chess::SquareOf(2, home), 4, home, -1));
  }
  EXPECT_GT(read, 5000);  // the positions offer plenty of moves to read
}

}  // namespace
