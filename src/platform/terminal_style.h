#pragma once
// How a cell shows on a terminal that cannot show code page 437 or all 16 colours: pure
// mappings, so that they are tested without a terminal.
#include <cstdint>

// What stands in for a CP437 character in a locale that is not UTF-8: a character of the
// terminal's line-drawing set (by its terminfo letter, 'q' for a horizontal line) or the nearest
// ASCII character.
struct NarrowGlyph {
  bool lineDrawing;
  char ch;
};
NarrowGlyph NarrowGlyphFor(std::uint8_t cp437);

// An attribute byte (foreground 0..15, background 0..7, in PC colour order) for a terminal with
// `colours` colours (0 for none): curses colour numbers and the video attributes that make up
// for missing colours.
struct TerminalStyle {
  int foreground = -1;  // curses colour numbers; -1 without colours
  int background = -1;
  bool bold = false;
  bool dim = false;
  bool reverse = false;
  bool operator==(const TerminalStyle&) const = default;
};
TerminalStyle StyleFor(std::uint8_t attribute, int colours);
