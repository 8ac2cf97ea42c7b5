#pragma once
// The program's start: screen, welcome box, settings, font state, the symbol font's path.
#include <string>

#include "platform/services.h"

struct Program;

// Everything before the main menu, in order; for the page printers the symbol font is loaded.
void StartUp(Program& program);

// The welcome box: popup 1, the backdrop of the main menu for the whole run.
void DrawWelcomeBox(Program& program);

// No font buffers, no chess font loaded.
void ResetFontState(Program& program);

