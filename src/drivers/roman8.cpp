/*
 * Recodes a UTF-8 name byte by byte, going through code page 437 first.
 */
#include "drivers/roman8.h"

#include "platform/cp437.h"

std::string NameInRoman8(std::string_view utf8) {
  std::string name = Utf8ToCp437(utf8);
  for (char& c : name) {
    const auto byte = static_cast<std::uint8_t>(c);
    // Code 130 becomes kRoman8[2], 197; codes below 128 match no branch and stay.
    if (byte >= kFirstRoman8Character && byte <= kLastRoman8Character)
      c = static_cast<char>(kRoman8[byte - kFirstRoman8Character]);
    else if (byte == kSharpSInCp437)
      c = static_cast<char>(kSharpSInRoman8);
    else if (byte > kLastRoman8Character)
      c = '?';  // lines, blocks and Greek letters
  }
  return name;
}
