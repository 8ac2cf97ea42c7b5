#include "drivers/laserjet/init_hp.h"

#include "drivers/laserjet/commands.h"
#include "drivers/laserjet/soft_font.h"
#include "drivers/port.h"
#include "fonts/laser_font.h"
#include "program.h"

namespace {

// The symbol font's characters "A".."f" stand for the symbol codes 177..214.
constexpr int kSymbolFontOffset = 112;

void SetPlainSymbols(PrinterStrings& strings) {
  strings.symbolPrefix.clear();
  for (int code = kFirstSymbolCode; code <= kLastSymbolCode; ++code)
    strings.symbolCommand[static_cast<std::size_t>(code - kFirstSymbolCode)] = std::string(1, static_cast<char>(code));
}

void SetSymbolFontSymbols(PrinterStrings& strings) {
  strings.symbolPrefix = pcl::kSymbolFont;
  for (int code = kFirstSymbolCode; code <= kLastSymbolCode; ++code)
    strings.symbolCommand[static_cast<std::size_t>(code - kFirstSymbolCode)] = std::string(1, static_cast<char>(code - kSymbolFontOffset));
}

}  // namespace

void InitHpPrinter(Program& program, HpModel model) {
  const bool laserJet = model == HpModel::LaserJet;
  const PrintState& print = program.print;
  PrinterStrings& strings = program.printerStrings;

  for (std::string_view command : {pcl::kReset, pcl::kDeleteSoftFonts, pcl::kRoman8, pcl::kCourier, pcl::kTwelvePoint,
                                   pcl::kTenPitch, pcl::kMediumWeight, pcl::kSixLinesPerInch})
    SendString(program, command);
  // The reset deleted every soft font, the chessmen font of an earlier pass or run with them.
  program.chessFontDownloaded = false;

  if (laserJet) {
    SendString(program, pcl::kCopyToFontTwo);
    SendString(program, pcl::kBoldWeight);
    SendString(program, pcl::kCopyToFontThree);
    strings.boldOn = pcl::kLaserJetBoldOn;
    strings.boldOff = pcl::kLaserJetBoldOff;
  } else {
    SendString(program, pcl::kDeskJetRaster);
    strings.boldOn = pcl::kDeskJetBoldOn;
    strings.boldOff = pcl::kDeskJetBoldOff;
  }
  SendString(program, strings.boldOff);

  if (laserJet && print.printDiagrams) {
    DownloadFontLaserJet(program, kChessFontSlot);
    program.chessFontDownloaded = true;
  }
  if (print.printText) {
    if (laserJet && program.fontMemoryReady) {
      DownloadFontLaserJet(program, kSymbolFontSlot);
      SetSymbolFontSymbols(strings);
    } else {
      SetPlainSymbols(strings);
    }
  }
  if (print.printDiagrams && !(laserJet && print.printText))
    ComputeDiagramSheetPositions(program.chessFont, program.diagramColumns, program.diagramLines,
                                 program.diagramQueue.queueLimit, program.print.diagramPositions);
}

void InitHpDeskJet(Program& program) { InitHpPrinter(program, HpModel::DeskJet); }
void InitHpLaserJet(Program& program) { InitHpPrinter(program, HpModel::LaserJet); }
