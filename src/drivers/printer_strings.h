#pragma once
// The strings InitPrinter sets for the current printer and page output sends.
#include <array>
#include <string>

inline constexpr int kFirstSymbolCode = 177;
inline constexpr int kLastSymbolCode = 214;
inline constexpr int kSymbolCount = kLastSymbolCode - kFirstSymbolCode + 1;  // 38

struct PrinterStrings {
  std::string boldOn;
  std::string boldOff;
  std::string symbolPrefix;
  std::array<std::string, kSymbolCount> symbolCommand;  // index: symbol code - 177

  const std::string& SymbolCommand(int code) const { return symbolCommand[static_cast<std::size_t>(code - kFirstSymbolCode)]; }
};
