#pragma once
// The HP printers' Roman-8 character set, for the characters above ASCII that page output and
// the diagram sheets send.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

// HP Roman-8 codes for the characters 128 to 175.
inline constexpr std::array<std::uint8_t, 48> kRoman8 = {
    180, 207, 197, 192, 204, 200, 212, 181, 193, 205, 201, 221, 209, 217, 216, 208,
    220, 215, 211, 194, 206, 202, 195, 203, 239, 218, 219, 191, 187, 188, 186, 190,
    196, 213, 198, 199, 183, 182, 249, 250, 185, 32,  32,  248, 247, 184, 251, 253};
inline constexpr int kFirstRoman8Character = 128;
inline constexpr int kLastRoman8Character = 175;
// Code page 437's sharp s, beyond that range, and its Roman-8 code.
inline constexpr std::uint8_t kSharpSInCp437 = 0xE1;
inline constexpr std::uint8_t kSharpSInRoman8 = 0xDE;

// A file name (UTF-8) in the HP printers' Roman-8 set, "?" for what that set lacks.
std::string NameInRoman8(std::string_view utf8);
