// The printer families: which models share one, what each can do, and the record of a number
// that names no model.
#include "records/printer_family.h"

#include <gtest/gtest.h>

#include "records/parameters.h"

namespace {

// Each row pins one model's family field by field, and the loop looks the record up by model
// number. The three 24-pin models expect equal records, so eight rows give six printer classes.
// Fields are compared, not addresses, so the models need not share one object.
TEST(PrinterFamily, TheEightModelsFormSixFamilies) {
  const struct {
    std::int8_t type;
    PrinterClass printerClass;
    ChessFontFormat chessFont;
    bool symbolFont, diagramsInText, diagramsOnPage, roman8, typesetsPdf;
  } cases[] = {
      {NinePin, PrinterClass::NinePin, ChessFontFormat::Xfg, false, true, false, false, false},
      {IbmProprinter, PrinterClass::TwentyFourPin, ChessFontFormat::Qfg, false, true, false, false, false},
      {EpsonLq, PrinterClass::TwentyFourPin, ChessFontFormat::Qfg, false, true, false, false, false},
      {Nec24Pin, PrinterClass::TwentyFourPin, ChessFontFormat::Qfg, false, true, false, false, false},
      {DeskJet, PrinterClass::DeskJet, ChessFontFormat::Dfg, true, true, false, true, false},
      {LaserJet, PrinterClass::LaserJet, ChessFontFormat::Dfg, true, false, true, true, false},
      {Canon, PrinterClass::Canon, ChessFontFormat::Dfg, true, false, true, false, false},
      {Book, PrinterClass::Book, ChessFontFormat::None, false, false, false, false, true},
  };
  // A model added to the count stops the build until this table has a row for it.
  static_assert(std::size(cases) == kPrinterModelCount);
  for (const auto& c : cases) {
    const PrinterFamily& family = FamilyOf(c.type);
    EXPECT_EQ(family.printerClass, c.printerClass) << "printerType " << int(c.type);
    EXPECT_EQ(family.chessFont, c.chessFont) << "printerType " << int(c.type);
    EXPECT_EQ(family.takesSymbolFont, c.symbolFont) << "printerType " << int(c.type);
    EXPECT_EQ(family.printsDiagramsInText, c.diagramsInText) << "printerType " << int(c.type);
    EXPECT_EQ(family.placesDiagramsOnPage, c.diagramsOnPage) << "printerType " << int(c.type);
    EXPECT_EQ(family.typesetsPdf, c.typesetsPdf) << "printerType " << int(c.type);
    EXPECT_EQ(family.textInRoman8, c.roman8) << "printerType " << int(c.type);
    // Dot-matrix printers aim a diagram in the text by cells and dots, the others by position.
    const bool dotMatrix = c.chessFont == ChessFontFormat::Xfg || c.chessFont == ChessFontFormat::Qfg;
    // The cell size in dots must be positive for Xfg and Qfg and not positive for the rest. The
    // DeskJet shows the difference: it prints diagrams in the text, yet has no such cells.
    EXPECT_EQ(family.textCellDots > 0, dotMatrix) << "printerType " << int(c.type);
  }
}

TEST(PrinterFamily, ANumberThatNamesNoModelGetsARecordThatCanDoNothing) {
  // These are the number just below the first model, the first one past the last (8), and the
  // largest std::int8_t.
  for (const int type : {-1, kPrinterModelCount, 127}) {
    EXPECT_FALSE(IsPrinterModel(type));
    // The lookup still has to give a readable record here, so a caller may test its fields without
    // checking the number first.
    const PrinterFamily& family = FamilyOf(type);
    EXPECT_EQ(family.printerClass, PrinterClass::None) << type;
    EXPECT_EQ(family.chessFont, ChessFontFormat::None) << type;
    EXPECT_FALSE(family.takesSymbolFont || family.printsDiagramsInText || family.placesDiagramsOnPage || family.typesetsPdf) << type;
  }
}

}  // namespace
