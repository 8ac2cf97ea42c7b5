/*
 * Checks the square codes of a board and the queue that holds boards. A code joins the piece with
 * the shade of its square: an empty square is 1 when dark and 0 when light, and a piece gives 2 +
 * 4 * kind, plus 2 for black, plus 1 on a dark square. Clearing, placing and turning must all keep
 * that shade right.
 */
#include "records/diagram.h"

#include <gtest/gtest.h>

namespace {

// Squares run up the files, a1 = 0, a2 = 1, b1 = 8, h8 = 63.
int Square(char file, char rank) { return (file - 'a') * 8 + (rank - '1'); }

TEST(Diagram, ClearGivesTheChessboardShades) {
  Diagram d;
  ClearDiagram(d);
  EXPECT_EQ(d.squares[Square('a', '1')], 1);
  EXPECT_EQ(d.squares[Square('a', '2')], 0);
  EXPECT_EQ(d.squares[Square('b', '1')], 0);
  EXPECT_EQ(d.squares[Square('h', '8')], 1);
  EXPECT_EQ(d.squares[Square('h', '1')], 0);
}

TEST(Diagram, SetSquareKeepsTheShade) {
  Diagram d;
  ClearDiagram(d);
  // A king is kind 5, so here the code is 2 + 20 + 2 + 0 = 24, and the white king on dark e1 gets
  // 2 + 20 + 0 + 1 = 23.
  SetSquare(d, 4, 7, false, King);  // black king e8, a light square
  SetSquare(d, 4, 0, true, King);   // white king e1, a dark square
  SetSquare(d, 0, 1, true, Pawn);   // white pawn a2, light
  SetSquare(d, 3, 6, false, Knight);  // black knight d7, light
  EXPECT_EQ(d.squares[Square('e', '8')], 24);
  EXPECT_EQ(d.squares[Square('e', '1')], 23);
  EXPECT_EQ(d.squares[Square('a', '2')], 2);
  EXPECT_EQ(d.squares[Square('d', '7')], 8);
}

TEST(Diagram, RotationTurnsTheBoard) {
  Diagram d;
  ClearDiagram(d);
  SetSquare(d, 0, 1, true, Pawn);
  // The half turn takes square n to 63 - n: a2 is 1 and lands on 62, which is h7.
  RotateDiagram(d);
  EXPECT_EQ(d.squares[Square('h', '7')], 2);
  EXPECT_EQ(d.squares[Square('a', '2')], 0);
  Diagram e;
  ClearDiagram(e);
  SetSquare(e, 4, 0, true, King);
  SetSquare(e, 4, 7, false, King);
  RotateDiagram(e);
  // Rotation keeps every square's shade: the kings keep their codes.
  EXPECT_EQ(e.squares[Square('d', '8')], 23);
  EXPECT_EQ(e.squares[Square('d', '1')], 24);
  EXPECT_EQ(e.squares[Square('e', '1')], 1);
}

TEST(DiagramQueue, RemoveFromQueueShiftsTheRest) {
  DiagramQueue q;
  for (int i = 0; i < 5; ++i) q.slots[i].squares[0] = static_cast<SquareCode>(10 + i);
  q.count = 5;
  // The first two boards go, and those marked 12, 13 and 14 move to the front in their old order.
  RemoveFromQueue(q, 2);
  EXPECT_EQ(q.count, 3);
  EXPECT_EQ(q.slots[0].squares[0], 12);
  EXPECT_EQ(q.slots[1].squares[0], 13);
  EXPECT_EQ(q.slots[2].squares[0], 14);
  RemoveFromQueue(q, 3);
  EXPECT_EQ(q.count, 0);
}

}  // namespace
