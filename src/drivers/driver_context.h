#pragma once
// What a printer driver works with: the printer ports and the user's answer to their faults,
// the console for the status line, the settings and the page being printed, the diagram queue
// and the fonts.
#include <cstdint>
#include <string>

#include "drivers/printer_strings.h"
#include "fonts/chess_font.h"
#include "fonts/glyph_store.h"
#include "platform/screen.h"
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

// The program's state that the drivers work with; the program is built on it (see program.h),
// so a driver is handed the program and sees only this part.
struct DriverContext {
  DriverContext(Platform& platform, PrinterFaults& faults)
      : ports(platform.ports), faults(faults), console(screen, platform.presenter, platform.keys, platform.sound) {}
  DriverContext(const DriverContext&) = delete;
  DriverContext& operator=(const DriverContext&) = delete;

  PrinterPorts& ports;
  PrinterFaults& faults;
  Screen screen;
  Console console;  // its lastKey Esc cancels the run
  bool abortFlag = false;  // set when the run is to stop: cancelled, or an error was shown

  Parameters parameters;
  PrintState print;
  std::string fileName;  // the file being printed (or the font being loaded), named on diagram sheets
  PrinterStrings printerStrings;

  DiagramQueue diagramQueue;
  ChessFont chessFont;
  std::uint16_t diagramLines = 0;
  std::uint16_t diagramColumns = 0;
  FontStore fonts;  // the page printers' symbol and chessmen fonts
  bool fontMemoryReady = true;
  // LaserJet and Canon: the chessmen font is in the printer; cleared by every initialisation.
  bool chessFontDownloaded = false;
};
