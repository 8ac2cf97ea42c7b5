#pragma once
// The PCL commands the DeskJet driver draws with: raster graphics (one row of dots per command,
// leftmost dot in the high bit, 1 = black) and cursor positioning, all in dots of 1/300 inch.
// A diagram is tens of thousands of such commands: they are put together in a CommandBlock and
// reach the port in blocks.
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "fonts/glyph_store.h"

class CommandBlock;
struct PrintRun;

namespace deskjet {
inline constexpr std::string_view RasterStart = "\x1B*r1A";  // at the current cursor position
inline constexpr std::string_view RasterEnd = "\x1B*rB";
// A symbol's raster ends with a blank: it stands in the text line like the character it replaces.
inline constexpr std::string_view SymbolRasterEnd = "\x1B*rB ";
inline constexpr std::string_view EmptyRow{"\x1B*b1W\0", 6};
// The frame's sides beside a board row: 5 black, 5 white, 2 black, 4 white dots at the left,
// 2 white, 2 black, 5 white, 5 black, 2 white at the right.
inline constexpr std::string_view LeftStrip = "\x1B*b2W\xF8" "0";
inline constexpr std::string_view RightStrip = "\x1B*b2W0|";
inline constexpr std::uint8_t CarriageReturn = '\r';
inline constexpr std::string_view LineEnd = "\r\n";
inline constexpr std::uint8_t FormFeed = '\f';
inline constexpr int MaxBandRows = 48;

// `count` EmptyRow commands end to end, count at most MaxBandRows.
std::string_view EmptyRows(int count);

// The raster row commands of every row of the chessmen font's glyphs, end to end, made once a
// glyph and kept for the run: a board sends each glyph's rows hundreds of times.
class GlyphRasterRows {
 public:
  // The commands of the glyph of this code, each of RowCommandSize(glyph) bytes. A glyph
  // whose entry or bitmap is no longer the one they were made of (a font loaded since) gets
  // its commands made anew.
  std::string_view Of(std::uint8_t code, const GlyphEntry& glyph, std::span<const std::uint8_t> bitmap);
  static std::size_t RowCommandSize(const GlyphEntry& glyph);

 private:
  struct Made {
    GlyphEntry glyph;
    std::vector<std::uint8_t> bitmap;
    std::string commands;
  };
  std::array<Made, kFontCodes> made_{};
};
}  // namespace deskjet

// ESC "*b" n "W" and the n bytes of one raster row.
void AddRasterRow(CommandBlock& out, std::span<const std::uint8_t> row);
// ESC "*p" x "X" and ESC "*p" y "Y": the cursor to a dot column or dot row.
void AddCursorX(CommandBlock& out, std::int32_t x);
// ESC "*p+" n "Y" and ESC "*p-" n "Y": down or up by n dots.
void AddMoveDown(CommandBlock& out, std::int32_t dots);
void AddMoveUp(CommandBlock& out, std::int32_t dots);

// The same commands sent on their own.
void SendCursorX(PrintRun& driver, std::int32_t x);
void SendCursorY(PrintRun& driver, std::int32_t y);
void SendMoveDown(PrintRun& driver, std::int32_t dots);
void SendMoveUp(PrintRun& driver, std::int32_t dots);
