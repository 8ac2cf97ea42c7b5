#pragma once
// The PCL commands the DeskJet driver draws with: raster graphics (one row of dots per command,
// leftmost dot in the high bit, 1 = black) and cursor positioning, all in dots of 1/300 inch.
// A diagram is tens of thousands of such commands: they are put together in a CommandBlock and
// reach the port in blocks.
#include <cstdint>
#include <span>
#include <string_view>

#include "fonts/glyph_store.h"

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
inline constexpr std::string_view RasterRow = "\x1B*b";  // + bytes + "W" + the row's bytes
inline constexpr std::string_view Cursor = "\x1B*p";     // + x + "X" or y + "Y"
inline constexpr std::string_view CursorDown = "\x1B*p+";
inline constexpr std::string_view CursorUp = "\x1B*p-";

// `count` EmptyRow commands end to end, count at most MaxBandRows.
std::string_view EmptyRows(int count);

}  // namespace deskjet

// The commands below go into a CommandBlock, or a CommandText for pieces made once.
// ESC "*b" n "W" and the n bytes of one raster row.
template <typename Out>
void AddRasterRow(Out& out, std::span<const std::uint8_t> row) {
  out << deskjet::RasterRow << static_cast<std::int32_t>(row.size()) << 'W'
      << std::string_view(reinterpret_cast<const char*>(row.data()), row.size());
}
// ESC "*p" x "X": the cursor to a dot column.
template <typename Out>
void AddCursorX(Out& out, std::int32_t x) {
  out << deskjet::Cursor << x << 'X';
}
// ESC "*p+" n "Y" and ESC "*p-" n "Y": down or up by n dots.
template <typename Out>
void AddMoveDown(Out& out, std::int32_t dots) {
  out << deskjet::CursorDown << dots << 'Y';
}
template <typename Out>
void AddMoveUp(Out& out, std::int32_t dots) {
  out << deskjet::CursorUp << dots << 'Y';
}

// The same commands sent on their own.
void SendCursorX(PrintRun& driver, std::int32_t x);
void SendCursorY(PrintRun& driver, std::int32_t y);
void SendMoveDown(PrintRun& driver, std::int32_t dots);
void SendMoveUp(PrintRun& driver, std::int32_t dots);
