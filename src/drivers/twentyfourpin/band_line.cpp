#include "drivers/twentyfourpin/band_line.h"

#include <algorithm>
#include <cstring>

#include "drivers/twentyfourpin/diagram_commands.h"
#include "drivers/twentyfourpin/qfg_font.h"
#include "drivers/print_run.h"

constexpr FramePatterns kTwentyFourPinFrame{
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

// After the glyph rows, the line columns of a strip s that shows the fixed byte of a kind
// (a frame edge, or blank) under every square.
std::size_t FixedLineAt(const ChessFont& font, StripKind kind, int s) {
  return LineColumnsAt(font, kGlyphSlots, 1, 0) + (static_cast<std::size_t>(kind) * 3 + static_cast<std::size_t>(s)) * LineStride(font);
}
std::size_t LineColumnsSize(const ChessFont& font) { return FixedLineAt(font, static_cast<StripKind>(kStripKinds), 0); }

bool HasLineColumns(const ChessFont& font) {
  return font.glyphColumns > 0 && font.glyphColumns <= dot_font::kMaxGlyphColumns && font.lineColumns.size() == LineColumnsSize(font);
}

}  // namespace

void BuildLineColumns(ChessFont& font) {
  font.lineColumns.assign(LineColumnsSize(font), 0);
  const std::size_t squareBytes = 3 * static_cast<std::size_t>(font.glyphColumns);
  for (const StripKind kind : {StripKind::TopEdge, StripKind::BottomEdge, StripKind::Blank})
    for (int s = 0; s < 3; ++s) {
      std::uint8_t* out = font.lineColumns.data() + FixedLineAt(font, kind, s);
      for (std::size_t k = static_cast<std::size_t>(s); k < squareBytes; k += 3) out[k] = FixedStripByte(kTwentyFourPinFrame, kind);
    }
  for (int n = 0; n < kGlyphSlots; ++n)
    for (int j = 1; j <= font.glyphRows; ++j)
      for (int s = 0; s < 3; ++s) {
        std::uint8_t* out = font.lineColumns.data() + LineColumnsAt(font, n, j, s);
        for (int k = 0; k < font.glyphColumns; ++k)
          out[3 * k + s] = font.glyphBuffer[static_cast<std::size_t>(GlyphOffset(n, j, k + 1))];
      }
}

namespace {

// A line's room: the graphics command (5 bytes), the widest diagram (8 x 128 + 16 columns)
// and 15 bytes to spare.
constexpr std::size_t kLineRoom = 5 + twentyfourpin::kBytesPerColumn * (8 * dot_font::kMaxGlyphColumns + 16) + 15;

// A font without line columns (none loaded) draws column by column, as many as the room holds.
void PutBandLineByColumn(PortBlock& block, const ChessFont& font, const Diagram& diagram, const SubRowState& state,
                         std::size_t commandLength) {
  std::uint8_t* const start = block.Room(kLineRoom);
  std::copy_n(font.diagramGraphicsCommand.begin(), commandLength, start);
  std::uint8_t* out = start + commandLength;
  ForEachBandColumn(font, kTwentyFourPinFrame, diagram, state, [&](std::uint8_t t, std::uint8_t m, std::uint8_t b) {
    if (out + 3 > start + kLineRoom) return;
    *out++ = t;
    *out++ = m;
    *out++ = b;
  });
  block.Commit(static_cast<std::size_t>(out - start));
}

// The frame's line columns for each choice of what the three strips of a band show: the left
// side, then the right.
constexpr std::size_t kFrameSideBytes = twentyfourpin::kBytesPerColumn * kLeftFrameColumns;
struct FrameLines {
  std::array<std::uint8_t, kFrameSideBytes> left{}, right{};
};
constexpr std::array<FrameLines, kStripChoices> MakeFrameLines() {
  static_assert(kTwentyFourPinFrame.rightColumns == kLeftFrameColumns);
  std::array<FrameLines, kStripChoices> frames{};
  for (std::size_t choice = 0; choice < kStripChoices; ++choice) {
    const FrameColumns patterns = FrameColumnsOf(kTwentyFourPinFrame, StripsOfChoice(choice));
    for (std::size_t p = 0; p < kLeftFrameColumns; ++p)
      for (std::size_t s = 0; s < 3; ++s) {
        frames[choice].left[3 * p + s] = (*patterns[s])[p];
        frames[choice].right[3 * (kLeftFrameColumns - 1 - p) + s] = (*patterns[s])[p];
      }
  }
  return frames;
}
constexpr auto kFrameLines = MakeFrameLines();

}  // namespace

TabledDiagram TabledForLines(const ChessFont& font, const Diagram& diagram) {
  return TabledDiagram(diagram, LineColumnsAt(font, 1, 1, 0));
}

void PutBandLine(PortBlock& block, const ChessFont& font, const TabledDiagram& diagram, const SubRowState& state) {
  const std::string& command = font.diagramGraphicsCommand;
  const std::size_t commandLength = std::min<std::size_t>(command.size(), 5);
  if (!HasLineColumns(font)) return PutBandLineByColumn(block, font, *diagram.diagram, state, commandLength);

  const std::array<Strip, 3> strips{state.At(0), state.At(1), state.At(2)};
  const FrameLines& frame = kFrameLines[StripChoice(strips)];
  const std::size_t squareBytes = 3 * static_cast<std::size_t>(font.glyphColumns);
  // A strip that shows one fixed byte reads it from a line of that byte, like a glyph row's;
  // the byte is the same under all eight squares.
  const StripSources sources = SourcesIn(
      font.lineColumns.data(), strips, diagram, [&](int glyphRow, int s) { return LineColumnsAt(font, 0, glyphRow, s); },
      [&](StripKind kind, int s) { return FixedLineAt(font, kind, s); });

  const std::size_t lineBytes = commandLength + squareBytes * 8 + 2 * kFrameSideBytes;
  // The blocks of a square may reach 15 bytes past its last column: the next columns overwrite that.
  std::uint8_t* const start = block.Room(lineBytes + kColumnBlock);
  std::copy_n(command.begin(), commandLength, start);
  std::uint8_t* out = start + commandLength;
  std::memcpy(out, frame.left.data(), kFrameSideBytes);
  out += kFrameSideBytes;
  WithSquareBlocks(squareBytes, [&](auto blocks) {
    for (std::size_t file = 0; file < 8; ++file, out += squareBytes) {
      const std::array<const std::uint8_t*, 3> from = sources.For(file);
      CombineSquare<blocks()>(out, from[0], from[1], from[2], squareBytes);
    }
  });
  std::memcpy(out, frame.right.data(), kFrameSideBytes);
  block.Commit(lineBytes);
}

void PutLineStart24Pin(PortBlock& block, std::int8_t printerType, DiagramOffset offset) {
  if (printerType == IbmProprinter) {
    PutBlanks(block, offset.chars);
    if (offset.dots == 0) return;
    block.Put(twentyfourpin::Graphics180);
    PutLittleEndian(block, offset.dots);
    block.PutRepeated(0, static_cast<std::size_t>(offset.dots * twentyfourpin::kBytesPerColumn));
  } else {
    block.Put(twentyfourpin::MoveRight);
    PutLittleEndian(block, offset.chars * qfg::kDotsPerCell + offset.dots);
  }
}
