/*
 * Makes PK fonts in memory and decodes them into a program's font slots, and fills the diagram
 * queue with simple positions. The chessmen installers decode first and only then derive the
 * geometry, because ApplyLaserFontGeometry works from the font record that decoding filled.
 */
#include "support/page_printer_fonts.h"

#include <stdexcept>

#include "fonts/laser_font.h"
#include "fonts/packed_font.h"
#include "settings/chess_font_at_hand.h"

// The sum modulo 5 makes two of any five neighbouring dots in a row black. For code 'a' (97), row
// 0 gives remainders 2, 0, 3, 1, 4, so it starts ".#.#." and repeats.
PkGlyph PatternGlyph(std::int64_t code, int width, int height, std::int32_t hoff, std::int32_t voff) {
  PkGlyph glyph;
  glyph.code = code;
  for (int row = 0; row < height; ++row) {
    std::string dots;
    for (int column = 0; column < width; ++column) dots += (row * 7 + column * 3 + code) % 5 < 2 ? '#' : '.';
    glyph.rows.push_back(dots);
  }
  glyph.hoff = hoff;
  glyph.voff = voff;
  return glyph;
}

void InstallPkFont(Program& program, int slot, const std::vector<std::uint8_t>& file) {
  FontStore& fonts = program.glyphs;
  // Assigning again would zero the bitmaps of a font already installed in the other slot.
  if (!fonts.allocated()) fonts.glyphStore.assign(kGlyphStoreSize, 0);
  ClearFontSlot(fonts, slot);
  PkMemorySource source(file);
  if (DecodeIntoSlot(fonts, slot, source) != PkOutcome::Loaded) throw std::runtime_error("test font did not decode");
}

void InstallSmallSymbols(Program& program) {
  InstallPkFont(program, kSymbolFontSlot,
                PkWriter().Preamble().Glyph(PatternGlyph('f', 12, 4, 0, 3)).Glyph(PatternGlyph('A', 10, 3, -1, 2)).Post().bytes());
}

void InstallSmallChessmen(Program& program) {
  InstallPkFont(program, kChessFontSlot,
                PkWriter().Preamble().Glyph(PatternGlyph('a', 9, 8, 0, 7)).Glyph(PatternGlyph('b', 8, 8, 0, 7)).Post().bytes());
  program.fileName = "small.dfg";
  ApplyLaserFontGeometry(program.glyphs.chessFont, program.chessFont);
  program.chessFontPath = program.fileName;
}

void InstallChessmenFont(Program& program, int width, int height) {
  PkWriter writer;
  writer.Preamble();
  for (char code = 'a'; code <= 'y'; ++code) writer.Glyph(PatternGlyph(code, width, height, 0, height - 1));
  InstallPkFont(program, kChessFontSlot, writer.Post().bytes());
  program.fileName = "board.dfg";
  ApplyLaserFontGeometry(program.glyphs.chessFont, program.chessFont);
  program.chessFontPath = program.fileName;
  program.lastKey() = keys::Enter;
  AfterChessFontLoad(ChessFontLoadingOf(program));
}

// Overwrites the queue from slot 0. The second king and the pawn move one file per diagram and
// wrap at 8: diagram 0 has them on files 2 and 0, diagram 6 on files 0 and 6.
void QueueDiagrams(Program& program, int count, int lastNumber) {
  DiagramQueue& queue = program.diagramQueue;
  for (int i = 0; i < count; ++i) {
    Diagram& d = queue.slots[static_cast<std::size_t>(i)];
    ClearDiagram(d);
    SetSquare(d, 4, 0, true, King);
    SetSquare(d, (i + 2) % 8, 7, false, King);
    SetSquare(d, i % 8, 6, false, Pawn);
  }
  queue.count = static_cast<std::uint8_t>(count);
  queue.diagramNumber = static_cast<std::uint16_t>(lastNumber);
}

// Returns a copy, so the result stays valid when the store changes later.
std::string BitmapOf(const Program& program, int slot, int code) {
  const auto bitmap = program.glyphs.Bitmap(program.glyphs.Slot(slot).glyphs[static_cast<std::size_t>(code)]);
  return {bitmap.begin(), bitmap.end()};
}
