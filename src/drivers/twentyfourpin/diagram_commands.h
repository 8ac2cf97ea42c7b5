#pragma once
// The 24-pin printer commands the diagrams use (Epson LQ, NEC 24-pin, IBM Proprinter (AGM)).
#include <cstdint>
#include <string_view>

#include "drivers/twentyfourpin/init_24pin.h"

namespace twentyfourpin {
inline constexpr std::uint8_t Blank = ' ';
inline constexpr std::string_view MoveRight = "\x1B\\";    // ESC "\", then n/180 inch
inline constexpr std::string_view Feed = "\x1BJ";          // ESC "J", then n/180 inch
inline constexpr std::string_view UnidirectionalOn = "\x1BU1";
inline constexpr std::string_view UnidirectionalOff = "\x1BU0";
inline constexpr std::string_view LineEnd = "\r\n";
inline constexpr std::uint8_t CarriageReturn = '\r';
inline constexpr std::uint8_t FormFeed = '\f';
inline constexpr int BandFeed = 24;  // a band of 24 pins
inline constexpr int LineFeed = 30;  // a text line of 1/6 inch
inline constexpr double CondensedCellDots = 10.5;  // in condensed print
}  // namespace twentyfourpin
