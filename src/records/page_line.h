#pragma once
// Line records travel from the formatter through page composition to page output, in two
// fixed buffers of 101 records: the pending list and the page buffer.
#include <algorithm>
#include <array>
#include <cstdint>
#include <string_view>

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

struct PageLine {
  std::array<char, kLineTextCapacity> chars{};
  std::uint8_t length = 0;
  LineKind kind = LineKind::Empty;
  std::uint8_t splitColumn = 1;  // page buffer: 1-based position of the column-break byte, or length + 1

  std::string_view text() const { return {chars.data(), length}; }
  // Longer text is cut to 96 characters.
  void SetText(std::string_view text) {
    length = static_cast<std::uint8_t>(std::min<std::size_t>(text.size(), kLineTextCapacity));
    std::copy_n(text.data(), length, chars.data());
  }
  void Append(std::string_view text) {
    const std::size_t room = kLineTextCapacity - length;
    const std::size_t n = std::min(room, text.size());
    std::copy_n(text.data(), n, chars.data() + length);
    length = static_cast<std::uint8_t>(length + n);
  }
};

struct LineBuffers {
  std::array<PageLine, kLineBufferRecords> pendingLines{};
  std::uint16_t pendingCount = 0;
  std::uint16_t linesPending = 0;   // printed lines the pending records stand for
  std::uint16_t pageThreshold = 0;  // linesPerPage + diagramLines
  std::array<PageLine, kLineBufferRecords> pageLines{};
};
