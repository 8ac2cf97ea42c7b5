#pragma once
// The program's start: screen, welcome box, settings, font state, the symbol font's path.
#include <string>

#include "platform/services.h"

class Console;
struct ChessFont;
struct Program;

// Everything before the main menu, in order; for the page printers the symbol font is loaded.
void StartUp(Program& program);

// The welcome box: popup 1, the backdrop of the main menu for the whole run.
void DrawWelcomeBox(Console& console);

// No font buffers, no chess font loaded.
void ResetFontState(ChessFont& chessFont, bool& fontMemoryReady);

