/*
 * Sends single cursor moves and supplies runs of blank raster rows from a table made at compile
 * time. The Send functions differ in command start and final letter; SendCursorCommand sends each
 * command in a block of its own.
 */
#include "drivers/deskjet/raster.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "drivers/command_block.h"
#include "drivers/print_run.h"
#include "drivers/port.h"

namespace {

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

// The view points into the static table, so it does not expire. A count of 3 gives 18 bytes;
// counts outside 0 to MaxBandRows are clamped.
std::string_view EmptyRows(int count) {
  return {kEmptyRows.data(), EmptyRow.size() * static_cast<std::size_t>(std::clamp(count, 0, MaxBandRows))};
}

}  // namespace deskjet

void SendCursorX(PrintRun& driver, std::int32_t x) { SendCursorCommand(driver, deskjet::Cursor, x, 'X'); }
void SendCursorY(PrintRun& driver, std::int32_t y) { SendCursorCommand(driver, deskjet::Cursor, y, 'Y'); }
void SendMoveDown(PrintRun& driver, std::int32_t dots) { SendCursorCommand(driver, deskjet::CursorDown, dots, 'Y'); }
void SendMoveUp(PrintRun& driver, std::int32_t dots) { SendCursorCommand(driver, deskjet::CursorUp, dots, 'Y'); }
