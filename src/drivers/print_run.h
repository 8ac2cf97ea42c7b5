#pragma once
// One print run as the printer drivers see it: the printer ports and the user's answer to
// their faults, the printer strings, the page being printed, the diagram queue, and what the
// run reads without owning: the console for the status line, the settings, the fonts.
#include <cstdint>
#include <string>

#include "drivers/deskjet/board_raster.h"
#include "drivers/deskjet/symbol.h"
#include "drivers/page_board_commands.h"
#include "drivers/printer_strings.h"
#include "fonts/loaded_fonts.h"
#include "platform/services.h"
#include "records/diagram.h"
#include "records/page_line.h"
#include "records/parameters.h"
#include "records/print_state.h"
#include "records/printer_family.h"
#include "ui/console.h"
#include "ui/error_dialog.h"

struct PrintRun {
  PrintRun(PrinterPorts& ports, PrinterFaults& faults, Console& console, const Parameters& parameters,
           LoadedFonts& fonts)
      : ports(ports), faults(faults), console(console), parameters(parameters), fonts(fonts) {}
  PrintRun(const PrintRun&) = delete;
  PrintRun& operator=(const PrintRun&) = delete;

  PrinterPorts& ports;
  PrinterFaults& faults;
  Console& console;  // the status line
  const Parameters& parameters;
  LoadedFonts& fonts;
  bool abortFlag = false;  // set when the run is to stop: cancelled, or an error was shown
  // Esc at a printer fault, or Yes to "Stop printing?": nothing more is sent in this run.
  bool cancelled = false;

  PrintState print;
  std::string fileName;  // the file being printed, named on diagram sheets
  PrinterStrings printerStrings;
  LineBuffers lines;
  DiagramQueue diagramQueue;
  // LaserJet and Canon: the chessmen font is in the printer; cleared by every initialisation.
  bool chessFontDownloaded = false;
  // LaserJet and Canon: the commands of a board of the chessmen font's size.
  PageBoardCommands pageBoards;
  // DeskJet: the pieces of raster the boards send over and over.
  deskjet::BoardRaster deskJetBoards;
  deskjet::SymbolRasters deskJetSymbols;
};

// The run's printer places the page's diagrams after its text, at recorded positions.
inline bool PlacesDiagramsOnPage(const Parameters& params) { return FamilyOf(params.printerType).placesDiagramsOnPage; }

// Whether the run's pages print its diagrams (inside the text, or placed by the page printers)
// rather than sheets of their own.
inline bool PagesPrintDiagrams(const PrintRun& run) {
  return (PlacesDiagramsOnPage(run.parameters) && run.print.printText) || run.print.inlineDiagrams;
}
