#include "drivers/deskjet/symbol.h"

#include <algorithm>

#include "drivers/command_block.h"
#include "drivers/deskjet/raster.h"
#include "drivers/printer_strings.h"
#include "fonts/laser_font.h"
#include "drivers/print_run.h"

namespace {
// Symbol code 177 is the symbol font's character 65 ("A").
constexpr int kSymbolFontOffset = 112;
}  // namespace

namespace deskjet {

std::string_view SymbolRasters::Of(const FontRecord& font, std::uint8_t fontCode, std::span<const std::uint8_t> bitmap) {
  const GlyphEntry& glyph = font.glyphs[fontCode % kFontCodes];
  Made& made = made_[fontCode % kFontCodes];
  if (!made.commands.empty() && made.glyph == glyph && made.ascent == font.ascent && std::ranges::equal(made.bitmap, bitmap))
    return made.commands;
  made.glyph = glyph;
  made.ascent = font.ascent;
  made.bitmap.assign(bitmap.begin(), bitmap.end());
  CommandText out;
  out << RasterStart;
  for (int i = 0; i < font.ascent - glyph.voff; ++i) out << EmptyRow;
  const auto rowBytes = static_cast<std::size_t>(glyph.rowBytes());
  for (std::size_t row = 0; row < glyph.height; ++row) AddRasterRow(out, bitmap.subspan(row * rowBytes, rowBytes));
  out << SymbolRasterEnd;
  // The raster left the cursor where the glyph's last row ends; back up to the baseline.
  const int below = glyph.height - glyph.voff;
  if (below > 0) AddMoveUp(out, below);
  if (below < 0) AddMoveDown(out, -below);
  made.commands = out.text();
  return made.commands;
}

}  // namespace deskjet

void PrintSymbolDeskJet(PrintRun& driver, std::uint8_t code, int column) {
  if (code < kFirstSymbolCode || code > kLastSymbolCode) return;
  const FontRecord& font = driver.fonts.glyphs.symbolFont;
  const auto fontCode = static_cast<std::uint8_t>(code - kSymbolFontOffset);
  const GlyphEntry& glyph = font.glyphs[fontCode];
  if (!glyph.present()) return;
  // The reference point to the column and the cursor up to the top of the font's cell, in one
  // command: ESC "*p" x "x-" ascent "Y".
  CommandBlock out(driver);
  out << deskjet::Cursor << (kPageCellDots * column - glyph.hoff) << "x-" << font.ascent << 'Y'
      << driver.deskJetSymbols.Of(font, fontCode, driver.fonts.glyphs.Bitmap(glyph));
  out.Send();
}
