#include "drivers/deskjet/raster.h"

#include <algorithm>
#include <string_view>

#include "drivers/command_block.h"
#include "drivers/print_run.h"
#include "drivers/port.h"

namespace {

constexpr std::string_view kRasterRow = "\x1B*b";
constexpr std::string_view kCursor = "\x1B*p";
constexpr std::string_view kCursorDown = "\x1B*p+";
constexpr std::string_view kCursorUp = "\x1B*p-";

constexpr auto kEmptyRows = [] {
  std::array<char, deskjet::EmptyRow.size() * deskjet::MaxBandRows> rows{};
  for (std::size_t i = 0; i < rows.size(); ++i) rows[i] = deskjet::EmptyRow[i % deskjet::EmptyRow.size()];
  return rows;
}();

void SendCursorCommand(PrintRun& driver, std::string_view start, std::int32_t value, char end) {
  CommandBlock out(driver);
  out << start << value << end;
  out.Send();
}

}  // namespace

namespace deskjet {

std::string_view EmptyRows(int count) {
  return {kEmptyRows.data(), EmptyRow.size() * static_cast<std::size_t>(std::clamp(count, 0, MaxBandRows))};
}

std::size_t GlyphRasterRows::RowCommandSize(const GlyphEntry& glyph) {
  const auto rowBytes = static_cast<std::size_t>(glyph.rowBytes());
  return kRasterRow.size() + std::to_string(rowBytes).size() + 1 + rowBytes;
}

std::string_view GlyphRasterRows::Of(std::uint8_t code, const GlyphEntry& glyph, std::span<const std::uint8_t> bitmap) {
  Made& made = made_[code % kFontCodes];
  if (made.glyph == glyph && std::ranges::equal(made.bitmap, bitmap)) return made.commands;
  made.glyph = glyph;
  made.bitmap.assign(bitmap.begin(), bitmap.end());
  const auto rowBytes = static_cast<std::size_t>(glyph.rowBytes());
  const std::string header = std::string(kRasterRow) + std::to_string(rowBytes) + 'W';
  made.commands.clear();
  for (std::size_t row = 0; row < glyph.height; ++row) {
    made.commands += header;
    made.commands.append(reinterpret_cast<const char*>(bitmap.data()) + row * rowBytes, rowBytes);
  }
  return made.commands;
}

}  // namespace deskjet

void AddRasterRow(CommandBlock& out, std::span<const std::uint8_t> row) {
  out << kRasterRow << static_cast<std::int32_t>(row.size()) << 'W'
      << std::string_view(reinterpret_cast<const char*>(row.data()), row.size());
}

void AddCursorX(CommandBlock& out, std::int32_t x) { out << kCursor << x << 'X'; }
void AddMoveDown(CommandBlock& out, std::int32_t dots) { out << kCursorDown << dots << 'Y'; }
void AddMoveUp(CommandBlock& out, std::int32_t dots) { out << kCursorUp << dots << 'Y'; }

void SendCursorX(PrintRun& driver, std::int32_t x) { SendCursorCommand(driver, kCursor, x, 'X'); }
void SendCursorY(PrintRun& driver, std::int32_t y) { SendCursorCommand(driver, kCursor, y, 'Y'); }
void SendMoveDown(PrintRun& driver, std::int32_t dots) { SendCursorCommand(driver, kCursorDown, dots, 'Y'); }
void SendMoveUp(PrintRun& driver, std::int32_t dots) { SendCursorCommand(driver, kCursorUp, dots, 'Y'); }
