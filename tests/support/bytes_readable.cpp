/*
 * Turns printer bytes into text and explains where two streams part. BytesMatch looks for the
 * first difference and shows both streams through ReadableBytes, whole if both are short.
 * Otherwise Excerpt cuts the same stretch out of each, so the two lines can be compared by eye.
 */
#include "support/bytes_readable.h"

#include <algorithm>
#include <array>
#include <cstdio>

namespace {

constexpr std::array<const char*, 32> kControlNames = {
    "NUL", "SOH", "STX", "ETX", "EOT", "ENQ", "ACK", "BEL", "BS",  "HT",  "LF",  "VT",  "FF",  "CR",  "SO",  "SI",
    "DLE", "DC1", "DC2", "DC3", "DC4", "NAK", "SYN", "ETB", "CAN", "EM",  "SUB", "ESC", "FS",  "GS",  "RS",  "US"};
constexpr unsigned char kDelete = 0x7F;

const char* NameOf(unsigned char byte) {
  // The byte itself is the index, so the order of the table must follow the codes 0 to 31.
  if (byte < kControlNames.size()) return kControlNames[byte];
  if (byte == kDelete) return "DEL";
  return nullptr;
}

// Bytes shown around the first difference, and the length up to which a stream is shown whole.
constexpr std::size_t kContextBefore = 24;
constexpr std::size_t kContextAfter = 96;
constexpr std::size_t kShownWhole = 160;

std::string Excerpt(std::string_view bytes, std::size_t from, std::size_t length) {
  std::string text = from > 0 ? "... " : "";
  // With nothing left at this offset, as in an empty stream, only the end mark appears.
  if (from < bytes.size()) text += ReadableBytes(bytes.substr(from, length));
  text += from + length < bytes.size() ? " ..." : " [end]";
  return text;
}

}  // namespace

std::string ReadableBytes(std::string_view bytes) {
  std::string text;
  bool lastWasName = false;
  // The unsigned type makes 0xFF compare as 255 and not as -1 where char is signed.
  for (unsigned char byte : bytes) {
    if (const char* name = NameOf(byte)) {
      if (!text.empty()) text += ' ';
      text += name;
      lastWasName = true;
    } else if (byte >= 0x80) {
      // Four characters, as in \xFF, and the terminating zero.
      char hex[5];
      std::snprintf(hex, sizeof hex, "\\x%02X", byte);
      text += hex;
      lastWasName = false;
    } else {
      // A blank right after a name would vanish in the separator: show the separator too.
      if (lastWasName && byte == ' ') text += ' ';
      text += static_cast<char>(byte);
      lastWasName = false;
    }
  }
  return text;
}

::testing::AssertionResult BytesMatch(std::string_view actual, std::string_view expected) {
  if (actual == expected) return ::testing::AssertionSuccess();
  // With both ends given, the search stops at the end of the shorter stream. If one is the start
  // of the other, the offset is the shorter length.
  const auto mismatch = std::mismatch(actual.begin(), actual.end(), expected.begin(), expected.end());
  const std::size_t at = static_cast<std::size_t>(mismatch.first - actual.begin());
  auto result = ::testing::AssertionFailure();
  result << "byte streams differ at offset " << at << " (actual " << actual.size() << " bytes, expected "
         << expected.size() << " bytes)\n";
  if (actual.size() <= kShownWhole && expected.size() <= kShownWhole) {
    result << "  actual:   " << ReadableBytes(actual) << "\n  expected: " << ReadableBytes(expected);
  } else {
    const std::size_t from = at > kContextBefore ? at - kContextBefore : 0;
    // For a difference at 200, from is 176 and the length 120, which shows bytes 176 to 295.
    const std::size_t length = at - from + kContextAfter;
    result << "  actual:   " << Excerpt(actual, from, length) << "\n  expected: " << Excerpt(expected, from, length);
  }
  return result;
}
