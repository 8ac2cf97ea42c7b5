#pragma once
// A diagram is 64 square codes; the queue holds up to 20 of them in reading order.
#include <array>
#include <cstdint>

// Square codes: 0/1 empty light/dark square; 2 + 4 * piece + 2 * black + dark for a piece.
using SquareCode = std::uint8_t;

enum Piece : std::uint8_t { Pawn = 0, Knight = 1, Bishop = 2, Rook = 3, Queen = 4, King = 5 };

struct Diagram {
  // squares[file * 8 + rank], file a = 0 .. h = 7, rank 1 = 0 .. 8 = 7; a1 is dark.
  std::array<SquareCode, 64> squares{};
  bool operator==(const Diagram&) const = default;
};

// Whose move it is in a diagram's position, where the reader knows it.
enum class SideToMove : std::uint8_t { Unknown, White, Black };

inline constexpr int kQueueCapacity = 20;

// The line under a board on a puzzle sheet; other diagrams have none.
enum class Caption : std::uint8_t { None, WhiteToMove, BlackToMove };

struct DiagramQueue {
  std::array<Diagram, kQueueCapacity> slots{};
  std::array<Caption, kQueueCapacity> captions{};  // captions[i] goes with slots[i]
  std::uint8_t count = 0;            // slots 0 .. count - 1 are queued
  std::uint16_t diagramNumber = 0;   // running number of the last diagram read in this pass
  std::uint16_t queueLimit = kQueueCapacity;
};

constexpr bool IsDarkSquare(int file, int rank) { return (file + rank) % 2 == 0; }

void ClearDiagram(Diagram& diagram);
// Indexed by 12 * white + 2 * piece + dark: black pawn .. black king, then white pawn .. white king.
inline constexpr std::array<SquareCode, 24> kPieceCodes{4,  5,  8,  9,  12, 13, 16, 17, 20, 21, 24, 25,
                                                        2,  3,  6,  7,  10, 11, 14, 15, 18, 19, 22, 23};
// Inline: a board is set up square by square whenever a game's position becomes a diagram.
inline void SetSquare(Diagram& diagram, int file, int rank, bool white, int piece) {
  SquareCode& square = diagram.squares[file * 8 + rank];
  square = kPieceCodes[12 * (white ? 1 : 0) + 2 * piece + (square & 1)];
}
void RotateDiagram(Diagram& diagram);
// Removes the first k (1..count) diagrams; later slots move to the front in order.
void RemoveFromQueue(DiagramQueue& queue, int k);
