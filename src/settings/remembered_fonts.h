#pragma once
// The last chess font loaded for each font format (XFG, QFG, DFG), kept between runs in a small
// text file of the state directory, one line "FORMAT path" for each. It is not part of the
// parameter record, whose 157 bytes stay as other copies of the program read them.
#include <cstddef>
#include <string>
#include <string_view>

inline constexpr const char* kRememberedFontsFileName = "chess-fonts";
// The formats of the chess fonts: the 9-pin's, the 24-pin printers' and the page printers'.
inline constexpr std::string_view kChessFontFormats[] = {"XFG", "QFG", "DFG"};
// A line holds one format and a path; the file one line for each of the three formats, and
// whatever a few damaged lines add. A file beyond this is damaged and read as none.
inline constexpr std::size_t kRememberedFontsMaxLine = 1024;
inline constexpr std::size_t kRememberedFontsMaxFileSize = 4 * kRememberedFontsMaxLine;

// The path remembered for the format; empty when there is none (or no state directory).
std::string RememberedChessFont(const std::string& stateDir, std::string_view format);

// Remembers path for the format, keeping the other formats' lines. Without a state directory,
// or for a path that a line cannot hold (a line feed, or longer than a line), nothing is written. False when the file could not be
// written.
bool RememberChessFont(const std::string& stateDir, std::string_view format, const std::string& path);
