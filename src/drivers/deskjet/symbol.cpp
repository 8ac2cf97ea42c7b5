#include "drivers/deskjet/symbol.h"

#include "drivers/command_block.h"
#include "drivers/deskjet/raster.h"
#include "drivers/printer_strings.h"
#include "fonts/laser_font.h"
#include "drivers/print_run.h"

namespace {
// Symbol code 177 is the symbol font's character 65 ("A").
constexpr int kSymbolFontOffset = 112;
}  // namespace

void PrintSymbolDeskJet(PrintRun& driver, std::uint8_t code, int column) {
  if (code < kFirstSymbolCode || code > kLastSymbolCode) return;
  const FontRecord& font = driver.fonts.glyphs.symbolFont;
  const GlyphEntry& glyph = font.glyphs[static_cast<std::size_t>(code - kSymbolFontOffset)];
  if (!glyph.present()) return;
  // The reference point to the column and the cursor up to the top of the font's cell, in one
  // command: ESC "*p" x "x-" ascent "Y".
  CommandBlock out(driver);
  out << "\x1B*p" << (kPageCellDots * column - glyph.hoff) << "x-" << font.ascent << 'Y' << deskjet::RasterStart;
  for (int i = 0; i < font.ascent - glyph.voff; ++i) out << deskjet::EmptyRow;
  const auto bitmap = driver.fonts.glyphs.Bitmap(glyph);
  const auto rowBytes = static_cast<std::size_t>(glyph.rowBytes());
  for (std::size_t row = 0; row < glyph.height; ++row) AddRasterRow(out, bitmap.subspan(row * rowBytes, rowBytes));
  out << deskjet::SymbolRasterEnd;
  // The raster left the cursor where the glyph's last row ends; back up to the baseline.
  const int below = glyph.height - glyph.voff;
  if (below > 0) AddMoveUp(out, below);
  if (below < 0) AddMoveDown(out, -below);
  out.Send();
}
