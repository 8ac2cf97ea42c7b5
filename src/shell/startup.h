#pragma once
// The program's start: screen, welcome box, settings, font state, the symbol font's path.
#include <string>

#include "platform/services.h"

struct Program;

// Everything before the main menu, in order. Does not load the symbol font.
void StartUp(Program& program);

// The welcome box: popup 1, the backdrop of the main menu for the whole run.
void DrawWelcomeBox(Program& program);

// No font buffers, no chess font loaded.
void ResetFontState(Program& program);

// CBSYM.DPK beside the program, else in the installed data directory when it is there; beside
// the program (or bare) when neither has it, so that the missing file is reported by that name.
std::string SymbolFontPathFor(const HostPaths& paths);
