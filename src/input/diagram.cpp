/*
 * Builds and turns boards stored as square codes, file by file, and drops printed or unwanted
 * entries from the front of their queue. The lowest bit of every code, empty squares included,
 * tells a dark square.
 */
#include "input/diagram.h"

#include <algorithm>

namespace {
// Indexed by 12 * white + 2 * piece + dark: black pawn .. black king, then white pawn .. white king.
constexpr std::array<SquareCode, 24> kPieceCodes{4,  5,  8,  9,  12, 13, 16, 17, 20, 21, 24, 25,
                                                 2,  3,  6,  7,  10, 11, 14, 15, 18, 19, 22, 23};

constexpr Diagram EmptyBoard() {
  Diagram diagram;
  for (int file = 0; file < 8; ++file)
    for (int rank = 0; rank < 8; ++rank) diagram.squares[file * 8 + rank] = IsDarkSquare(file, rank) ? 1 : 0;
  return diagram;
}
constexpr Diagram kEmptyBoard = EmptyBoard();

}  // namespace

void ClearDiagram(Diagram& diagram) { diagram = kEmptyBoard; }

void SetSquare(Diagram& diagram, int file, int rank, bool white, int piece) {
  SquareCode& square = diagram.squares[file * 8 + rank];
  // A white king (piece 5) on a dark square: 12 + 10 + 1 = 23, code 23. The old code's low bit
  // supplies the colour, so the board must be cleared first.
  square = kPieceCodes[12 * (white ? 1 : 0) + 2 * piece + (square & 1)];
}

void RotateDiagram(Diagram& diagram) {
  // Half the files suffice; going through all eight would swap everything back.
  for (int file = 0; file < 4; ++file)
    for (int rank = 0; rank < 8; ++rank)
      std::swap(diagram.squares[file * 8 + rank], diagram.squares[(7 - file) * 8 + (7 - rank)]);
}

void RemoveFromQueue(DiagramQueue& queue, int k) {
  k = std::clamp(k, 0, static_cast<int>(queue.count));
  for (int i = k; i < queue.count; ++i) queue.slots[i - k] = queue.slots[i];
  queue.count = static_cast<std::uint8_t>(queue.count - k);
}
