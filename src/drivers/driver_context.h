#pragma once
// What a printer driver works with: the printer ports and the user's answer to their faults,
// the settings and the page being printed, the diagram queue and the fonts. The program makes
// one over its own state; the drivers see nothing else of it.
#include <cstdint>
#include <string>

#include "drivers/printer_strings.h"
#include "fonts/chess_font.h"
#include "fonts/glyph_store.h"
#include "platform/services.h"
#include "records/diagram.h"
#include "records/parameters.h"
#include "records/print_state.h"
#include "ui/console.h"

// How a fault of the printer is put to the user; the program shows its error dialog.
class PrinterFaults {
 public:
  // Shows the fault and waits: true when the user wants another attempt, false when they cancel
  // (the key stays in the console's lastKey).
  virtual bool AskRetry(std::uint8_t error, const PrinterFault& fault) = 0;
  // Shows a fault after which there is nothing to send again.
  virtual void Show(std::uint8_t error, const PrinterFault& fault) = 0;

 protected:
  ~PrinterFaults() = default;
};

struct DriverContext {
  PrinterPorts& ports;
  PrinterFaults& faults;
  Console& console;  // the status line of the run; its lastKey Esc cancels the run
  bool& abortFlag;   // set when the run is to stop: cancelled, or an error was shown

  const Parameters& parameters;
  PrintState& print;  // the page printers' initialisation lays out the diagram sheet
  const std::string& fileName;  // the file being printed, named on the diagram sheets
  PrinterStrings& printerStrings;

  DiagramQueue& diagramQueue;
  const ChessFont& chessFont;
  const std::uint16_t& diagramLines;
  const std::uint16_t& diagramColumns;
  FontStore& fonts;  // the page printers' symbol and chessmen fonts
  const bool& fontMemoryReady;
  // LaserJet and Canon: the chessmen font is in the printer; cleared by every initialisation.
  bool& chessFontDownloaded;
};
