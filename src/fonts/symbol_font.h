#pragma once
// Where the symbol font of the page printers is found, and its load at start-up.
#include <string>

#include "platform/services.h"

struct Program;

inline constexpr const char* kSymbolFontName = "CBSYM.DPK";

// CBSYM.DPK in the program's directory, else in the data directory, in any case. Found
// nowhere: the program directory's path, so that the load reports it missing there.
std::string SymbolFontPath(const HostPaths& paths);

// Sets symbolFontPath; for the page printers (DeskJet, LaserJet, Canon) loads the symbol font
// into slot 0. Whatever the load meets is reported by it; start-up goes on in every case.
void LoadSymbolFontAtStart(Program& program);
