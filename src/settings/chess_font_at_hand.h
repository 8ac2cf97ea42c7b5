#pragma once
// A chess font at hand without a search: at start and after a change of printer model, the
// font last loaded for the printer's family, else the one the program ships for it.
#include <cstdint>
#include <string>
#include <string_view>

struct Program;

// What each printer family loads: its font files, the font shipped for it, and its loader.
struct ChessFontFamily {
  std::string_view format;       // the extension of its font files
  std::string_view shippedFont;  // the font the program ships for it
  void (*loadPicked)(Program&);  // "Load chess font": the file picker, then the load
  void (*loadChosen)(Program&);  // loads fileName of fileSize bytes
};

// The family of a printer model; nullptr for none.
const ChessFontFamily* ChessFontFamilyOf(std::int8_t printerType);

// Loads path of size bytes with the family's loader, as the file picker's choice is loaded.
void LoadChessFontFile(Program& program, const ChessFontFamily& family, const std::string& path, std::uint64_t size);

// Does nothing while a chess font is loaded. Loads in the loading window as "Load chess font"
// does; lastKey and the chosen input file are as they were afterwards.
void LoadChessFontAtHand(Program& program);

// After "Load chess font": the diagram size in lines and cells, and the font's file name.
void AfterChessFontLoad(Program& program);
