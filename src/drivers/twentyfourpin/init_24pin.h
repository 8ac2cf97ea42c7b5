#pragma once
// Initialisation of the three 24-pin printers and the printer strings with which page output
// prints bold moves and the 38 chess symbols. The Epson LQ and the NEC 24-pin take the Epson
// commands; the IBM Proprinter (AGM) differs only in its initialisation.
#include <cstdint>
#include <string>

#include "drivers/printer_strings.h"

struct Program;

// One symbol is 18 graphics columns at 180 dots per inch: one character cell of 1/10 inch.
inline constexpr int kSymbolColumns24Pin = 18;

// The initialisation InitPrinter24Pin sends for a printer type (1, 2 or 3).
std::string Initialisation24Pin(std::int8_t printerType);

// The strings InitPrinter24Pin sets; the same for the three models.
PrinterStrings PrinterStrings24Pin();

// Initialises the printer of printerType and sets the strings.
void InitPrinter24Pin(Program& program);
