#pragma once
// Loading a PK font file (fileName) into font slot 0 (the symbol font) or 1 (the chessmen font).
#include "fonts/pk_decoder.h"

struct Program;

void LoadPackedFont(Program& program, int slot);

// The steps of LoadPackedFont on the glyph store alone, without the file and the screen. The
// slot is emptied before the file is even found, so a cancelled pick leaves no font there.
void ClearFontSlot(FontStore& fonts, int slot);
PkOutcome DecodeIntoSlot(FontStore& fonts, int slot, PkByteSource& source);
