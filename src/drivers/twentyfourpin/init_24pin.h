#pragma once
// Initialisation of the three 24-pin printers and the printer strings with which page output
// prints bold moves and the 38 chess symbols. The Epson LQ and the NEC 24-pin take the Epson
// commands; the IBM Proprinter (AGM) differs only in its initialisation.
#include <cstdint>
#include <string>
#include <string_view>

#include "drivers/printer_strings.h"

struct PrintRun;

namespace twentyfourpin {
using namespace std::string_view_literals;
// Epson LQ and NEC 24-pin.
inline constexpr std::string_view Initialise = "\x1B@"sv;
inline constexpr std::string_view TenCharactersPerInch = "\x1B" "P"sv;
inline constexpr std::string_view LetterQuality = "\x1B" "x1"sv;
// IBM Proprinter (AGM): ESC "[K" with one parameter byte 4, then print mode 2.
inline constexpr std::string_view IbmInitialise = "\x1B[K\x01\x00\x04"sv;
inline constexpr std::string_view IbmPrintMode = "\x1BI\x02"sv;
// All three.
inline constexpr std::string_view BoldOn = "\x1B" "E"sv;
inline constexpr std::string_view BoldOff = "\x1B" "F"sv;
// ESC "*" 39: graphics of 24 pins at 180 dots per inch, followed by the column count
// (16-bit little-endian) and 3 bytes per column, top byte first.
inline constexpr std::string_view Graphics180 = "\x1B*\x27"sv;
inline constexpr int kBytesPerColumn = 3;
// One symbol is 18 graphics columns: one character cell of 1/10 inch.
inline constexpr int kSymbolColumns = 18;
}  // namespace twentyfourpin

// The initialisation InitPrinter24Pin sends for a printer type (1, 2 or 3).
std::string Initialisation24Pin(std::int8_t printerType);

// The strings InitPrinter24Pin sets; the same for the three models.
PrinterStrings PrinterStrings24Pin();

// Initialises the printer of printerType and sets the strings.
void InitPrinter24Pin(PrintRun& driver);
