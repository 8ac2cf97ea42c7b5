#pragma once
// The status line of the reading window, which page composition and the drivers keep up to date.
#include <string_view>

class Console;

inline constexpr std::string_view kDownloadingFont = "Downloading font ...";
inline constexpr std::string_view kPrintingDiagrams = "Printing diagram(s) ...";
inline constexpr std::string_view kScanningText = "Scanning text ...";

// Writes text at column 5, row 2 of the current window and clears the rest of the row.
void ShowPrintStatus(Console& console, std::string_view text);
