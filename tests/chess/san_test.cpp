#include "chess/san.h"

#include <gtest/gtest.h>

#include <string>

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

}  // namespace
