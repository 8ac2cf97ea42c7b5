#pragma once
// Character tests on a line as the readers use them: a position beyond the end (and so any
// position of an empty line) matches nothing.
#include <string>
#include <string_view>

namespace line_text {

inline constexpr char Blank = ' ';
inline constexpr char Quote = '"';
inline constexpr char Caret = '^';

// The byte at index (0-based) as 0..255, or -1 beyond the end.
inline int CharAt(std::string_view line, std::size_t index) {
  return index < line.size() ? static_cast<unsigned char>(line[index]) : -1;
}
inline bool BeginsWith(std::string_view line, char c) { return CharAt(line, 0) == static_cast<unsigned char>(c); }
// A test of each of the few characters, which the compiler unrolls (a search of them would be
// a call).
inline bool BeginsWithAnyOf(std::string_view line, std::string_view chars) {
  if (line.empty()) return false;
  for (const char c : chars)
    if (line.front() == c) return true;
  return false;
}
inline bool Contains(std::string_view line, std::string_view part) { return line.find(part) != std::string_view::npos; }
inline bool EndsWith(std::string_view line, char c) { return !line.empty() && line.back() == c; }
// "^d" or "^D": the start of a diagram line in the DOC form.
inline bool BeginsDiagramMark(std::string_view line) {
  return BeginsWith(line, Caret) && (CharAt(line, 1) == 'd' || CharAt(line, 1) == 'D');
}

}  // namespace line_text
