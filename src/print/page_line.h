#pragma once
// Line records travel from the formatter through page composition to page output.
#include <array>
#include <cstdint>

enum class LineKind : std::uint8_t {
  Reserved = 0,
  Empty = 1,
  TextNormal = 2,
  TextBold = 3,
  Heading = 4,
  DiagramArea = 5,
  DeferredDiagram = 6,
};

// Control bytes inside a line's text.
namespace control {
inline constexpr std::uint8_t ColumnBreakBold = 2;
inline constexpr std::uint8_t DiagramMark = 4;
inline constexpr std::uint8_t CommentOpen = 5;
inline constexpr std::uint8_t CommentClose = 6;
inline constexpr std::uint8_t ColumnBreakNormal = 14;
}  // namespace control

inline constexpr int kLineTextCapacity = 96;
inline constexpr int kLineBufferRecords = 101;
