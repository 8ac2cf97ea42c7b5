#pragma once
// Loading a PK font file into font slot 0 (the symbol font) or 1 (the chessmen font).
#include <string>

#include "fonts/loaded_fonts.h"
#include "fonts/pk_decoder.h"

struct Desk;

struct PackedFontLoad {
  FontLoad outcome = FontLoad::Refused;
  std::string path;  // the file tried last: the user may have picked another one
};

// Loads the file at path in the loading window. A missing file is reported and the user picks
// another (homeDir among the picker's roots) until one opens or the picker is left; an invalid
// one is reported. Too little memory for the glyph store ends the program (error 100).
PackedFontLoad LoadPackedFont(Desk& desk, LoadedFonts& fonts, const std::string& homeDir, int slot, std::string path);

// The steps of LoadPackedFont on the glyph store alone, without the file and the screen. The
// slot is emptied before the file is even found, so a cancelled pick leaves no font there.
void ClearFontSlot(FontStore& fonts, int slot);
PkOutcome DecodeIntoSlot(FontStore& fonts, int slot, PkByteSource& source);
