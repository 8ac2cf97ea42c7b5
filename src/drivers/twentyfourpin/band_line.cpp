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
  ForEachBandColumn(font, kTwentyFourPinFrame, diagram, state, [this](std::uint8_t t, std::uint8_t m, std::uint8_t b) {
    if (length + 3 > bytes.size()) return;
    bytes[length++] = t;
    bytes[length++] = m;
    bytes[length++] = b;
  });
}

void SendLineStart24Pin(Program& program, DiagramOffset offset) {
  if (program.parameters.printerType == IbmProprinter) {
    SendBlanks(program, offset.chars);
    if (offset.dots == 0 || program.abortFlag) return;
    SendString(program, twentyfourpin::Graphics180);
    SendLittleEndian(program, offset.dots);
    for (int i = 0; i < offset.dots * twentyfourpin::kBytesPerColumn && !program.abortFlag; ++i) SendByte(program, 0);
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
