#pragma once
// Code page 437, the character set of the text screen and of the printed text.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

// The Unicode character each of the 256 bytes shows on the screen (0x00 and 0x20 as blanks).
extern const std::array<char32_t, 256> kCp437ToUnicode;

// UTF-8 for one code point, and for a run of CP437 bytes.
std::string Utf8Of(char32_t codePoint);
std::string Cp437ToUtf8(std::string_view cp437);
// The CP437 byte for a Unicode character, or '?' where code page 437 has none.
std::uint8_t UnicodeToCp437(char32_t codePoint);
// UTF-8 text (a file name) in CP437, "?" for characters code page 437 lacks.
std::string Utf8ToCp437(std::string_view utf8);
