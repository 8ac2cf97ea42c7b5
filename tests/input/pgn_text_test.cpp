// PGN text in code page 437: plain ASCII passes as it stands (and is told so), and the one byte
// or character that is not plain is turned into its printed form wherever it stands in the text.
#include <gtest/gtest.h>

#include <string>

#include "input/pgn_text.h"

namespace {

TEST(PgnText, TheByteThatIsNotPlainIsFoundWhereverItStands) {
  struct Case {
    const char* name;
    TextEncoding encoding;
    std::string bytes;
    std::string printed;
  } cases[] = {
      {"delete", TextEncoding::Latin1, "\x7F", " "},
      {"tab", TextEncoding::Utf8, "\t", " "},
      {"unit separator", TextEncoding::Cp437, "\x1F", " "},
      {"code page 437 u umlaut", TextEncoding::Cp437, "\x81", "\x81"},
      {"Latin-1 u umlaut", TextEncoding::Latin1, "\xFC", "\x81"},
      {"UTF-8 u umlaut", TextEncoding::Utf8, "\xC3\xBC", "\x81"},
      {"UTF-8 white knight", TextEncoding::Utf8, "\xE2\x99\x98", "\xB3"},
  };
  for (const Case& c : cases) {
    for (std::size_t before = 0; before <= 17; ++before) {
      const std::string head(before, 'a'), tail = " ~ and 0123456789";
      std::string out = "kept ";
      EXPECT_TRUE(AppendAsCp437(out, head + c.bytes + tail, c.encoding)) << c.name << " after " << before;
      EXPECT_EQ(out, "kept " + head + c.printed + tail) << c.name << " after " << before;
      std::string plain;
      EXPECT_FALSE(AppendAsCp437(plain, head + tail, c.encoding)) << c.name << " after " << before;
      EXPECT_EQ(plain, head + tail);
    }
  }
}

// The detector sees the one byte above 127 wherever it stands among plain bytes, however many
// of them it looks at at once.
TEST(PgnText, TheEncodingIsToldFromOneByteWhereverItStands) {
  for (std::size_t before = 0; before <= 80; ++before) {
    const std::string head(before, 'a'), tail(70, 'b');
    EncodingDetector utf8, latin1;
    utf8.Feed(head + "\xC3\xBC" + tail);
    latin1.Feed(head + "\xFC" + tail);
    EXPECT_EQ(utf8.Result(), TextEncoding::Utf8) << before;
    EXPECT_EQ(latin1.Result(), TextEncoding::Latin1) << before;
  }
}

// After a sequence that is not UTF-8 the letters of the rest of the file still tell the encoding.
TEST(PgnText, AfterAMalformedSequenceTheLettersThatFollowDecide) {
  const std::string plain(100, 'a');
  for (const std::string& broken : {std::string("\xE9r"), std::string("\xF0\x9F"), std::string("\xC3")}) {
    EncodingDetector latin1, cp437;
    latin1.Feed(broken + plain + "\xFC\xFC" + plain);
    cp437.Feed(broken + plain + "\x81\x81" + plain);
    EXPECT_EQ(latin1.Result(), TextEncoding::Latin1) << broken.size();
    EXPECT_EQ(cp437.Result(), TextEncoding::Cp437) << broken.size();
  }
}

}  // namespace
