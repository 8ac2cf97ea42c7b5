// The 9-pin initialisation and the printer strings page output sends for bold and symbols.
#include <gtest/gtest.h>

#include "drivers/ninepin/init_9pin.h"
#include "support/bytes_readable.h"
#include "support/test_platform.h"

using namespace std::string_literals;

TEST(InitPrinter9Pin, ResetsThePrinterAndSetsTheStrings) {
  TestProgram t;
  InitPrinter9Pin(*t);
  EXPECT_TRUE(BytesMatch(t.port().bytes, "\x1B@\x1B" "P\x1B" "x1"));

  const PrinterStrings& s = t->printerStrings;
  EXPECT_TRUE(BytesMatch(s.boldOn, "\x1B" "E"));
  EXPECT_TRUE(BytesMatch(s.boldOff, "\x1B" "F"));
  EXPECT_TRUE(BytesMatch(s.symbolPrefix, "\x1B*\x03\x18\x00"s));  // 24 columns at 240 dpi: one cell
  for (int code = kFirstSymbolCode; code <= kLastSymbolCode; ++code)
    EXPECT_EQ(s.SymbolCommand(code).size(), 24u) << "code " << code;
}

TEST(InitPrinter9Pin, SymbolPatternsByCode) {
  // The first and last figurine, a fraction and the last annotation symbol, as the table gives them.
  const std::pair<int, std::string> cases[] = {
      {177, "\x30\x00\x48\x00\x44\x03\x44\x01\x24\xC1\x34\x89\x34\xC1\x24\x01\x44\x03\x44\x00\x48\x00\x30\x00"s},
      {182, "\x00\x00\x00\x00\x00\x00\x00\x03\x00\x0D\x00\x35\x40\x15\x40\x35\x00\x0D\x00\x03\x00\x00\x00\x00"s},
      {184, "\x00\x00\x00\x40\x00\xF8\x01\x02\x04\x08\x10\x20\x43\x80\x25\x00\x25\x00\x19\x00\x00\x00\x00\x00"s},
      {214, "\x00\x00\x00\x00\x81\x00\x42\x00\x24\x00\x18\x00\x18\x00\x24\x00\x42\x00\x81\x00\x00\x00\x00\x00"s},
  };
  const PrinterStrings strings = PrinterStrings9Pin();
  for (const auto& [code, bytes] : cases) EXPECT_TRUE(BytesMatch(strings.SymbolCommand(code), bytes)) << "code " << code;
}

TEST(InitPrinter9Pin, SetsTheStringsEvenWhenNothingCanBeSent) {
  TestProgram t;
  t->cancelled = true;  // the printer gets nothing
  InitPrinter9Pin(*t);
  EXPECT_EQ(t.port().attempts, 0);
  EXPECT_EQ(t->printerStrings.boldOn, "\x1B" "E");
}
