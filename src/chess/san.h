#pragma once
// Moves in Standard Algebraic Notation, as PGN writes them ("Nbd7", "exd6", "e8=Q+", "O-O"),
// read leniently: checks and judgements ("+", "#", "!?") are ignored, the capture sign and a
// superfluous disambiguation may be there or not, "0-0" is castling too, "--" a null move.
#include <optional>
#include <string_view>

#include "chess/position.h"

namespace chess {

// The piece an English SAN letter names ("P", "N", "B", "R", "Q", "K"); -1 for any other.
constexpr int PieceOfLetter(char c) {
  switch (c) {
    case 'P': return Pawn;
    case 'N': return Knight;
    case 'B': return Bishop;
    case 'R': return Rook;
    case 'Q': return Queen;
    case 'K': return King;
    default: return -1;
  }
}

// The legal move the text stands for; none when no legal move fits it or more than one does.
// A null move comes back with from == to.
std::optional<Move> ParseSan(const Position& position, std::string_view san);
// Plays that move; false, and the position as it was, when there is none.
bool PlaySan(Position& position, std::string_view san);

}  // namespace chess
