#include "platform/terminal_style.h"

#include <array>
#include <string_view>

namespace {

// PC colour order (black, blue, green, cyan, red, magenta, brown, light grey) to the ANSI order
// curses uses (black, red, green, yellow, blue, magenta, cyan, white).
constexpr std::array<int, 8> kPcToAnsi{0, 4, 2, 6, 1, 5, 3, 7};

// Box drawing: single and double lines share the terminal's one set of lines.
struct LineGroup {
  std::string_view cp437;
  char letter;
};
constexpr std::array<LineGroup, 16> kLineGroups{{
    {"\xB3\xBA", 'x'},                  // vertical
    {"\xC4\xCD", 'q'},                  // horizontal
    {"\xDA\xC9\xD5\xD6", 'l'},          // top left
    {"\xBF\xBB\xB8\xB7", 'k'},          // top right
    {"\xC0\xC8\xD4\xD3", 'm'},          // bottom left
    {"\xD9\xBC\xBE\xBD", 'j'},          // bottom right
    {"\xC3\xCC\xC6\xC7", 't'},          // tee pointing right
    {"\xB4\xB9\xB5\xB6", 'u'},          // tee pointing left
    {"\xC2\xCB\xD1\xD2", 'w'},          // tee pointing down
    {"\xC1\xCA\xCF\xD0", 'v'},          // tee pointing up
    {"\xC5\xCE\xD8\xD7", 'n'},          // cross
    {"\xB0\xB1\xB2", 'a'},              // shades
    {"\xDB\xDC\xDD\xDE\xDF", '0'},      // blocks
    {"\xFE\x07\xF9\xFA", '~'},          // bullets
    {"\x1A\x10", '+'},                  // arrows right
    {"\x1B\x11", ','},                  // arrows left
}};
constexpr std::array<LineGroup, 8> kSymbolGroups{{
    {"\x18\x1E", '-'},  // arrows up
    {"\x19\x1F", '.'},  // arrows down
    {"\x04", '`'},      // diamond
    {"\xF8", 'f'},      // degree
    {"\xF1", 'g'},      // plus/minus
    {"\xF3", 'y'},      // less or equal
    {"\xF2", 'z'},      // greater or equal
    {"\xE3", '{'},      // pi
}};

// The nearest ASCII character for 0x80..0xFF where no line-drawing character stands in.
constexpr std::string_view kHighAscii =
    "CueaaaaceeeiiiAA"   // 0x80
    "EaAooouuyOUc}YPf"   // 0x90 (0x9C, the pound sign, is in the line-drawing set)
    "aiounNao?--?" "?!<>"  // 0xA0
    "################"   // 0xB0 (lines and shades, handled above)
    "################"   // 0xC0
    "################"   // 0xD0
    "asGpSsutFOOd8fen"   // 0xE0
    "=+><()/~o..vn2# ";  // 0xF0

}  // namespace

NarrowGlyph NarrowGlyphFor(std::uint8_t cp437) {
  const char c = static_cast<char>(cp437);
  for (const LineGroup& group : kLineGroups)
    if (group.cp437.find(c) != std::string_view::npos) return {true, group.letter};
  for (const LineGroup& group : kSymbolGroups)
    if (group.cp437.find(c) != std::string_view::npos) return {true, group.letter};
  if (cp437 == 0x9C) return {true, '}'};  // pound sign
  if (cp437 == 0x00) return {false, ' '};
  if (cp437 >= 0x20 && cp437 < 0x7F) return {false, c};
  if (cp437 == 0x7F) return {false, '^'};  // the house
  if (cp437 < 0x20) return {false, (cp437 == 0x01 || cp437 == 0x02) ? 'o' : '*'};
  return {false, kHighAscii[cp437 - 0x80]};
}

TerminalStyle StyleFor(std::uint8_t attribute, int colours) {
  const int foreground = attribute & 0x0F;
  const int background = (attribute >> 4) & 0x07;
  TerminalStyle style;
  if (colours <= 0) {
    // Light on dark stays as it is, anything on a coloured background turns to reverse video;
    // bright text is bold and dark grey dim.
    style.reverse = background != 0;
    style.bold = foreground >= 9;
    style.dim = foreground == 8;
    return style;
  }
  style.background = kPcToAnsi[background];
  if (colours >= 16) {
    style.foreground = kPcToAnsi[foreground & 0x07] + (foreground & 0x08);
  } else {
    style.foreground = kPcToAnsi[foreground & 0x07];
    style.bold = (foreground & 0x08) != 0;
  }
  return style;
}
