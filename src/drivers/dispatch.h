#pragma once
// Chooses the printer driver by printerType's family (records/printer_family.h). Each family
// supplies its entries of the table of driver operations; an entry a family does not have stays
// empty and is not called.
#include <cstdint>

#include "records/diagram_place.h"

struct PrintRun;

struct DriverOperations {
  void (*initPrinter)(PrintRun&) = nullptr;
  // The queued diagrams: a diagram sheet, or on the LaserJet and Canon the page's diagrams.
  void (*printQueuedDiagrams)(PrintRun&) = nullptr;
  // 9-pin and 24-pin: a diagram inside the text, starting offset cells and dots from the left.
  void (*printDiagramHere)(PrintRun&, int slot, DiagramOffset offset) = nullptr;
  // DeskJet: a diagram inside the text at x (1/300 inch).
  void (*printDiagramHereAt)(PrintRun&, int slot, std::int32_t x) = nullptr;
  // DeskJet: a symbol of the text line, printed after the line's text.
  void (*printSymbol)(PrintRun&, std::uint8_t code, int column) = nullptr;
};

const DriverOperations& DriverFor(std::int8_t printerType);

// Initialises the printer of printerType and sets the printer strings for page output.
void InitPrinter(PrintRun& driver);
// Prints the queued diagrams when the run's output includes diagrams, with a status line in the
// current window; does nothing for a printer type without such an operation.
void PrintQueuedDiagrams(PrintRun& driver);
// The same with the given operations in place of those of printerType.
void PrintQueuedDiagrams(PrintRun& driver, const DriverOperations& operations);
