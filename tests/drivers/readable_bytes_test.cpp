// The helper every printer test reads its failures through: it must never hide a byte.
#include <gtest/gtest.h>

#include "support/bytes_readable.h"

using namespace std::string_literals;

TEST(ReadableBytes, ShowsNamesTextAndHex) {
  struct Case { std::string bytes; std::string shown; };
  const Case cases[] = {
      {"\x1B*p300X", "ESC*p300X"},
      {"\r\n", "CR LF"},
      {"\x1B" "E" "abc\r\n", "ESCEabc CR LF"},
      {"\x1B*p300X\x1B*p50Y", "ESC*p300X ESC*p50Y"},
      {"\x1B*\x03\x18\x00\x30\xB1"s, "ESC* ETX CAN NUL0\\xB1"},
      {"\x00\x7F\xFF"s, "NUL DEL\\xFF"},
      {"\x1B  x", "ESC   x"},  // blanks after a name stay visible
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(ReadableBytes(c.bytes), c.shown) << "for " << c.shown;
}

TEST(BytesMatch, ReportsFirstDifferenceReadably) {
  EXPECT_TRUE(BytesMatch("\x1B" "E", "\x1B" "E"));
  const auto result = BytesMatch("\x1B" "F", "\x1B" "E");
  ASSERT_FALSE(result);
  const std::string message = result.message();
  EXPECT_NE(message.find("offset 1"), std::string::npos) << message;
  EXPECT_NE(message.find("actual:   ESCF"), std::string::npos) << message;
  EXPECT_NE(message.find("expected: ESCE"), std::string::npos) << message;

  // A long stream is shown around the difference, and a missing tail counts as a difference.
  const std::string longStream(1000, 'a');
  const auto cut = BytesMatch(longStream.substr(0, 990), longStream);
  ASSERT_FALSE(cut);
  EXPECT_NE(std::string(cut.message()).find("offset 990"), std::string::npos) << cut.message();
  EXPECT_NE(std::string(cut.message()).find("aaa [end]\n"), std::string::npos) << cut.message();
}
