/*
 * Reads a font file of an exact size, undoes the XOR mask on its glyph bytes, and works out from a
 * diagram's size in dots how many fit on a sheet row. SetDotFontGeometry reads font.glyphRows, so
 * that must be set before the call.
 */
#include "drivers/dot_font.h"

#include <algorithm>
#include <cstdio>
#include <memory>

// The file holds the glyphs from number 1 up, row by row, under a mask that depends on the column
// alone. The caller sizes glyphBuffer beforehand and passes at least kFileGlyphs x rows x columns
// bytes.
void UnscrambleGlyphs(std::span<const std::uint8_t> file, GlyphSize size, std::vector<std::uint8_t>& glyphBuffer) {
  std::size_t at = 0;
  for (int n = 1; n <= dot_font::kFileGlyphs; ++n)
    for (int j = 1; j <= size.rows; ++j)
      for (int k = 1; k <= size.columns; ++k)
        glyphBuffer[static_cast<std::size_t>(GlyphOffset(n, j, k))] = file[at++] ^ ScrambleMask(k);
}

std::string DiagramSizeText(double widthInches, double heightInches) {
  char text[64];
  std::snprintf(text, sizeof text, "%4.2fin x %4.2fin", widthInches, heightInches);
  return text;
}

std::optional<std::vector<std::uint8_t>> ReadFontFile(const std::string& path, std::uint32_t expectedSize,
                                                      const FileService& files) {
  std::string problem;
  const OpenedFile file = files.Open(path, FileKind::Regular, problem);
  if (!file) return std::nullopt;
  // One byte more than expected tells a file that has grown.
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(expectedSize) + 1);
  const std::size_t read = std::fread(bytes.data(), 1, bytes.size(), file.get());
  if (std::ferror(file.get()) || read != expectedSize) return std::nullopt;
  bytes.pop_back();
  return bytes;
}

void SetDotFontGeometry(ChessFont& font, int widthDots, int heightDots, const DotPrinter& printer) {
  constexpr int kScreenCells = 80;
  const int cells = (widthDots + printer.dotsPerCell - 1) / printer.dotsPerCell;
  font.diagramWidthDots = widthDots;
  font.diagramHeightDots = heightDots;
  font.dotsPerInchAcross = printer.dotsPerInchAcross;
  font.dotsPerInchDown = printer.dotsPerInchDown;
  font.diagramWidthInches = static_cast<double>(widthDots) / printer.dotsPerInchAcross;
  font.diagramHeightInches = static_cast<double>(heightDots) / printer.dotsPerInchDown;
  font.diagramSizeText = DiagramSizeText(font.diagramWidthInches, font.diagramHeightInches);
  // Each diagram needs one blank cell beside it. At 200 dots and 12 dots a cell it takes 17 cells,
  // so 80 / 18 = 4 fit; the 8 cells left give a gap of 2, and diagramGapDots becomes 3 x 12 - 1 =
  // 35.
  font.diagramsPerRow = kScreenCells / (cells + 1);
  // Both edges included, a diagram has 8R + 2 strips, three to a band, rounded up: R = 3 gives 26
  // strips and 9 bands.
  font.diagramBands = (8 * font.glyphRows + 4) / 3;
  font.diagramLeftOffset = (printer.dotsPerCell - 1 - widthDots % printer.dotsPerCell) / 2;
  // Whole cells left over on a sheet row go between the diagrams, at most three per gap.
  const int gap = font.diagramsPerRow > 1 ? std::min(3, (kScreenCells % (cells + 1)) / (font.diagramsPerRow - 1)) : 0;
  font.diagramGapDots = (gap + 1) * printer.dotsPerCell - font.diagramLeftOffset;
}
