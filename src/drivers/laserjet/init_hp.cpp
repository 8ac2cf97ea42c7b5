/*
 * Resets an HP printer, selects its text font and fills the strings that switch weight and print
 * symbols. Both models share one sequence: the LaserJet gets its two weights as soft-font copies
 * and can take symbols and chessmen as downloads, while the DeskJet selects weights directly and
 * gets symbols as plain codes. The reset comes first because it would wipe out what the later
 * steps set up.
 */
#include "drivers/laserjet/init_hp.h"

#include "drivers/laserjet/commands.h"
#include "drivers/laserjet/soft_font.h"
#include "drivers/port.h"
#include "fonts/laser_font.h"
#include "drivers/print_run.h"

namespace {

// The symbol font's characters "A".."f" stand for the symbol codes 177..214.
constexpr int kSymbolFontOffset = 112;

// Clearing the prefix matters when an earlier run left the symbol font's selection in it.
void SetPlainSymbols(PrinterStrings& strings) {
  strings.symbolPrefix.clear();
  for (int code = kFirstSymbolCode; code <= kLastSymbolCode; ++code)
    strings.symbolCommand[static_cast<std::size_t>(code - kFirstSymbolCode)] = std::string(1, static_cast<char>(code));
}

// Code 177 becomes 177 - 112 = 65, the "A" of soft font 0.
void SetSymbolFontSymbols(PrinterStrings& strings) {
  strings.symbolPrefix = pcl::kSymbolFont;
  for (int code = kFirstSymbolCode; code <= kLastSymbolCode; ++code)
    strings.symbolCommand[static_cast<std::size_t>(code - kFirstSymbolCode)] = std::string(1, static_cast<char>(code - kSymbolFontOffset));
}

}  // namespace

void InitHpPrinter(PrintRun& driver, HpModel model) {
  const bool laserJet = model == HpModel::LaserJet;
  const PrintState& print = driver.print;
  PrinterStrings& strings = driver.printerStrings;

  for (std::string_view command : {pcl::kReset, pcl::kDeleteSoftFonts, pcl::kRoman8, pcl::kCourier, pcl::kTwelvePoint,
                                   pcl::kTenPitch, pcl::kMediumWeight, pcl::kSixLinesPerInch})
    SendString(driver, command);
  // The reset deleted every soft font, the chessmen font of an earlier pass or run with them.
  driver.chessFontDownloaded = false;

  if (laserJet) {
    // A copy takes the font as it is selected at that moment, so medium weight must still be
    // current here and bold must be set before the copy to ID 3.
    SendString(driver, pcl::kCopyToFontTwo);
    SendString(driver, pcl::kBoldWeight);
    SendString(driver, pcl::kCopyToFontThree);
    strings.boldOn = pcl::kLaserJetBoldOn;
    strings.boldOff = pcl::kLaserJetBoldOff;
  } else {
    SendString(driver, pcl::kDeskJetRaster);
    strings.boldOn = pcl::kDeskJetBoldOn;
    strings.boldOff = pcl::kDeskJetBoldOff;
  }
  SendString(driver, strings.boldOff);

  if (laserJet && print.printDiagrams) {
    DownloadFontLaserJet(driver, kChessFontSlot);
    driver.chessFontDownloaded = true;
  }
  if (print.printText) {
    if (laserJet && driver.fonts.fontMemoryReady) {
      DownloadFontLaserJet(driver, kSymbolFontSlot);
      SetSymbolFontSymbols(strings);
    } else {
      SetPlainSymbols(strings);
    }
  }
  // A LaserJet run with text is left out because its diagrams stand where page output records
  // them, not in the sheet layout.
  if (print.printDiagrams && !(laserJet && print.printText))
    ComputeDiagramSheetPositions(driver.fonts.chessFont, driver.fonts.diagramColumns, driver.fonts.diagramLines,
                                 driver.diagramQueue.queueLimit, driver.print.diagramPositions);
}

void InitHpDeskJet(PrintRun& driver) { InitHpPrinter(driver, HpModel::DeskJet); }
void InitHpLaserJet(PrintRun& driver) { InitHpPrinter(driver, HpModel::LaserJet); }
