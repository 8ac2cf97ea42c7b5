#pragma once
// The Epson 9-pin commands the diagrams use.
#include <cstdint>
#include <string_view>

#include "drivers/ninepin/init_9pin.h"

namespace ninepin {
inline constexpr std::string_view Feed = "\x1BJ";          // ESC "J", then n/216 inch
inline constexpr std::string_view UnidirectionalOn = "\x1BU1";
inline constexpr std::string_view UnidirectionalOff = "\x1BU0";
inline constexpr std::string_view LineEnd = "\r\n";
inline constexpr std::uint8_t CarriageReturn = '\r';
inline constexpr std::uint8_t FormFeed = '\f';
inline constexpr int PassFeed = 1;    // between the passes of a band, 1/216 inch
inline constexpr int BandFeed = 22;   // after the third pass: a band is 24/216 inch
inline constexpr int LineFeed = 36;   // a text line of 1/6 inch
inline constexpr double CondensedCellDots = 14;  // in condensed print
}  // namespace ninepin
