#pragma once
// The letters of the chessmen the Options dialog offers; the command line offers the same.
#include <array>
#include <cstdint>
#include <string_view>

struct LetterSet {
  std::string_view line;
  std::string_view letters;  // pawn, knight, bishop, rook, queen, king
};
// Indexed by chessmenSet.
inline constexpr std::array<LetterSet, 3> kLetterSets{{
    {" United Kingdom ", "PNBRQK"},
    {" German         ", "BSLTDK"},
    {" User defined   ", ""},
}};
inline constexpr std::uint8_t kUserDefinedSet = 2;
// The user types the letters king, queen, knight, bishop, rook, pawn; these are their places
// in chessmenLetters.
inline constexpr std::array<int, 6> kUserLetterOrder{5, 4, 1, 2, 3, 0};
