#include "drivers/deskjet/raster.h"

#include <string_view>

#include "drivers/port.h"
#include "program.h"

namespace {

void SendCursorCommand(Program& program, std::string_view start, std::int32_t value, char end) {
  SendString(program, start);
  if (program.abortFlag) return;
  SendNumber(program, value);
  if (!program.abortFlag) SendByte(program, static_cast<std::uint8_t>(end));
}

}  // namespace

void SendRasterRow(Program& program, std::span<const std::uint8_t> row) {
  SendCursorCommand(program, "\x1B*b", static_cast<std::int32_t>(row.size()), 'W');
  // Straight from the glyph store: std::string_view over the bytes copies nothing.
  if (!program.abortFlag) SendString(program, std::string_view(reinterpret_cast<const char*>(row.data()), row.size()));
}

void SendCursorX(Program& program, std::int32_t x) { SendCursorCommand(program, "\x1B*p", x, 'X'); }
void SendCursorY(Program& program, std::int32_t y) { SendCursorCommand(program, "\x1B*p", y, 'Y'); }
void SendMoveDown(Program& program, std::int32_t dots) { SendCursorCommand(program, "\x1B*p+", dots, 'Y'); }
void SendMoveUp(Program& program, std::int32_t dots) { SendCursorCommand(program, "\x1B*p-", dots, 'Y'); }
