#pragma once
// Initialisation of the 9-pin printer (Epson 9-pin command set) and the printer strings with
// which page output prints bold moves and the 38 chess symbols.
#include <string_view>

#include "drivers/printer_strings.h"

struct PrintRun;

namespace ninepin {
using namespace std::string_view_literals;
inline constexpr std::string_view Initialise = "\x1B@"sv;
inline constexpr std::string_view TenCharactersPerInch = "\x1B" "P"sv;
inline constexpr std::string_view NearLetterQuality = "\x1B" "x1"sv;
inline constexpr std::string_view BoldOn = "\x1B" "E"sv;
inline constexpr std::string_view BoldOff = "\x1B" "F"sv;
// ESC "*" 3: graphics at 240 dots per inch, followed by the column count (16-bit little-endian).
inline constexpr std::string_view Graphics240 = "\x1B*\x03"sv;
// One symbol is 24 graphics columns: one character cell of 1/10 inch.
inline constexpr int kSymbolColumns = 24;
}  // namespace ninepin

// The strings InitPrinter9Pin sets.
PrinterStrings PrinterStrings9Pin();

// Resets the printer to 10 characters per inch in near-letter quality and sets the strings.
void InitPrinter9Pin(PrintRun& driver);
