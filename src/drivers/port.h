#pragma once
// Every byte for the printer leaves through these four operations. They own the handling of
// printer faults: the error dialog, sending the failed byte again, cancelling with Esc.
#include <cstdint>
#include <string_view>

struct Program;

void SendByte(Program& program, std::uint8_t byte);
// Stops early once abortFlag is set.
void SendString(Program& program, std::string_view text);
// Decimal digits, a minus sign for a negative value, no leading zeros or blanks.
void SendNumber(Program& program, std::int32_t value);
// High byte, then low byte (not sent when abortFlag is set after the high byte).
void SendWord(Program& program, std::uint16_t value);
