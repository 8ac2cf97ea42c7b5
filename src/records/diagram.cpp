/*
 * Builds the empty board at compile time, so that clearing a diagram is one copy, and changes
 * boards and the queue in place.
 */
#include "records/diagram.h"

#include <algorithm>

namespace {

constexpr Diagram EmptyBoard() {
  Diagram diagram;
  for (int file = 0; file < 8; ++file)
    for (int rank = 0; rank < 8; ++rank) diagram.squares[file * 8 + rank] = IsDarkSquare(file, rank) ? 1 : 0;
  return diagram;
}
constexpr Diagram kEmptyBoard = EmptyBoard();

}  // namespace

void ClearDiagram(Diagram& diagram) { diagram = kEmptyBoard; }


// Half the files are enough: a1 (0) swaps with h8 (63), and a full loop would swap everything
// back. Opposite squares have the same shade, so the codes stay valid.
void RotateDiagram(Diagram& diagram) {
  for (int file = 0; file < 4; ++file)
    for (int rank = 0; rank < 8; ++rank)
      std::swap(diagram.squares[file * 8 + rank], diagram.squares[(7 - file) * 8 + (7 - rank)]);
}

// With count 5 and k 2, entries 2 to 4 move to 0 to 2 and count becomes 3. Captions move along
// with their boards.
void RemoveFromQueue(DiagramQueue& queue, int k) {
  k = std::clamp(k, 0, static_cast<int>(queue.count));
  for (int i = k; i < queue.count; ++i) {
    queue.slots[i - k] = queue.slots[i];
    queue.captions[i - k] = queue.captions[i];
  }
  queue.count = static_cast<std::uint8_t>(queue.count - k);
}
