#pragma once
// The commands of a LaserJet or Canon board that depend only on the printer and the chessmen
// font's size: its frames, and what goes around its ranks. Made at the first board of a size and
// kept for the run; a dense page of boards sent them some thousand instructions a board.
#include <array>
#include <string>
#include <string_view>

// What is sent around the ranks of a board: before the eighth, between two ranks, after the first.
struct RankCommands {
  std::string_view before, between, after;
};

struct PageBoardCommands {
  // The printer type, the cell height and the width of the glyphs they were made for.
  std::array<int, 3> madeFor{-1, -1, -1};
  std::string frames;  // from the outer frame's corner to where the eighth rank begins
  std::string before, between, after;

  RankCommands ranks() const { return {before, between, after}; }
};
