// Node counts of the standard test positions, as published for every move generator.
#include <gtest/gtest.h>

#include "chess/position.h"
#include "input/position_diagram.h"

namespace {

struct PerftCase {
  const char* name;
  const char* fen;
  int depth;
  std::uint64_t nodes;
};

const PerftCase kCases[] = {
    {"start", "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1", 5, 4865609},
    {"kiwipete", "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1", 3, 97862},
    {"rook endgame", "8/2p5/3p4/KP5r/1R3p1k/8/4P1P1/8 w - - 0 1", 5, 674624},
    {"promotions", "r3k2r/Pppp1ppp/1b3nbN/nP6/BBP1P3/q4N2/Pp1P2PP/R2Q1RK1 w kq - 0 1", 4, 422333},
    {"promotions mirrored", "r2q1rk1/pP1p2pp/Q4n2/bbp1p3/Np6/1B3NBn/pPPP1PPP/R3K2R b KQ - 0 1", 4, 422333},
    {"position 5", "rnbq1k1r/pp1Pbppp/2p5/8/2B5/8/PPP1NnPP/RNBQK2R w KQ - 1 8", 3, 62379},
    {"position 6", "r4rk1/1pp1qppp/p1np1n2/2b1p1B1/2B1P1b1/P1NP1N2/1PP1QPPP/R4RK1 w - - 0 10", 3, 89890},
    {"en passant", "8/8/8/2k5/3Pp3/8/8/4K3 b - d3 0 1", 1, 9},
};

TEST(Perft, StandardPositions) {
  for (const PerftCase& c : kCases) {
    const auto position = chess::Position::FromFen(c.fen);
    ASSERT_TRUE(position) << c.name;
    EXPECT_EQ(chess::Perft(*position, c.depth), c.nodes) << c.name;
  }
}

// Every move of two plies from each test position, null moves too, taken back by Before().
TEST(Perft, BeforeTakesEveryMoveBack) {
  for (const PerftCase& c : kCases) {
    const chess::Position start = *chess::Position::FromFen(c.fen);
    EXPECT_EQ(start.Before(), start) << c.name;
    chess::MoveList moves;
    start.LegalMoves(moves);
    moves.Add(chess::kNullMove);
    for (const chess::Move& move : moves) {
      chess::Position next = start;
      next.Play(move);
      ASSERT_EQ(next.Before(), start) << c.name << " " << int{move.from} << "-" << int{move.to};
      chess::MoveList replies;
      next.LegalMoves(replies);
      for (const chess::Move& reply : replies) {
        chess::Position after = next;
        after.Play(reply);
        ASSERT_EQ(after.Before(), next) << c.name << " " << int{reply.from} << "-" << int{reply.to};
      }
    }
  }
}

TEST(Perft, ImpossiblePositionsAreRefused) {
  const char* bad[] = {
      "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKKNR w KQkq - 0 1",  // two white kings
      "8/8/8/8/8/8/8/4K3 w - - 0 1",                                // no black king
      "4k3/8/8/8/8/8/8/4K2P w - - 0 1",                             // a pawn on the first rank
      "4k3/8/8/8/8/8/4R3/4K3 w - - 0 1",                            // black in check, white to move
      "4k3/8/8/8/8/8/8/4K3 x - - 0 1",                              // no side to move
      "4k3/8/8/8/8/8/8/4K3",                                        // no side at all
      "4k3/8/8/9/8/8/8/4K3 w - - 0 1",                              // a rank too long
      "4k3/8/8/8/8/8/4K3 w - - 0 1",                                // seven ranks
      "",
  };
  for (const char* fen : bad) EXPECT_FALSE(chess::Position::FromFen(fen)) << fen;
}

TEST(Perft, DiagramOfStartPosition) {
  const Diagram d = DiagramOf(chess::Position::Start());
  EXPECT_EQ(d.squares[4 * 8 + 0], 23);  // white king on e1, a dark square
  EXPECT_EQ(d.squares[4 * 8 + 7], 24);  // black king on e8, a light square
  EXPECT_EQ(d.squares[0 * 8 + 1], 2);   // white pawn on a2, light
  EXPECT_EQ(d.squares[0 * 8 + 3], 0);   // a4 empty, light
}

// Every man of both colours on light and dark squares, each square as the diagram queue sets it.
TEST(Perft, DiagramOfEveryMan) {
  const chess::Position position = *chess::Position::FromFen(kCases[1].fen);
  Diagram expected;
  ClearDiagram(expected);
  for (int square = 0; square < 64; ++square)
    if (const chess::Man man = position.At(square); man != chess::kEmpty)
      SetSquare(expected, chess::FileOf(square), chess::RankOf(square), chess::ColorOf(man) == chess::White,
                chess::KindOf(man));
  EXPECT_EQ(DiagramOf(position), expected);
}

}  // namespace
