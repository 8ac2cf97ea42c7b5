#pragma once
// The annotation symbols and figurines of a DeskJet text line, drawn as raster graphics from
// the symbol font after the line's text, over the blanks page output left for them.
#include <cstdint>

struct PrintRun;

// Draws symbol `code` (177..214) with its reference point at dot column 30 x `column` on the
// current text line's baseline; the cursor row is the line's again afterwards. A code the
// symbol font has no glyph for prints nothing.
void PrintSymbolDeskJet(PrintRun& driver, std::uint8_t code, int column);
