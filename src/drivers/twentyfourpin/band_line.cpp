#include "drivers/twentyfourpin/band_line.h"

#include <algorithm>

#include "drivers/port.h"
#include "drivers/twentyfourpin/diagram_commands.h"
#include "drivers/twentyfourpin/qfg_font.h"
#include "program.h"

const FramePatterns kTwentyFourPinFrame{
    .side = {0xFF, 0xFF, 0xFF, 0x00, 0x00, 0x00, 0xFF, 0x00},
    .top = {0xFF, 0xFF, 0xFF, 0xE0, 0xE0, 0xE0, 0xE3, 0xE2},
    .bottom = {0xFF, 0xFF, 0xFF, 0x07, 0x07, 0x07, 0xC7, 0x47},
    .rightColumns = 8,
    .topEdge = 0xE2,
    .bottomEdge = 0x47,
};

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
  // A strip that shows one fixed byte reads it from a row of that byte, like a glyph row.
  std::array<std::array<std::uint8_t, dot_font::kMaxGlyphColumns>, 3> fixedRows;
  const auto columns = static_cast<std::size_t>(std::clamp(font.glyphColumns, 0, dot_font::kMaxGlyphColumns));
  ForEachBandPart(font, kTwentyFourPinFrame, diagram, state, addColumn, [&](const SquareStrips& square) {
    if (length + 3 * columns > bytes.size()) return;
    const std::uint8_t* rows[3];
    for (std::size_t s = 0; s < 3; ++s) {
      rows[s] = square.rowStart[s];
      if (!rows[s]) {
        std::fill_n(fixedRows[s].begin(), columns, square.fixed[s]);
        rows[s] = fixedRows[s].data();
      }
    }
    std::uint8_t* out = bytes.data() + length;
    for (std::size_t k = 0; k < columns; ++k, out += 3) {
      out[0] = rows[0][k];
      out[1] = rows[1][k];
      out[2] = rows[2][k];
    }
    length += 3 * columns;
  });
}

void SendLineStart24Pin(Program& program, DiagramOffset offset) {
  if (program.parameters.printerType == IbmProprinter) {
    SendBlanks(program, offset.chars);
    if (offset.dots == 0 || program.abortFlag) return;
    SendString(program, twentyfourpin::Graphics180);
    SendLittleEndian(program, offset.dots);
    static constexpr std::array<char, 256> kBlankColumns{};
    for (int left = offset.dots * twentyfourpin::kBytesPerColumn; left > 0 && !program.abortFlag; left -= static_cast<int>(kBlankColumns.size()))
      SendString(program, std::string_view(kBlankColumns.data(), std::min<std::size_t>(static_cast<std::size_t>(left), kBlankColumns.size())));
  } else {
    SendString(program, twentyfourpin::MoveRight);
    SendLittleEndian(program, offset.chars * qfg::kDotsPerCell + offset.dots);
  }
}

void SendFeed24(Program& program, int n) {
  do {
    const int step = std::min(n, 255);
    SendString(program, twentyfourpin::Feed);
    if (!program.abortFlag) SendByte(program, static_cast<std::uint8_t>(step));
    n -= step;
  } while (n > 0 && !program.abortFlag);
}
