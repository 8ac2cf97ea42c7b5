#include "drivers/ninepin/xfg_font.h"

#include <algorithm>

#include "drivers/dot_font_loading.h"
#include "drivers/ninepin/bands.h"

namespace {

// Glyph slot 0, the empty light square: a one-dot line along its top and its left edge.
constexpr std::uint8_t kTopEdgeDots = 0x80;
constexpr std::uint8_t kLeftEdgeDots = 0xFF;

void BuildLightSquare(ChessFont& font) {
  std::fill_n(font.glyphBuffer.begin(), kGlyphSlotBytes, 0);
  for (int k = 1; k <= font.glyphColumns; ++k) font.glyphBuffer[GlyphOffset(0, 1, k)] = kTopEdgeDots;
  for (int j = 1; j <= font.glyphRows; ++j) font.glyphBuffer[GlyphOffset(0, j, 1)] = kLeftEdgeDots;
}

void SetGeometry(ChessFont& font) {
  // 8 frame columns, the squares, 9 frame columns.
  SetDotFontGeometry(font, 8 * font.glyphColumns + 17, 64 * font.glyphRows + 15,
                     DotPrinter{xfg::kDotsPerCell, xfg::kDotsPerInchAcross, xfg::kDotsPerInchDown});
  font.diagramGraphicsCommand.clear();
  font.diagramGapCommand.clear();
}

}  // namespace

std::optional<GlyphSize> XfgSizeFor(std::uint32_t fileSize) {
  if (fileSize > xfg::kMaxFileSize) return std::nullopt;
  // R is the integer nearest to sqrt(9S / 80) / 5, halves rounded up: the largest r with
  // r - 1/2 <= sqrt(9S / 2000), that is 500 (2r - 1)^2 <= 9S, in whole numbers.
  const std::uint64_t nine = 9ull * fileSize;
  int rows = 0;
  while (500ull * (2ull * rows + 1) * (2ull * rows + 1) <= nine) ++rows;
  if (rows < 1) return std::nullopt;
  const int columns = static_cast<int>(fileSize / dot_font::kFileGlyphs) / rows;
  if (static_cast<std::uint32_t>(dot_font::kFileGlyphs * rows * columns) != fileSize) return std::nullopt;
  return GlyphSize{rows, columns};
}

bool DecodeXfgFont(std::span<const std::uint8_t> file, ChessFont& font) {
  const std::optional<GlyphSize> size = XfgSizeFor(static_cast<std::uint32_t>(std::min<std::size_t>(file.size(), UINT32_MAX)));
  if (!size || size->rows > dot_font::kMaxGlyphRows || size->columns > dot_font::kMaxGlyphColumns) return false;
  font.glyphBuffer.resize(kGlyphSlots * kGlyphSlotBytes);
  font.glyphRows = size->rows;
  font.glyphColumns = size->columns;
  UnscrambleGlyphs(file, *size, font.glyphBuffer);
  BuildLightSquare(font);
  BuildPassColumns(font);
  font.lineColumns.clear();  // the 24-pin lines of another font
  SetGeometry(font);
  return true;
}

constexpr DotFontFormat kXfgFontFormat{
    .extension = "XFG",
    .invalidMessage = " is not a valid FontFile!",
    .announceBeforeTest = false,
    .sizeFor = XfgSizeFor,
    .decode = [](std::span<const std::uint8_t> file, std::int8_t, ChessFont& font) { return DecodeXfgFont(file, font); },
};
