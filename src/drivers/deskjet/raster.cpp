#include "drivers/deskjet/raster.h"

#include <string_view>

#include "drivers/port.h"
#include "drivers/print_run.h"

namespace {

void SendCursorCommand(PrintRun& driver, std::string_view start, std::int32_t value, char end) {
  SendString(driver, start);
  if (driver.abortFlag) return;
  SendNumber(driver, value);
  if (!driver.abortFlag) SendByte(driver, static_cast<std::uint8_t>(end));
}

}  // namespace

void SendRasterRow(PrintRun& driver, std::span<const std::uint8_t> row) {
  SendCursorCommand(driver, "\x1B*b", static_cast<std::int32_t>(row.size()), 'W');
  // Straight from the glyph store: std::string_view over the bytes copies nothing.
  if (!driver.abortFlag) SendString(driver, std::string_view(reinterpret_cast<const char*>(row.data()), row.size()));
}

void SendCursorX(PrintRun& driver, std::int32_t x) { SendCursorCommand(driver, "\x1B*p", x, 'X'); }
void SendCursorY(PrintRun& driver, std::int32_t y) { SendCursorCommand(driver, "\x1B*p", y, 'Y'); }
void SendMoveDown(PrintRun& driver, std::int32_t dots) { SendCursorCommand(driver, "\x1B*p+", dots, 'Y'); }
void SendMoveUp(PrintRun& driver, std::int32_t dots) { SendCursorCommand(driver, "\x1B*p-", dots, 'Y'); }
