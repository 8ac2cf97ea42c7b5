#pragma once
// The annotation symbols and figurines of a DeskJet text line, drawn as raster graphics from
// the symbol font after the line's text, over the blanks page output left for them.
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "fonts/glyph_store.h"

struct PrintRun;

// Draws symbol `code` (177..214) with its reference point at dot column 30 x `column` on the
// current text line's baseline; the cursor row is the line's again afterwards. A code the
// symbol font has no glyph for prints nothing.
void PrintSymbolDeskJet(PrintRun& driver, std::uint8_t code, int column);

namespace deskjet {

// Each symbol's raster from the top of the font's cell, as PrintSymbolDeskJet sends it after
// the cursor: made once a symbol and kept for the run (a symbol is some forty raster rows, and
// a dense page hundreds of symbols), made anew when its glyph or bitmap is no longer the one it
// was made of (a font loaded since).
class SymbolRasters {
 public:
  std::string_view Of(const FontRecord& font, std::uint8_t fontCode, std::span<const std::uint8_t> bitmap);

 private:
  struct Made {
    GlyphEntry glyph;
    std::int16_t ascent = 0;
    std::vector<std::uint8_t> bitmap;
    std::string commands;
  };
  std::array<Made, kFontCodes> made_{};
};

}  // namespace deskjet
