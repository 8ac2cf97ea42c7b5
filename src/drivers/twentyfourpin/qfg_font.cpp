/*
 * Turns the bytes of a 24-pin font file into the glyphs, line columns, geometry and printer
 * commands that diagram drawing reads from ChessFont. The file size alone gives the square's
 * dimensions and is tested before the font is changed. The printer type affects only the move
 * between neighbouring boards.
 */
#include "drivers/twentyfourpin/qfg_font.h"

#include <algorithm>
#include <cmath>

#include "drivers/dot_font_loading.h"
#include "drivers/twentyfourpin/band_line.h"
#include "drivers/twentyfourpin/diagram_commands.h"
#include "records/parameters.h"

namespace {

constexpr int kMaxColumns = 128;
constexpr int kMaxRows = 16;

// The column count goes low byte first: 40-column squares make a line of 336 columns, sent as 80
// and 1.
std::string GraphicsCommand(int columns) {
  std::string command(twentyfourpin::Graphics180);
  command += static_cast<char>(columns & 0xFF);
  command += static_cast<char>(columns >> 8);
  return command;
}

void SetGeometry(ChessFont& font, std::int8_t printerType) {
  const int width = 8 * font.glyphColumns + 16;  // 8 frame columns on either side
  SetDotFontGeometry(font, width, 64 * font.glyphRows + 15, DotPrinter{qfg::kDotsPerCell, qfg::kDotsPerInch, qfg::kDotsPerInch});
  font.diagramGraphicsCommand = GraphicsCommand(width);
  font.diagramGapCommand = DiagramGapCommandFor(printerType, font.diagramGapDots);
}

}  // namespace

// With 25 glyphs of N columns and about N/8 strips, 8S is about 25 N squared, so its root is about
// 5N. A file of 5000 bytes gives root 200, N = 40 and 5 strips; multiplying back must give the
// exact size, so 5001 is refused.
std::optional<GlyphSize> QfgSizeFor(std::uint32_t fileSize) {
  // N is (the integer nearest to sqrt(8S)) div 5; no tie can occur, as 8S is whole.
  const std::uint64_t eight = 8ull * fileSize;
  auto root = static_cast<std::uint64_t>(std::sqrt(static_cast<double>(eight)));
  while (root * root > eight) --root;
  while ((root + 1) * (root + 1) <= eight) ++root;
  // The root rounds up when 8S lies above (root + 1/2) squared, which in whole numbers means a
  // remainder greater than root.
  const std::uint64_t nearest = eight - root * root > root ? root + 1 : root;
  const std::uint64_t columns = nearest / 5;
  const std::uint64_t rows = (columns + 7) / 8;
  if (columns > kMaxColumns || rows > kMaxRows || dot_font::kFileGlyphs * columns * rows != fileSize) return std::nullopt;
  return GlyphSize{static_cast<int>(rows), static_cast<int>(columns)};
}

// A gap of 40 dots is two blanks and 4 empty graphics columns on the Proprinter, and one move by
// 40 elsewhere.
std::string DiagramGapCommandFor(std::int8_t printerType, int gapDots) {
  std::string command;
  if (printerType == IbmProprinter) {
    // The Proprinter has no sideways move: whole cells as blanks, the rest as blank columns.
    command.assign(static_cast<std::size_t>(gapDots / qfg::kDotsPerCell), static_cast<char>(twentyfourpin::Blank));
    const int rest = gapDots % qfg::kDotsPerCell;
    if (rest > 0) {
      command += GraphicsCommand(rest);
      command.append(static_cast<std::size_t>(rest * twentyfourpin::kBytesPerColumn), '\0');
    }
  } else {
    command = twentyfourpin::MoveRight;
    command += static_cast<char>(gapDots & 0xFF);
    command += static_cast<char>(gapDots >> 8);
  }
  return command;
}

bool DecodeQfgFont(std::span<const std::uint8_t> file, std::int8_t printerType, ChessFont& font) {
  // Capping the size keeps a huge file from wrapping round to a small, valid size; the cap itself
  // is refused.
  const std::optional<GlyphSize> size = QfgSizeFor(static_cast<std::uint32_t>(std::min<std::size_t>(file.size(), UINT32_MAX)));
  if (!size || size->rows == 0) return false;
  font.glyphBuffer.resize(kGlyphSlots * kGlyphSlotBytes);
  font.glyphRows = size->rows;
  font.glyphColumns = size->columns;
  UnscrambleGlyphs(file, *size, font.glyphBuffer);
  // Resizing keeps old bytes, so slot 0 is cleared here, before BuildLineColumns copies the
  // glyphs.
  std::fill_n(font.glyphBuffer.begin(), kGlyphSlotBytes, 0);  // the empty light square is blank
  font.passColumns.clear();  // the 9-pin passes of another font
  BuildLineColumns(font);
  SetGeometry(font, printerType);
  return true;
}

constexpr DotFontFormat kQfgFontFormat{
    .extension = "QFG",
    .invalidMessage = " is not a valid font file!",
    .announceBeforeTest = true,
    .sizeFor = QfgSizeFor,
    .decode = DecodeQfgFont,
};
