#pragma once
// Reads a PGN file as a collection of puzzles: each game gives one board (its set-up position,
// else the first position marked as a diagram, else the position after its last move), the side
// to move there, and the moves of its main line from that board on as the solution.
#include <functional>
#include <string>

#include "records/diagram.h"

struct ReadPass;

struct Puzzle {
  Diagram board;          // as printed: turned when the mark asked for Black's side
  bool rotated = false;
  bool whiteToMove = true;
  std::string title;     // the players, or the event, and the year: "Rinck, 1917"
  std::string solution;  // moves in the chessmen letters with their numbers; empty when none follow
  bool solutionCut = false;  // more moves followed than a solution shows
};

// A solution shows at most this many moves of the side to move, with the replies between them.
inline constexpr int kSolutionMoves = 20;

// Reads pass.reader.input, which the print run has opened, and hands each game to take when
// it ends. Errors are reported as the PGN reader reports them; after Esc, abortFlag stops it.
void ReadPgnPuzzles(ReadPass& pass, const std::function<void(const Puzzle&)>& take);
