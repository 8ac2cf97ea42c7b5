#pragma once
// Initialisation of the 9-pin printer (Epson 9-pin command set) and the printer strings with
// which page output prints bold moves and the 38 chess symbols.
#include "drivers/printer_strings.h"

struct Program;

// One symbol is 24 graphics columns at 240 dots per inch: one character cell of 1/10 inch.
inline constexpr int kSymbolColumns9Pin = 24;

// The strings InitPrinter9Pin sets.
PrinterStrings PrinterStrings9Pin();

// Resets the printer to 10 characters per inch in near-letter quality and sets the strings.
void InitPrinter9Pin(Program& program);
