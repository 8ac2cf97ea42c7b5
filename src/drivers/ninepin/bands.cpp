#include "drivers/ninepin/bands.h"

#include <algorithm>

#include "drivers/ninepin/diagram_commands.h"
#include "drivers/port.h"
#include "program.h"

const FramePatterns kNinePinFrame{
    .side = {0xFF, 0x00, 0xFF, 0x00, 0x00, 0x00, 0x00, 0x00, 0xFF},
    .top = {0x7F, 0x00, 0x7F, 0x50, 0x50, 0x50, 0x50, 0x50, 0x50},
    .bottom = {0xFF, 0x00, 0xFF, 0x05, 0x05, 0x05, 0x05, 0x05, 0x85},
    .rightColumns = 9,
    .topEdge = 0x50,
    .bottomEdge = 0x85,
};

namespace {

// For a strip s (0 top, 1 middle, 2 bottom) and its byte: the bits it sets in passes 0, 1, 2,
// packed as bytes 0, 1, 2 of the entry.
constexpr std::array<std::array<std::uint32_t, 256>, 3> MakeSpread() {
  std::array<std::array<std::uint32_t, 256>, 3> spread{};
  for (int s = 0; s < 3; ++s)
    for (int value = 0; value < 256; ++value) {
      std::uint32_t packed = 0;
      for (int bit = 0; bit < 8; ++bit) {
        if (!(value & (0x80 >> bit))) continue;
        const int row = 8 * s + bit;
        packed |= static_cast<std::uint32_t>(0x80 >> (row / 3)) << (8 * (row % 3));
      }
      spread[s][value] = packed;
    }
  return spread;
}
constexpr auto kSpread = MakeSpread();

}  // namespace

void PassBuffers::Clear() {
  for (auto& buffer : pass) buffer.fill(0);
  columnCounter = startColumn;
}

void PassBuffers::AddColumn(std::uint8_t top, std::uint8_t middle, std::uint8_t bottom) {
  if (columnCounter < 0 || columnCounter >= kPassColumns) return;
  const std::uint32_t packed = kSpread[0][top] | kSpread[1][middle] | kSpread[2][bottom];
  const auto x = static_cast<std::size_t>(columnCounter);
  pass[0][x] = static_cast<std::uint8_t>(packed);
  pass[1][x] = static_cast<std::uint8_t>(packed >> 8);
  pass[2][x] = static_cast<std::uint8_t>(packed >> 16);
  ++columnCounter;
}

void PassBuffers::AddBand(const ChessFont& font, const Diagram& diagram, const SubRowState& state) {
  ForEachBandColumn(font, kNinePinFrame, diagram, state,
                    [this](std::uint8_t t, std::uint8_t m, std::uint8_t b) { AddColumn(t, m, b); });
}

void SendFeed9(Program& program, int n) {
  do {
    const int step = std::min(n, 255);
    SendString(program, ninepin::Feed);
    if (!program.abortFlag) SendByte(program, static_cast<std::uint8_t>(step));
    n -= step;
  } while (n > 0 && !program.abortFlag);
}

bool EmitBand(Program& program, PassBuffers& buffers, const BandFeed& feed) {
  const int columns = std::clamp(buffers.columnCounter, 0, kPassColumns);
  for (int q = 0; q < 3; ++q) {
    if (program.abortFlag) return false;
    if (feed.inText) SendBlanks(program, feed.offsetChars);
    SendString(program, ninepin::Graphics240);
    SendLittleEndian(program, columns);
    SendString(program, std::string_view(reinterpret_cast<const char*>(buffers.pass[q].data()), static_cast<std::size_t>(columns)));
    SendByte(program, ninepin::CarriageReturn);
    int step = q < 2 ? ninepin::PassFeed : ninepin::BandFeed;
    if (feed.inText) {
      int& budget = *feed.budget;
      if (q == 2 && budget < ninepin::BandFeed) {
        step = std::max(budget, 0);
        budget = 0;
      } else {
        budget -= step;
      }
    }
    SendFeed9(program, step);
  }
  buffers.columnCounter = buffers.startColumn;
  return !program.abortFlag;
}
