/*
 * Maps a printer type to a table of function pointers and runs the page-level operations through
 * it. DriverFor picks a constant table by printer class; InitPrinter and PrintQueuedDiagrams call
 * an entry after testing it for null. The latter also keeps the status line and the page count
 * around the driver's own printing.
 */
#include "drivers/dispatch.h"

#include <string_view>

#include "drivers/canon/canon.h"
#include "drivers/deskjet/diagrams.h"
#include "drivers/deskjet/symbol.h"
#include "drivers/laserjet/diagrams.h"
#include "drivers/laserjet/init_hp.h"
#include "drivers/ninepin/diagrams.h"
#include "drivers/ninepin/init_9pin.h"
#include "drivers/print_run.h"
#include "drivers/status_line.h"
#include "drivers/twentyfourpin/diagrams.h"
#include "drivers/twentyfourpin/init_24pin.h"
#include "records/printer_family.h"

namespace {

// The operations of each printer class; a family fills in its entries as its driver exists.
constexpr DriverOperations kNinePinOperations{
    .initPrinter = &InitPrinter9Pin,
    .printQueuedDiagrams = &PrintDiagramSheet9Pin,
    .printDiagramHere = &PrintDiagramHere9Pin,
};
constexpr DriverOperations kTwentyFourPinOperations{
    .initPrinter = &InitPrinter24Pin,
    .printQueuedDiagrams = &PrintDiagramSheet24Pin,
    .printDiagramHere = &PrintDiagramHere24Pin,
};
// Diagrams in the text go through printDiagramHereAt, which takes a dot position. printDiagramHere
// stays null here, so a caller must test the entry it means to use.
constexpr DriverOperations kDeskJetOperations{
    .initPrinter = &InitHpDeskJet,
    .printQueuedDiagrams = &PrintDiagramSheetDeskJet,
    .printDiagramHereAt = &PrintDiagramHereDeskJet,
    .printSymbol = &PrintSymbolDeskJet,
};
// The page printers place the page's diagrams after its text, at the recorded positions.
constexpr DriverOperations kLaserJetOperations{
    .initPrinter = &InitHpLaserJet,
    .printQueuedDiagrams = &PrintPageDiagramsLaserJet,
};
constexpr DriverOperations kCanonOperations{
    .initPrinter = &InitCanon,
    .printQueuedDiagrams = &PrintPageDiagramsCanon,
};
constexpr DriverOperations kNoOperations{};

}  // namespace

// Book, None and a class outside the cases get the empty table, so the reference is valid for
// every type and callers need test just the entries.
const DriverOperations& DriverFor(std::int8_t printerType) {
  switch (FamilyOf(printerType).printerClass) {
    case PrinterClass::NinePin: return kNinePinOperations;
    case PrinterClass::TwentyFourPin: return kTwentyFourPinOperations;
    case PrinterClass::DeskJet: return kDeskJetOperations;
    case PrinterClass::LaserJet: return kLaserJetOperations;
    case PrinterClass::Canon: return kCanonOperations;
    case PrinterClass::Book:
    case PrinterClass::None: break;
  }
  return kNoOperations;
}

void InitPrinter(PrintRun& driver) {
  if (const auto init = DriverFor(driver.parameters.printerType).initPrinter) init(driver);
}

void PrintQueuedDiagrams(PrintRun& driver) {
  PrintQueuedDiagrams(driver, DriverFor(driver.parameters.printerType));
}

void PrintQueuedDiagrams(PrintRun& driver, const DriverOperations& operations) {
  if (!driver.print.printDiagrams) return;
  // The sheet operations print slots 0 .. count - 1 and end the page: with nothing queued they
  // would only waste a sheet.
  if (driver.diagramQueue.count == 0) return;
  // Tested before the status line changes, so a family without this entry shows no message and
  // counts no page.
  const auto printQueued = operations.printQueuedDiagrams;
  if (!printQueued) return;
  ShowPrintStatus(driver.console, kPrintingDiagrams);
  driver.console.Present();
  printQueued(driver);
  // A cancelled run leaves the page count as it was, while the status line still goes back to
  // scanning.
  if (!driver.abortFlag) ++driver.print.pagesPrinted;
  ShowPrintStatus(driver.console, kScanningText);
  driver.console.Pulse();
}
