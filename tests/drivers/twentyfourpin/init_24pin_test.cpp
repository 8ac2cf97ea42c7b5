// The 24-pin initialisations: the IBM Proprinter differs from the Epson LQ and the NEC only in
// what it is sent first; the printer strings are the same for all three.
#include <gtest/gtest.h>

#include "drivers/twentyfourpin/init_24pin.h"
#include "support/bytes_readable.h"
#include "support/test_platform.h"

using namespace std::string_literals;

namespace {

// Both results are copied out, because the program they come from ends with the function that ran
// it.
struct Initialised {
  std::string bytes;
  PrinterStrings strings;
};

Initialised Initialise(std::int8_t printerType) {
  TestProgram t;
  t->parameters.printerType = printerType;
  InitPrinter24Pin(*t);
  return {t.port().bytes, t->printerStrings};
}

// The comparison goes field by field, so a string added to PrinterStrings is not covered until it
// is named here.
bool SameStrings(const PrinterStrings& a, const PrinterStrings& b) {
  return a.boldOn == b.boldOn && a.boldOff == b.boldOff && a.symbolPrefix == b.symbolPrefix && a.symbolCommand == b.symbolCommand;
}

}  // namespace

TEST(InitPrinter24Pin, InitialisationByModel) {
  // The s suffix keeps the NUL inside the IBM string; without it the expected bytes would end
  // after 0x01.
  const std::pair<std::int8_t, std::string> cases[] = {
      {IbmProprinter, "\x1B[K\x01\x00\x04\x1BI\x02"s},
      {EpsonLq, "\x1B@\x1B" "P\x1B" "x1"s},
      {Nec24Pin, "\x1B@\x1B" "P\x1B" "x1"s},
  };
  for (const auto& [type, bytes] : cases) EXPECT_TRUE(BytesMatch(Initialise(type).bytes, bytes)) << "printerType " << int(type);
}

TEST(InitPrinter24Pin, StringsAreTheSameForTheThreeModels) {
  const Initialised ibm = Initialise(IbmProprinter);
  const Initialised epson = Initialise(EpsonLq);
  const Initialised nec = Initialise(Nec24Pin);
  EXPECT_TRUE(SameStrings(ibm.strings, epson.strings));
  EXPECT_TRUE(SameStrings(nec.strings, epson.strings));
  EXPECT_EQ(nec.bytes, epson.bytes);

  const PrinterStrings& s = epson.strings;
  // The literal is split because E is a hex digit and would otherwise be read as part of the
  // escape \x1B. The same holds for F below.
  EXPECT_TRUE(BytesMatch(s.boldOn, "\x1B" "E"));
  EXPECT_TRUE(BytesMatch(s.boldOff, "\x1B" "F"));
  EXPECT_TRUE(BytesMatch(s.symbolPrefix, "\x1B*\x27\x12\x00"s));  // 18 columns of 24 pins at 180 dpi
  // The prefix announces 0x12 = 18 columns, and at three bytes a column exactly 54 bytes must
  // follow. One byte more or less would put the printer out of step with the text after it.
  for (int code = kFirstSymbolCode; code <= kLastSymbolCode; ++code)
    EXPECT_EQ(s.SymbolCommand(code).size(), 54u) << "code " << code;
}

TEST(InitPrinter24Pin, SymbolPatternsByCode) {
  // Every three bytes are one column from top to bottom. In 207 the ninth column, 1F FF F0, is a
  // stroke of 5 + 8 + 4 = 17 dots, and the columns on either side of it mirror each other.
  const std::pair<int, std::string> cases[] = {
      {177, "\x03\xE0\x00\x06\x10\x00\x04\x08\x00\x04\x07\xC0\x04\x0A\x60\x02\x08\x90\x7F\x08\x90\x66\xC8\x90\x5A\x3A\x90"
            "\x5A\x3A\x90\x66\xC8\x90\x7F\x08\x90\x02\x08\x90\x04\x0A\x60\x04\x07\xC0\x04\x08\x00\x06\x10\x00\x03\xE0\x00"s},
      {207, "\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x01\x00\x00\x01\x00\x00\x02\x00\x00\x04\x00\x00\x1F\xFF\xF0"
            "\x04\x00\x00\x02\x00\x00\x01\x00\x00\x01\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00"s},
      {214, "\x00\x00\x00\x10\x00\x10\x08\x00\x20\x04\x00\x40\x02\x00\x80\x01\x01\x00\x00\x82\x00\x00\x44\x00\x00\x28\x00"
            "\x00\x10\x00\x00\x28\x00\x00\x44\x00\x00\x82\x00\x01\x01\x00\x02\x00\x80\x04\x00\x40\x08\x00\x20\x10\x00\x10"s},
  };
  const PrinterStrings strings = PrinterStrings24Pin();
  for (const auto& [code, bytes] : cases) EXPECT_TRUE(BytesMatch(strings.SymbolCommand(code), bytes)) << "code " << code;
}
