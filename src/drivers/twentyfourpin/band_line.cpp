#include "drivers/twentyfourpin/band_line.h"

#include <algorithm>

#include "drivers/port.h"
#include "drivers/twentyfourpin/diagram_commands.h"
#include "drivers/twentyfourpin/qfg_font.h"
#include "drivers/print_run.h"

const FramePatterns kTwentyFourPinFrame{
    .side = {0xFF, 0xFF, 0xFF, 0x00, 0x00, 0x00, 0xFF, 0x00},
    .top = {0xFF, 0xFF, 0xFF, 0xE0, 0xE0, 0xE0, 0xE3, 0xE2},
    .bottom = {0xFF, 0xFF, 0xFF, 0x07, 0x07, 0x07, 0xC7, 0x47},
    .rightColumns = 8,
    .topEdge = 0xE2,
    .bottomEdge = 0x47,
};

namespace {

// A glyph row's columns as a band line holds them, strip s at byte 3k + s of column k and the
// other bytes 0, in whole blocks: a square's line is the OR of its strips'.
std::size_t LineStride(const ChessFont& font) { return WholeColumnBlocks(3 * static_cast<std::size_t>(font.glyphColumns)); }

// Where the line columns of glyph row j (1-based) of square code n start, as strip s.
std::size_t LineColumnsAt(const ChessFont& font, int n, int j, int s) {
  const auto row = static_cast<std::size_t>(n) * static_cast<std::size_t>(font.glyphRows) + static_cast<std::size_t>(j - 1);
  return (row * 3 + static_cast<std::size_t>(s)) * LineStride(font);
}

bool HasLineColumns(const ChessFont& font) {
  return font.glyphColumns > 0 && font.glyphColumns <= dot_font::kMaxGlyphColumns &&
         font.lineColumns.size() == LineColumnsAt(font, kGlyphSlots, 1, 0);
}

}  // namespace

void BuildLineColumns(ChessFont& font) {
  font.lineColumns.assign(LineColumnsAt(font, kGlyphSlots, 1, 0), 0);
  for (int n = 0; n < kGlyphSlots; ++n)
    for (int j = 1; j <= font.glyphRows; ++j)
      for (int s = 0; s < 3; ++s) {
        std::uint8_t* out = font.lineColumns.data() + LineColumnsAt(font, n, j, s);
        for (int k = 0; k < font.glyphColumns; ++k)
          out[3 * k + s] = font.glyphBuffer[static_cast<std::size_t>(GlyphOffset(n, j, k + 1))];
      }
}

void BandLine::Build(const ChessFont& font, const Diagram& diagram, const SubRowState& state) {
  length = 0;
  const std::string& command = font.diagramGraphicsCommand;
  const std::size_t commandLength = std::min<std::size_t>(command.size(), 5);
  std::copy_n(command.begin(), commandLength, bytes.begin());
  length = commandLength;
  const auto addColumn = [this](std::uint8_t t, std::uint8_t m, std::uint8_t b) {
    if (length + 3 > bytes.size()) return;
    bytes[length++] = t;
    bytes[length++] = m;
    bytes[length++] = b;
  };
  if (!HasLineColumns(font)) return ForEachBandColumn(font, kTwentyFourPinFrame, diagram, state, addColumn);
  const std::size_t stride = LineStride(font);
  const std::size_t squareBytes = 3 * static_cast<std::size_t>(font.glyphColumns);
  // A strip that shows one fixed byte reads it from a line of that byte, like a glyph row's;
  // the byte is the same under all eight squares.
  std::array<std::array<std::uint8_t, 3 * dot_font::kMaxGlyphColumns>, 3> fixedLines;
  for (std::size_t s = 0; s < 3; ++s) {
    const StripKind kind = state.At(static_cast<int>(s)).kind;
    if (kind == StripKind::Glyph) continue;
    std::array<std::uint8_t, 3 * dot_font::kMaxGlyphColumns>& line = fixedLines[s];
    std::fill_n(line.begin(), stride, 0);
    for (std::size_t k = s; k < squareBytes; k += 3) line[k] = FixedStripByte(kTwentyFourPinFrame, kind);
  }
  ForEachBandPart(font, kTwentyFourPinFrame, diagram, state, addColumn, [&](const SquareStrips& square) {
    if (length + WholeColumnBlocks(squareBytes) > bytes.size()) return;
    const std::uint8_t* from[3];
    for (std::size_t s = 0; s < 3; ++s) {
      if (square.rowStart[s])
        from[s] = font.lineColumns.data() + LineColumnsAt(font, square.code[s], square.glyphRow[s], static_cast<int>(s));
      else
        from[s] = fixedLines[s].data();
    }
    // The blocks may reach past the square's last column: the next columns overwrite that.
    CombineColumns(bytes.data() + length, from[0], from[1], from[2], squareBytes);
    length += squareBytes;
  });
}

void SendLineStart24Pin(PrintRun& driver, DiagramOffset offset) {
  if (driver.parameters.printerType == IbmProprinter) {
    SendBlanks(driver, offset.chars);
    if (offset.dots == 0 || driver.abortFlag) return;
    SendString(driver, twentyfourpin::Graphics180);
    SendLittleEndian(driver, offset.dots);
    static constexpr std::array<char, 256> kBlankColumns{};
    auto left = static_cast<std::size_t>(offset.dots * twentyfourpin::kBytesPerColumn);
    for (std::size_t part; left > 0 && !driver.abortFlag; left -= part) {
      part = std::min(left, kBlankColumns.size());
      SendString(driver, std::string_view(kBlankColumns.data(), part));
    }
  } else {
    SendString(driver, twentyfourpin::MoveRight);
    SendLittleEndian(driver, offset.chars * qfg::kDotsPerCell + offset.dots);
  }
}
