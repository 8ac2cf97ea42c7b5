#pragma once
// Chooses the printer driver by printerType. Each printer family supplies its entries of the
// table of driver operations; an entry a family does not have stays empty and is not called.
#include <cstdint>

#include "print/print_state.h"

struct Program;

enum class PrinterClass { NinePin, TwentyFourPin, DeskJet, LaserJet, Canon, None };

PrinterClass ClassOf(std::int8_t printerType);

struct DriverOperations {
  void (*initPrinter)(Program&) = nullptr;
  // The queued diagrams: a diagram sheet, or on the LaserJet and Canon the page's diagrams.
  void (*printQueuedDiagrams)(Program&) = nullptr;
  // 9-pin and 24-pin: a diagram inside the text, starting offset cells and dots from the left.
  void (*printDiagramHere)(Program&, int slot, DiagramOffset offset) = nullptr;
  // DeskJet: a diagram inside the text at x (1/300 inch).
  void (*printDiagramHereAt)(Program&, int slot, std::int32_t x) = nullptr;
  // DeskJet: a symbol of the text line, printed after the line's text.
  void (*printSymbol)(Program&, std::uint8_t code, int column) = nullptr;
};

const DriverOperations& DriverFor(std::int8_t printerType);

void InitPrinter(Program& program);
void PrintQueuedDiagrams(Program& program);
