/*
 * Sets up a program whose print run writes driver calls and printer commands as readable text in
 * braces into the byte stream. The constructor fills in parameters, strings and the recording
 * table before Prepare computes the layout from them. A test that changes a parameter afterwards
 * must call Prepare again.
 */
#include "support/print_fixture.h"

#include <cstdio>

#include "drivers/port.h"
#include "print/layout.h"

namespace {

void Here(PrintRun& driver, int slot, DiagramOffset offset) {
  char text[48];
  std::snprintf(text, sizeof text, "{here %d %u+%u}", slot, offset.chars, offset.dots);
  SendString(driver, text);
}

void HereAt(PrintRun& driver, int slot, std::int32_t x) {
  char text[48];
  std::snprintf(text, sizeof text, "{at %d x=%d}", slot, static_cast<int>(x));
  SendString(driver, text);
}

void Symbol(PrintRun& driver, std::uint8_t code, int column) {
  char text[48];
  std::snprintf(text, sizeof text, "{symbol %u @%d}", code, column);
  SendString(driver, text);
}

// The text is sent before the count is cleared, so it shows how many diagrams were waiting. The
// diagram number is kept, so numbering carries on.
void QueuedDiagrams(PrintRun& driver) {
  char text[64];
  std::snprintf(text, sizeof text, "{page diagrams %u #%u}", driver.diagramQueue.count,
                static_cast<unsigned>(driver.diagramQueue.diagramNumber));
  SendString(driver, text);
  driver.diagramQueue.count = 0;
}

}  // namespace

const DriverOperations& RecordingDriverTable() {
  // The entries are matched by position, so their order must follow the members of
  // DriverOperations. Being static, the table outlives the programs that keep its address.
  static const DriverOperations table{nullptr, &QueuedDiagrams, &Here, &HereAt, &Symbol};
  return table;
}

PrintFixture::PrintFixture() {
  Program& p = program();
  p.parameters.doubleColumns = false;
  p.parameters.leftMargin = 2;
  p.parameters.rightMargin = 1;
  p.parameters.footline.clear();
  p.parameters.pageNumberPosition = NoPageNumbers;
  p.printerStrings.boldOn = "{b}";
  p.printerStrings.boldOff = "{n}";
  p.printerStrings.symbolPrefix = "{s}";
  // Each command is its own code in decimal, stored from index 0 for kFirstSymbolCode.
  for (int code = kFirstSymbolCode; code <= kLastSymbolCode; ++code)
    p.printerStrings.symbolCommand[static_cast<std::size_t>(code - kFirstSymbolCode)] = std::to_string(code);
  p.print.drivers = &RecordingDriverTable();
  p.print.printText = true;
  p.print.printDiagrams = true;
  p.print.pureText = false;
  Prepare();
}

void PrintFixture::Prepare() {
  ComputePrintLayout(program().parameters, program().print, program().chessFont, program().diagramColumns);
  ResetPrintPass(program());
}
