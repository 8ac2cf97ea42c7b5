#pragma once
// What the two dot-matrix font targets share: the loader on any file, over a font loaded
// before, then a print with the new font. A refused file must leave the old font exactly as it
// was; a loaded one must lie inside the glyph buffer's rows and columns and print without a
// crash or an access outside the buffers.
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "drivers/dot_font.h"
#include "drivers/dot_font_loading.h"
#include "drivers/ninepin/xfg_font.h"
#include "drivers/twentyfourpin/qfg_font.h"
#include "fuzz_files.h"
#include "print/print_run.h"
#include "support/headless.h"

namespace dot_font_run {

inline void LoadThenPrint(std::span<const std::uint8_t> file, std::int8_t printerType, const DotFontFormat& format) {
  headless::Session session;
  Program& program = *session.program;
  program.parameters.printerType = printerType;
  program.print.printText = true;
  program.print.printDiagrams = true;
  program.print.pureText = false;
  if (!headless::LoadDotFont(program, 2)) __builtin_trap();
  const ChessFont before = program.chessFont;

  const std::string path = fuzz_files::Write("font", file);
  if (path.empty()) return;
  LoadDotFontFile(program, program, printerType, format, path, file.size());

  const ChessFont& font = program.chessFont;
  if (program.chessFontPath != path) {
    if (font.glyphRows != before.glyphRows || font.glyphColumns != before.glyphColumns ||
        font.glyphBuffer != before.glyphBuffer || font.diagramSizeText != before.diagramSizeText)
      __builtin_trap();
    return;
  }
  if (font.glyphRows < 1 || font.glyphRows > dot_font::kMaxGlyphRows) __builtin_trap();
  if (font.glyphColumns < 1 || font.glyphColumns > dot_font::kMaxGlyphColumns) __builtin_trap();
  if (font.glyphBuffer.size() != static_cast<std::size_t>(kGlyphSlots * kGlyphSlotBytes)) __builtin_trap();
  if (font.diagramsPerRow < 1) __builtin_trap();
  SetDiagramSize(program);
  program.parameters.inputIsTxt = InputTxt;
  if (!RunPrintOnFile(program, VEMTRAX_TEST_DATA "/games.txt")) __builtin_trap();
}

}  // namespace dot_font_run
