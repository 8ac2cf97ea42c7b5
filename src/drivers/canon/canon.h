#pragma once
// The Canon LBP-8III/4: set-up for text, the symbol and chessmen fonts downloaded as bitmap
// fonts, and diagrams of eight chessmen rows in two frames at absolute dot positions.
#include <cstdint>

struct PrintRun;
struct FontRecord;

// The seventh header parameter: the pitch in 1/100 of a character per inch; 0 for a font
// without width (no glyph present), where 30000 / maxWidth has no value.
std::int32_t CanonPitch(const FontRecord& font);

void InitCanon(PrintRun& driver);
// Sends the font of slot 0 or 1 under the name "Vemtrax" + slot, glyphs from code 127 down;
// stops at once when printing is cancelled.
void DownloadFontCanon(PrintRun& driver, int slot);
// Prints queue slots 0 .. count - 1 at diagramPositions, ejects the page and empties the
// queue; nothing at all for an empty queue. A cancel leaves the queue as it was.
void PrintPageDiagramsCanon(PrintRun& driver);
