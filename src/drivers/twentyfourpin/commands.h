#pragma once
// The 24-pin printer commands the driver uses (Epson LQ, NEC 24-pin, IBM Proprinter (AGM)).
#include <cstdint>
#include <string_view>

namespace cmd24 {
using namespace std::string_view_literals;
// Initialisation of the Epson LQ and the NEC 24-pin.
inline constexpr std::string_view Initialise = "\x1B@";
inline constexpr std::string_view TenCharactersPerInch = "\x1B" "P";
inline constexpr std::string_view LetterQuality = "\x1B" "x1";
// Initialisation of the IBM Proprinter (AGM): ESC "[K" with one parameter byte 4, print mode 2.
inline constexpr std::string_view IbmInitialise = "\x1B[K\x01\x00\x04"sv;
inline constexpr std::string_view IbmPrintMode = "\x1BI\x02";
inline constexpr std::string_view BoldOn = "\x1B" "E";
inline constexpr std::string_view BoldOff = "\x1B" "F";
inline constexpr std::uint8_t Esc = 27;
inline constexpr std::uint8_t Blank = ' ';
inline constexpr std::string_view Graphics = "\x1B*\x27";  // ESC "*" 39, then the column count
inline constexpr std::string_view MoveRight = "\x1B\\";    // ESC "\", then n/180 inch
inline constexpr std::string_view Feed = "\x1BJ";          // ESC "J", then n/180 inch
inline constexpr std::string_view UnidirectionalOn = "\x1BU1";
inline constexpr std::string_view UnidirectionalOff = "\x1BU0";
inline constexpr std::string_view LineEnd = "\r\n";
inline constexpr std::uint8_t CarriageReturn = '\r';
inline constexpr std::uint8_t FormFeed = '\f';
inline constexpr int BytesPerColumn = 3;
inline constexpr int BandFeed = 24;  // a band of 24 pins
inline constexpr int LineFeed = 30;  // a text line of 1/6 inch
}  // namespace cmd24
