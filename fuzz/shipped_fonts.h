#pragma once
// The page printers' fonts as the project ships them: the symbol font and one of the chessmen
// fonts (size 1, 2, 3, ... picks them in turn).
#include <iterator>
#include <string>

#include "fonts/glyph_store.h"
#include "fonts/laser_font.h"
#include "fonts/packed_font.h"
#include "program.h"

namespace shipped_fonts {

inline void LoadPagePrinterFonts(Program& program, int size) {
  constexpr const char* kChessmenFonts[] = {"BOOK40.DFG", "BOOK48.DFG", "BOOK56.DFG"};
  const std::string fonts = VEMTRAX_FONT_DIR "/";
  LoadPackedFont(program, program, "", kSymbolFontSlot, fonts + "CBSYM.DPK");
  LoadLaserChessFontFile(program, program, "", fonts + kChessmenFonts[(size - 1) % std::size(kChessmenFonts)]);
  if (program.chessFont.glyphRows == 0) __builtin_trap();
  SetDiagramSize(program);
}

}  // namespace shipped_fonts
