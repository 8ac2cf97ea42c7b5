#pragma once
// Where the symbol font of the page printers is found, and its load at start-up.
#include <cstdint>
#include <optional>
#include <string>

#include "platform/services.h"

struct Desk;
struct LoadedFonts;

inline constexpr const char* kSymbolFontName = "CBSYM.DPK";

// CBSYM.DPK in the program's directory, else in the data directory. A name that differs only
// in case counts (the file may come from a DOS disk). Found nowhere: the program directory's
// path, so that the load reports it missing there.
std::string SymbolFontPath(const HostPaths& paths);
// A file the program ships (a font), looked for in the same places and the same way.
std::optional<std::string> FindDataFile(const HostPaths& paths, const std::string& name);

// Sets symbolFontPath; for the page printers (DeskJet, LaserJet, Canon) loads the symbol font
// into slot 0. Whatever the load meets is reported by it; start-up goes on in every case.
void LoadSymbolFontAtStart(Desk& desk, LoadedFonts& fonts, const HostPaths& paths, std::int8_t printerType);
