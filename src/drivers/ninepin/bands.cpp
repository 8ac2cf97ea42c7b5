#include "drivers/ninepin/bands.h"

#include <algorithm>
#include <cstring>

#include "drivers/ninepin/diagram_commands.h"
#include "drivers/print_run.h"

constexpr FramePatterns kNinePinFrame{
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
        // Row 0..23 of the band goes to pass row % 3 and bit row / 3 from the top. Value 0x20 in
        // the middle strip is row 10, so pass 1 with bit 0x10, packed as 0x1000. No two rows share
        // a bit, so the entries of the three strips can simply be ORed.
        const int row = 8 * s + bit;
        packed |= static_cast<std::uint32_t>(0x80 >> (row / 3)) << (8 * (row % 3));
      }
      spread[s][value] = packed;
    }
  return spread;
}
constexpr auto kSpread = MakeSpread();

// The frame's pass columns for each choice of what the three strips of a band show: the 8
// left columns, then the right ones and blank columns up to a whole block, so that each side
// is copied at once.
constexpr std::size_t kRightFrameBytes = kColumnBlock;
struct FramePasses {
  std::array<std::array<std::uint8_t, kLeftFrameColumns + kRightFrameBytes>, 3> pass{};
};
constexpr std::array<FramePasses, kStripChoices> MakeFramePasses() {
  static_assert(kNinePinFrame.rightColumns <= static_cast<int>(kRightFrameBytes));
  std::array<FramePasses, kStripChoices> frames{};
  for (std::size_t choice = 0; choice < kStripChoices; ++choice) {
    const FrameColumns patterns = FrameColumnsOf(kNinePinFrame, StripsOfChoice(choice));
    FramePasses& frame = frames[choice];
    const auto put = [&](std::size_t column, std::size_t p) {
      const std::uint32_t packed = kSpread[0][(*patterns[0])[p]] | kSpread[1][(*patterns[1])[p]] | kSpread[2][(*patterns[2])[p]];
      for (std::size_t q = 0; q < 3; ++q) frame.pass[q][column] = static_cast<std::uint8_t>(packed >> (8 * q));
    };
    for (std::size_t p = 0; p < kLeftFrameColumns; ++p) put(p, p);
    const auto right = static_cast<std::size_t>(kNinePinFrame.rightColumns);
    for (std::size_t i = 0; i < right; ++i) put(kLeftFrameColumns + i, right - 1 - i);
  }
  return frames;
}
constexpr auto kFramePasses = MakeFramePasses();

}  // namespace

void PassBuffers::Clear() {
  const auto blank = static_cast<std::size_t>(std::clamp(startColumn, 0, kPassColumns));
  for (auto& buffer : pass) std::fill_n(buffer.begin(), blank, 0);
  columnCounter = startColumn;
}

void PassBuffers::AddBlankColumns(int count) {
  const int first = std::clamp(columnCounter, 0, kPassColumns);
  const int end = std::clamp(columnCounter + count, first, kPassColumns);
  for (auto& buffer : pass) std::memset(buffer.data() + first, 0, static_cast<std::size_t>(end - first));
  columnCounter += count;
}

void PassBuffers::AddColumn(std::uint8_t top, std::uint8_t middle, std::uint8_t bottom) {
  // A column outside the buffer is dropped and the counter stays put, so an overlong band is cut
  // off at the right.
  if (columnCounter < 0 || columnCounter >= kPassColumns) return;
  const std::uint32_t packed = kSpread[0][top] | kSpread[1][middle] | kSpread[2][bottom];
  Columns(0)[columnCounter] = static_cast<std::uint8_t>(packed);
  Columns(1)[columnCounter] = static_cast<std::uint8_t>(packed >> 8);
  Columns(2)[columnCounter] = static_cast<std::uint8_t>(packed >> 16);
  ++columnCounter;
}

namespace {

// A pass's columns of one glyph row, in whole blocks, the columns past N blank.
std::size_t PassStride(const ChessFont& font) { return WholeColumnBlocks(static_cast<std::size_t>(font.glyphColumns)); }

// Where the pass columns of glyph row j (1-based) of square code n start, as the strip s of a
// band: the columns of pass 0, then those of passes 1 and 2.
std::size_t PassColumnsAt(const ChessFont& font, int n, int j, int s) {
  // The order is square code, glyph row, strip, pass, column. In a font of 2 glyph rows, code 1,
  // row 2, strip 1 gives row 3 and strip block 3 x 3 + 1 = 10, which starts 30 strides in.
  const auto row = static_cast<std::size_t>(n) * static_cast<std::size_t>(font.glyphRows) + static_cast<std::size_t>(j - 1);
  return (row * 3 + static_cast<std::size_t>(s)) * 3 * PassStride(font);
}

// After the glyph rows, the pass columns of a strip s that shows the fixed byte of a kind
// (a frame edge, or blank) under every square.
std::size_t FixedColumnsAt(const ChessFont& font, StripKind kind, int s) {
  return PassColumnsAt(font, kGlyphSlots, 1, 0) + (static_cast<std::size_t>(kind) * 3 + static_cast<std::size_t>(s)) * 3 * PassStride(font);
}
std::size_t PassColumnsSize(const ChessFont& font) { return FixedColumnsAt(font, static_cast<StripKind>(kStripKinds), 0); }

bool HasPassColumns(const ChessFont& font) { return font.glyphColumns > 0 && font.passColumns.size() == PassColumnsSize(font); }

}  // namespace

void BuildPassColumns(ChessFont& font) {
  font.passColumns.assign(PassColumnsSize(font), 0);
  const std::size_t stride = PassStride(font);
  for (const StripKind kind : {StripKind::TopEdge, StripKind::BottomEdge, StripKind::Blank})
    for (int s = 0; s < 3; ++s) {
      const std::uint32_t packed = kSpread[static_cast<std::size_t>(s)][FixedStripByte(kNinePinFrame, kind)];
      std::uint8_t* out = font.passColumns.data() + FixedColumnsAt(font, kind, s);
      for (std::size_t q = 0; q < 3; ++q) std::fill_n(out + q * stride, font.glyphColumns, static_cast<std::uint8_t>(packed >> (8 * q)));
    }
  for (int n = 0; n < kGlyphSlots; ++n)
    for (int j = 1; j <= font.glyphRows; ++j)
      for (int s = 0; s < 3; ++s) {
        std::uint8_t* out = font.passColumns.data() + PassColumnsAt(font, n, j, s);
        for (int k = 0; k < font.glyphColumns; ++k) {
          const std::uint8_t byte = font.glyphBuffer[static_cast<std::size_t>(GlyphOffset(n, j, k + 1))];
          const std::uint32_t packed = kSpread[static_cast<std::size_t>(s)][byte];
          for (std::size_t q = 0; q < 3; ++q) out[q * stride + static_cast<std::size_t>(k)] = static_cast<std::uint8_t>(packed >> (8 * q));
        }
      }
}

void PassBuffers::AddSquare(const std::array<const std::uint8_t*, 3>& from, std::size_t stride, int columns) {
  if (columnCounter < 0 || columnCounter >= kPassColumns) return;
  // Columns past the buffer are dropped, as AddColumn drops them. The blocks may reach past
  // the square's last column with blank columns, which the next ones overwrite.
  const auto count = static_cast<std::size_t>(std::min(columns, kPassColumns - columnCounter));
  for (std::size_t q = 0; q < 3; ++q)
    CombineColumns(Columns(static_cast<int>(q)) + columnCounter, from[0] + q * stride, from[1] + q * stride, from[2] + q * stride, count);
  columnCounter += static_cast<int>(count);
}

void PassBuffers::AddFrameColumns(const std::array<Strip, 3>& strips, bool left) {
  if (columnCounter < 0 || columnCounter >= kPassColumns) return;
  const FramePasses& frame = kFramePasses[StripChoice(strips)];
  // The whole side is copied; columns past the buffer's end land in its end room, and the blank
  // ones after the right side where the next columns, if any, go.
  for (std::size_t q = 0; q < 3; ++q) {
    std::uint8_t* const out = Columns(static_cast<int>(q)) + columnCounter;
    if (left)
      std::memcpy(out, frame.pass[q].data(), kLeftFrameColumns);
    else
      std::memcpy(out, frame.pass[q].data() + kLeftFrameColumns, kRightFrameBytes);
  }
  columnCounter += std::min(left ? kLeftFrameColumns : kNinePinFrame.rightColumns, kPassColumns - columnCounter);  // as AddColumn drops them
}

TabledDiagram TabledForPasses(const ChessFont& font, const Diagram& diagram) {
  return TabledDiagram(diagram, PassColumnsAt(font, 1, 1, 0));
}

void PassBuffers::AddBand(const ChessFont& font, const TabledDiagram& diagram, const SubRowState& state) {
  const auto addColumn = [this](std::uint8_t t, std::uint8_t m, std::uint8_t b) { AddColumn(t, m, b); };
  if (!HasPassColumns(font)) return ForEachBandColumn(font, kNinePinFrame, *diagram.diagram, state, addColumn);
  const std::array<Strip, 3> strips{state.At(0), state.At(1), state.At(2)};
  AddFrameColumns(strips, true);

  const StripSources sources = SourcesIn(
      font.passColumns.data(), strips, diagram, [&](int glyphRow, int s) { return PassColumnsAt(font, 0, glyphRow, s); },
      [&](StripKind kind, int s) { return FixedColumnsAt(font, kind, s); });
  const std::size_t stride = PassStride(font);
  const int rowColumns = 8 * font.glyphColumns;
  if (columnCounter >= 0 && columnCounter <= kPassColumns - rowColumns) {
    // No column of the squares is dropped: the eight go in at once.
    const auto columns = static_cast<std::size_t>(font.glyphColumns);
    WithSquareBlocks(stride, [&](auto blocks) {
      std::uint8_t* const out[3] = {Columns(0) + columnCounter, Columns(1) + columnCounter, Columns(2) + columnCounter};
      for (std::size_t file = 0; file < 8; ++file) {
        const std::array<const std::uint8_t*, 3> from = sources.For(file);
#pragma GCC unroll 3
        for (std::size_t q = 0; q < 3; ++q)
          CombineSquare<blocks()>(out[q] + file * columns, from[0] + q * stride, from[1] + q * stride, from[2] + q * stride, columns);
      }
    });
    columnCounter += rowColumns;
  } else {
    for (std::size_t file = 0; file < 8; ++file) AddSquare(sources.For(file), stride, font.glyphColumns);
  }
  AddFrameColumns(strips, false);
}

namespace {
constexpr auto kBlankBlock = [] {
  std::array<std::uint8_t, kColumnBlock> blanks{};
  blanks.fill(' ');
  return blanks;
}();
}  // namespace

void PutBand(PortBlock& block, PassBuffers& buffers, const BandFeed& feed) {
  const int columns = std::clamp(buffers.columnCounter, 0, kPassColumns);
  const int blanks = feed.inText ? std::max(feed.offsetChars, 0) : 0;
  for (int q = 0; q < 3; ++q) {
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
    // The blanks, the command with the count of columns, the columns, CR and the feed; the
    // blanks in the same room unless they are more than the block holds.
    const std::uint8_t command[] = {static_cast<std::uint8_t>(ninepin::Graphics240[0]), static_cast<std::uint8_t>(ninepin::Graphics240[1]),
                                    static_cast<std::uint8_t>(ninepin::Graphics240[2]), static_cast<std::uint8_t>(columns & 0xFF),
                                    static_cast<std::uint8_t>(columns >> 8)};
    const std::uint8_t tail[] = {ninepin::CarriageReturn, static_cast<std::uint8_t>(ninepin::Feed[0]),
                                 static_cast<std::uint8_t>(ninepin::Feed[1]), static_cast<std::uint8_t>(step)};
    static_assert(ninepin::Graphics240.size() == 3 && ninepin::Feed.size() == 2 && ninepin::BandFeed <= 255);
    const std::size_t passBytes = sizeof command + static_cast<std::size_t>(columns) + sizeof tail;
    std::size_t lead = static_cast<std::size_t>(blanks);
    if (lead + passBytes + kColumnBlock > PortBlock::kCapacity) {
      PutBlanks(block, blanks);
      lead = 0;
    }
    // The blanks go in a block at a time: a string instruction's start-up took half of the
    // time here. The last block may reach past them, where the command follows.
    std::uint8_t* out = block.Room(lead + passBytes + kColumnBlock);
    for (std::size_t k = 0; k < lead; k += kColumnBlock) std::memcpy(out + k, kBlankBlock.data(), kColumnBlock);
    out = std::copy(std::begin(command), std::end(command), out + lead);
    out = std::copy_n(buffers.Columns(q), columns, out);
    std::copy(std::begin(tail), std::end(tail), out);
    block.Commit(lead + passBytes);
  }
  buffers.columnCounter = buffers.startColumn;
}
