#include "drivers/ninepin/bands.h"

#include <algorithm>

#include "drivers/ninepin/diagram_commands.h"
#include "drivers/port.h"
#include "drivers/print_run.h"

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
  const auto row = static_cast<std::size_t>(n) * static_cast<std::size_t>(font.glyphRows) + static_cast<std::size_t>(j - 1);
  return (row * 3 + static_cast<std::size_t>(s)) * 3 * PassStride(font);
}

bool HasPassColumns(const ChessFont& font) {
  return font.glyphColumns > 0 && font.passColumns.size() == PassColumnsAt(font, kGlyphSlots, 1, 0);
}

}  // namespace

void BuildPassColumns(ChessFont& font) {
  font.passColumns.assign(PassColumnsAt(font, kGlyphSlots, 1, 0), 0);
  const std::size_t stride = PassStride(font);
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

void PassBuffers::FillFixedColumns(int strip, std::uint8_t byte, const ChessFont& font) {
  const std::uint32_t packed = kSpread[static_cast<std::size_t>(strip)][byte];
  const std::size_t stride = PassStride(font);
  auto& out = fixedColumns_[static_cast<std::size_t>(strip)];
  std::fill(out.begin(), out.end(), 0);
  for (std::size_t q = 0; q < 3; ++q)
    std::fill_n(out.begin() + static_cast<std::ptrdiff_t>(q * stride), font.glyphColumns, static_cast<std::uint8_t>(packed >> (8 * q)));
}

void PassBuffers::AddSquare(const ChessFont& font, const std::array<const std::uint8_t*, 3>& from) {
  if (columnCounter < 0 || columnCounter >= kPassColumns) return;
  // Columns past the buffer are dropped, as AddColumn drops them. The blocks may reach past
  // the square's last column with blank columns, which the next ones overwrite.
  const auto count = static_cast<std::size_t>(std::min(font.glyphColumns, kPassColumns - columnCounter));
  const std::size_t stride = PassStride(font);
  for (std::size_t q = 0; q < 3; ++q)
    CombineColumns(Columns(static_cast<int>(q)) + columnCounter, from[0] + q * stride, from[1] + q * stride, from[2] + q * stride, count);
  columnCounter += static_cast<int>(count);
}

void PassBuffers::AddFrameColumns(const FrameColumns& frame, bool left) {
  const int right = kNinePinFrame.rightColumns;  // at most the 9 columns a pattern has
  if (frame != madeFrom_) {
    const auto make = [&](int column, std::size_t p) {
      const std::uint32_t packed = kSpread[0][(*frame[0])[p]] | kSpread[1][(*frame[1])[p]] | kSpread[2][(*frame[2])[p]];
      for (std::size_t q = 0; q < 3; ++q) frameColumns_[q][static_cast<std::size_t>(column)] = static_cast<std::uint8_t>(packed >> (8 * q));
    };
    for (int p = 0; p < kLeftFrameColumns; ++p) make(p, static_cast<std::size_t>(p));
    for (int i = 0; i < right; ++i) make(kLeftFrameColumns + i, static_cast<std::size_t>(right - 1 - i));
    madeFrom_ = frame;
  }
  if (columnCounter < 0 || columnCounter >= kPassColumns) return;
  const int first = left ? 0 : kLeftFrameColumns;
  const int count = std::min(left ? kLeftFrameColumns : right, kPassColumns - columnCounter);  // as AddColumn drops them
  for (std::size_t q = 0; q < 3; ++q)
    std::copy_n(frameColumns_[q].begin() + first, count, Columns(static_cast<int>(q)) + columnCounter);
  columnCounter += count;
}

void PassBuffers::AddBand(const ChessFont& font, const Diagram& diagram, const SubRowState& state) {
  const auto addColumn = [this](std::uint8_t t, std::uint8_t m, std::uint8_t b) { AddColumn(t, m, b); };
  if (!HasPassColumns(font)) return ForEachBandColumn(font, kNinePinFrame, diagram, state, addColumn);
  const std::array<Strip, 3> strips{state.At(0), state.At(1), state.At(2)};
  const FrameColumns frame = FrameColumnsOf(kNinePinFrame, strips);
  AddFrameColumns(frame, true);

  // Where each strip's pass columns start for square code 0, and how far apart those of two
  // codes are; a strip without glyphs reads its fixed columns for every square.
  const std::size_t codeStride = PassColumnsAt(font, 1, 1, 0);
  std::array<const std::uint8_t*, 3> base{};
  std::array<std::size_t, 3> step{}, boardRow{};
  for (std::size_t s = 0; s < 3; ++s) {
    const Strip& strip = strips[s];
    if (strip.kind == StripKind::Glyph) {
      base[s] = font.passColumns.data() + PassColumnsAt(font, 0, strip.glyphRow, static_cast<int>(s));
      step[s] = codeStride;
      boardRow[s] = static_cast<std::size_t>(strip.boardRow - 1);
    } else {
      FillFixedColumns(static_cast<int>(s), FixedStripByte(kNinePinFrame, strip.kind), font);
      base[s] = fixedColumns_[s].data();
    }
  }
  for (std::size_t file = 0; file < 8; ++file) {
    std::array<const std::uint8_t*, 3> from;
    for (std::size_t s = 0; s < 3; ++s) {
      std::size_t code = diagram.squares[file * 8 + boardRow[s]];
      if (code >= kGlyphSlots) code = 0;
      from[s] = base[s] + code * step[s];
    }
    AddSquare(font, from);
  }
  AddFrameColumns(frame, false);
}

bool EmitBand(PrintRun& driver, PassBuffers& buffers, const BandFeed& feed) {
  const int columns = std::clamp(buffers.columnCounter, 0, kPassColumns);
  const int blanks = feed.inText ? std::max(feed.offsetChars, 0) : 0;
  const std::size_t lead = static_cast<std::size_t>(blanks) + ninepin::Graphics240.size() + 2;
  for (int q = 0; q < 3; ++q) {
    if (driver.abortFlag) return false;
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
    // The blanks, the command with the count of columns, the columns, CR and the feed.
    std::uint8_t* const first = buffers.Columns(q);
    std::uint8_t* const end = first + columns;
    const std::uint8_t tail[] = {ninepin::CarriageReturn, static_cast<std::uint8_t>(ninepin::Feed[0]),
                                 static_cast<std::uint8_t>(ninepin::Feed[1]), static_cast<std::uint8_t>(step)};
    static_assert(ninepin::Feed.size() == 2 && ninepin::BandFeed <= 255 && sizeof tail <= PassBuffers::kEndRoom);
    std::copy(std::begin(tail), std::end(tail), end);
    std::uint8_t* begin = first - 2;
    begin[0] = static_cast<std::uint8_t>(columns & 0xFF);
    begin[1] = static_cast<std::uint8_t>(columns >> 8);
    begin -= ninepin::Graphics240.size();
    std::copy(ninepin::Graphics240.begin(), ninepin::Graphics240.end(), begin);
    if (lead <= static_cast<std::size_t>(PassBuffers::kLeadRoom)) {
      begin -= blanks;
      std::fill_n(begin, blanks, ' ');
    } else {
      SendBlanks(driver, blanks);  // an offset wider than the room before the pass
    }
    SendString(driver, std::string_view(reinterpret_cast<const char*>(begin), static_cast<std::size_t>(end + sizeof tail - begin)));
  }
  buffers.columnCounter = buffers.startColumn;
  return !driver.abortFlag;
}
