/*
 * Turns a printer model number into a constant record of what its family can do. Models that
 * behave alike share a record, and FamilyOf looks the number up in a table whose order must follow
 * the PrinterType values. A field that a record leaves out keeps the header's default, which means
 * the family lacks that ability.
 */
#include "records/printer_family.h"

#include <array>

#include "records/parameters.h"

namespace {

constexpr PrinterFamily kNinePin{
    .printerClass = PrinterClass::NinePin,
    .chessFont = ChessFontFormat::Xfg,
    .printsDiagramsInText = true,
    .textCellDots = 24,
    .diagramFrameDots = 17,
};
constexpr PrinterFamily kTwentyFourPin{
    .printerClass = PrinterClass::TwentyFourPin,
    .chessFont = ChessFontFormat::Qfg,
    .printsDiagramsInText = true,
    .textCellDots = 18,
    .diagramFrameDots = 15,
};
constexpr PrinterFamily kDeskJet{
    .printerClass = PrinterClass::DeskJet,
    .chessFont = ChessFontFormat::Dfg,
    .takesSymbolFont = true,
    .printsDiagramsInText = true,
    .textInRoman8 = true,
    .symbolsAfterText = true,
};
// The drop of 35 is in 1/300 inch, so a placed diagram stands about 3 mm below its recorded line.
constexpr PrinterFamily kLaserJet{
    .printerClass = PrinterClass::LaserJet,
    .chessFont = ChessFontFormat::Dfg,
    .takesSymbolFont = true,
    .placesDiagramsOnPage = true,
    .textInRoman8 = true,
    .symbolDropsWeight = true,
    .placedDiagramDrop = 35,
};
constexpr PrinterFamily kCanon{
    .printerClass = PrinterClass::Canon,
    .chessFont = ChessFontFormat::Dfg,
    .takesSymbolFont = true,
    .placesDiagramsOnPage = true,
};
// The typeset book sends no printer commands and prints with no chess font of the printers:
// its run (book/) asks none of these questions.
constexpr PrinterFamily kBook{.printerClass = PrinterClass::Book, .typesetsPdf = true};
// All defaults: with chessFont None, ChessFontFamilyOf gives nullptr for such a model and no chess
// font is loaded.
constexpr PrinterFamily kNoPrinter{};

// Indexed by printerType.
constexpr std::array<const PrinterFamily*, kPrinterModelCount> kFamilyOfModel{
    &kNinePin, &kTwentyFourPin, &kTwentyFourPin, &kTwentyFourPin, &kDeskJet, &kLaserJet, &kCanon, &kBook,
};

}  // namespace

const PrinterFamily& FamilyOf(int printerType) {
  // This must come before the lookup, because operator[] checks no bounds and -1 would become a
  // huge index.
  if (!IsPrinterModel(printerType)) return kNoPrinter;
  return *kFamilyOfModel[static_cast<std::size_t>(printerType)];
}
