#pragma once
// Page-printer fonts for driver tests: PK files made here, decoded into the symbol or chessmen
// slot as a successful load leaves them, and a queue of diagrams.
#include <cstdint>
#include <string>
#include <vector>

#include "program.h"
#include "support/pk_writer.h"

// A glyph of `width` x `height` dots with a different pattern for every code.
PkGlyph PatternGlyph(std::int64_t code, int width, int height, std::int32_t hoff = 0, std::int32_t voff = 0);

// Decodes the PK file into the slot (the chessmen font behind the symbol font's bitmaps).
void InstallPkFont(Program& program, int slot, const std::vector<std::uint8_t>& file);

// A chessmen font of 25 glyphs "a".."y", `width` x `height`, all above the baseline but one
// row, loaded with the geometry that "Load chess font" derives.
void InstallChessmenFont(Program& program, int width, int height);

// The two small fonts of the LaserJet and Canon tests. Symbols: "A" 10 x 3 with hoff -1 and
// voff 2, "f" 12 x 4 with voff 3 (maxWidth 12, ascent 3, cellHeight 4). Chessmen, loaded as
// "small.dfg": "a" 9 x 8 and "b" 8 x 8, voff 7 (maxWidth 9 rounded to 16, ascent 7, cellHeight 8).
void InstallSmallSymbols(Program& program);
void InstallSmallChessmen(Program& program);

// `count` diagrams queued, the last one numbered lastNumber; each a different position.
void QueueDiagrams(Program& program, int count, int lastNumber);

// The bytes of the bitmap of a glyph of the slot, as the store holds them.
std::string BitmapOf(const Program& program, int slot, int code);
