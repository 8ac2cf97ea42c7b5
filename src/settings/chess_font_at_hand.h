#pragma once
// A chess font at hand without a search: at start and after a change of printer model, the
// font last loaded for the printer's family, else the one the program ships for it.
#include <cstdint>
#include <string>
#include <string_view>

#include "fonts/loaded_fonts.h"
#include "platform/services.h"

struct Desk;
struct DotFontFormat;

// What loading a chess font works with: the desk for its windows, the fonts it loads into, the
// host's places (the picker's home, the state and data directories) and the printer model.
struct ChessFontLoading {
  Desk& desk;
  LoadedFonts& fonts;
  const HostPaths& paths;
  std::int8_t printerType;
};

// What each printer family loads: its font files, the font shipped for it, and how.
struct ChessFontFamily {
  std::string_view format;       // the extension of its font files
  std::string_view shippedFont;  // the font the program ships for it
  const DotFontFormat* dotFont;  // the dot-matrix printers' format; nullptr: the page printers' DFG
};

// The family of a printer model; nullptr for none.
const ChessFontFamily* ChessFontFamilyOf(std::int8_t printerType);

// Loads path of size bytes with the family's loader, as the file picker's choice is loaded.
FontLoad LoadChessFontFile(const ChessFontLoading& at, const ChessFontFamily& family, const std::string& path,
                           std::uint64_t size);

// "Load chess font": the file picker of the printer family, then the load.
void LoadPickedChessFont(const ChessFontLoading& at, const ChessFontFamily& family);

// Does nothing while a chess font is loaded. Loads in the loading window as "Load chess font"
// does; lastKey is as it was afterwards.
void LoadChessFontAtHand(const ChessFontLoading& at);

// After a chess font was loaded: the diagram size in lines and cells, the font remembered for
// the next start, and only the font's file name kept.
void TakeLoadedChessFont(const ChessFontLoading& at);
// After "Load chess font": TakeLoadedChessFont unless the load was cancelled or left no font.
void AfterChessFontLoad(const ChessFontLoading& at);
