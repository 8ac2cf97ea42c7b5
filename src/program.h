#pragma once
// The program context: every piece of program-wide state, one struct per subsystem, created
// once by main and afresh by every test. There are no mutable globals.
#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "drivers/driver_context.h"
#include "drivers/printer_strings.h"
#include "fonts/chess_font.h"
#include "fonts/glyph_store.h"
#include "input/reader_state.h"
#include "platform/screen.h"
#include "platform/services.h"
#include "records/diagram.h"
#include "records/page_line.h"
#include "records/parameters.h"
#include "records/print_state.h"
#include "ui/console.h"
#include "ui/error_dialog.h"

// Thrown to end the program at once (a fatal error); main restores the terminal and exits.
struct ProgramExit {
  int status = 0;
};

struct Program;

// The error dialog answers the printer's faults: any key tries again, Esc cancels the run.
class FaultDialog final : public PrinterFaults {
 public:
  explicit FaultDialog(Program& program) : program_(program) {}
  bool AskRetry(std::uint8_t error, const PrinterFault& fault) override;
  void Show(std::uint8_t error, const PrinterFault& fault) override;

 private:
  Program& program_;
};

// Every piece of program-wide state. Its base is the part the printer drivers see: a driver is
// handed the program as its DriverContext.
struct Program : DriverContext {
  // The drivers are given faultDialog, built below, and turn to it only during a print run.
  explicit Program(Platform& platform) : DriverContext(platform, faultDialog), platform(platform) {}

  Platform& platform;

  // Settings.
  std::string parameterFilePath;   // where "Save parameters" writes
  std::uint8_t savedPageNumberPosition = 0;

  // Shared across the dialogs and the print run.
  bool fileChosen = false;
  std::uint32_t fileSize = 0;
  std::uint32_t lineNumber = 0;  // 32 bits: a large export has more lines than 16 bits count
  std::string startDirectory;      // the directory current at start, ending with "/"
  std::array<std::uint8_t, 5> menuColumns{};  // screen column of each main menu item

  // Fonts.
  std::string chessFontPath;
  std::string symbolFontPath;

  // Reading and formatting.
  ReaderState reader;
  LineBuffers lines;

  // Told of every error just before its dialog waits for a key; the command line's print
  // reports the errors this way instead of on the screen.
  std::function<void(std::uint8_t code, const PrinterFault& fault)> errorObserver;

  // The error dialog, the drivers' PrinterFaults.
  FaultDialog faultDialog{*this};

  KeyCode& lastKey() { return console.lastKey; }
};

inline bool FaultDialog::AskRetry(std::uint8_t error, const PrinterFault& fault) {
  ShowError(program_, error, fault);
  return program_.lastKey() != keys::Esc;
}
inline void FaultDialog::Show(std::uint8_t error, const PrinterFault& fault) { ShowError(program_, error, fault); }

// diagramLines and diagramColumns for the loaded chess font.
inline void SetDiagramSize(Program& program) {
  program.diagramLines = static_cast<std::uint16_t>(DiagramLinesFor(program.chessFont));
  program.diagramColumns = static_cast<std::uint16_t>(DiagramColumnsFor(program.chessFont));
}
