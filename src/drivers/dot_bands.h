#pragma once
// A dot-matrix diagram is printed in bands of three strips of 8 dot rows: the top frame edge,
// 8 x R glyph rows from board row 8 down to board row 1, and the bottom frame edge. The sub-row
// state tells what each strip of the current band shows; after a band it moves three strips on.
#include <array>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <type_traits>

#include "drivers/dot_font.h"
#include "drivers/port.h"
#include "fonts/chess_font.h"
#include "records/diagram.h"

struct PrintRun;

enum class StripKind : std::uint8_t { TopEdge, Glyph, BottomEdge, Blank };

struct Strip {
  StripKind kind = StripKind::Blank;
  int boardRow = 0;  // 8 (top) .. 1, for a glyph strip
  int glyphRow = 0;  // 1 .. R, for a glyph strip
  bool operator==(const Strip&) const = default;
};

struct SubRowState {
  int glyphRows = 0;  // R
  int firstStrip = 0; // the band's top strip, counting the top frame edge as strip 0

  Strip At(int subRow) const {
    const int strip = firstStrip + subRow;
    if (strip == 0) return {StripKind::TopEdge};
    const int glyphIndex = strip - 1;  // counted from row 1 of board row 8
    if (glyphRows > 0 && glyphIndex < 8 * glyphRows)
      return {StripKind::Glyph, 8 - glyphIndex / glyphRows, glyphIndex % glyphRows + 1};
    if (glyphIndex == 8 * glyphRows) return {StripKind::BottomEdge};
    return {StripKind::Blank};
  }
  void Advance() { firstStrip += 3; }
};

// The frame of one printer family, by border column p (0 = outermost).
struct FramePatterns {
  std::array<std::uint8_t, 9> side{}, top{}, bottom{};
  int rightColumns = 0;       // the right border runs p = rightColumns - 1 down to 0; the left p = 0..7
  std::uint8_t topEdge = 0;     // above the squares
  std::uint8_t bottomEdge = 0;  // below the squares
};
inline constexpr int kLeftFrameColumns = 8;

// The byte a strip without glyphs shows under every square: a frame edge, or blank.
constexpr std::uint8_t FixedStripByte(const FramePatterns& frame, StripKind kind) {
  return kind == StripKind::TopEdge ? frame.topEdge : kind == StripKind::BottomEdge ? frame.bottomEdge : 0;
}

// The frame column patterns each of a band's three strips shows.
using FrameColumns = std::array<const std::array<std::uint8_t, 9>*, 3>;
inline constexpr std::array<std::uint8_t, 9> kNoFrame{};
constexpr FrameColumns FrameColumnsOf(const FramePatterns& frame, const std::array<Strip, 3>& strips) {
  FrameColumns patterns{};
  for (std::size_t s = 0; s < 3; ++s) {
    switch (strips[s].kind) {
      case StripKind::TopEdge: patterns[s] = &frame.top; break;
      case StripKind::Glyph: patterns[s] = &frame.side; break;
      case StripKind::BottomEdge: patterns[s] = &frame.bottom; break;
      case StripKind::Blank: patterns[s] = &kNoFrame; break;
    }
  }
  return patterns;
}

// What a band's three strips show, as one of kStripChoices numbers, so that a family can keep
// its frame columns made for each choice.
inline constexpr std::size_t kStripKinds = 4;
inline constexpr std::size_t kStripChoices = kStripKinds * kStripKinds * kStripKinds;
constexpr std::size_t StripChoice(const std::array<Strip, 3>& strips) {
  return (static_cast<std::size_t>(strips[0].kind) * kStripKinds + static_cast<std::size_t>(strips[1].kind)) * kStripKinds +
         static_cast<std::size_t>(strips[2].kind);
}
// Strips of the kinds of a choice (their rows are of no account to the frame).
constexpr std::array<Strip, 3> StripsOfChoice(std::size_t choice) {
  std::array<Strip, 3> strips{};
  for (std::size_t s = 3; s-- > 0; choice /= kStripKinds) strips[s].kind = static_cast<StripKind>(choice % kStripKinds);
  return strips;
}

// What the three strips of one square show in a band: where each strip's glyph row starts in
// the glyph buffer, with its square code and row, or one fixed byte (a frame edge, or blank).
struct SquareStrips {
  const std::uint8_t* rowStart[3] = {nullptr, nullptr, nullptr};
  int code[3] = {0, 0, 0};
  int glyphRow[3] = {0, 0, 0};
  std::uint8_t fixed[3] = {0, 0, 0};
};

// Calls add(top, middle, bottom) for every frame column of one band of the diagram and
// addSquare(strips) for each of its eight squares, left to right.
template <class AddColumn, class AddSquare>
void ForEachBandPart(const ChessFont& font, const FramePatterns& frame, const Diagram& diagram, const SubRowState& state,
                     AddColumn&& add, AddSquare&& addSquare) {
  const std::array<Strip, 3> strips{state.At(0), state.At(1), state.At(2)};
  const FrameColumns patterns = FrameColumnsOf(frame, strips);
  auto border = [&](int p) {
    const auto at = static_cast<std::size_t>(p);
    add((*patterns[0])[at], (*patterns[1])[at], (*patterns[2])[at]);
  };
  for (int p = 0; p < kLeftFrameColumns; ++p) border(p);
  const std::uint8_t* glyphs = font.glyphBuffer.data();
  for (int file = 0; file < 8; ++file) {
    SquareStrips square;
    for (int s = 0; s < 3; ++s) {
      if (strips[s].kind != StripKind::Glyph) {
        square.fixed[s] = FixedStripByte(frame, strips[s].kind);
        continue;
      }
      int code = diagram.squares[static_cast<std::size_t>(file * 8 + strips[s].boardRow - 1)];
      if (code >= kGlyphSlots) code = 0;
      square.code[s] = code;
      square.glyphRow[s] = strips[s].glyphRow;
      square.rowStart[s] = glyphs + GlyphOffset(code, strips[s].glyphRow, 1);
    }
    addSquare(square);
  }
  for (int p = frame.rightColumns - 1; p >= 0; --p) border(p);
}

// Calls add(top, middle, bottom) for every dot column of one band of the diagram, left to right.
template <class AddColumn>
void ForEachBandColumn(const ChessFont& font, const FramePatterns& frame, const Diagram& diagram, const SubRowState& state,
                       AddColumn&& add) {
  ForEachBandPart(font, frame, diagram, state, add, [&](const SquareStrips& square) {
    const auto& row = square.rowStart;
    const auto& fixed = square.fixed;
    for (int k = 0; k < font.glyphColumns; ++k)
      add(row[0] ? row[0][k] : fixed[0], row[1] ? row[1][k] : fixed[1], row[2] ? row[2][k] : fixed[2]);
  });
}

// A diagram with where each square's glyph rows start in a family's table of glyph-row
// columns (its code times the table's step from one code to the next), worked out once a
// diagram rather than for every strip of every band.
struct TabledDiagram {
  TabledDiagram(const Diagram& board, std::size_t codeStep) : diagram(&board) {
    const auto step = static_cast<std::uint32_t>(codeStep);
    for (std::size_t i = 0; i < offsets.size(); ++i) {
      const std::uint32_t code = board.squares[i];
      offsets[i] = (code < kGlyphSlots ? code : 0) * step;
    }
  }
  const Diagram* diagram;
  std::array<std::uint32_t, 64> offsets;
};
inline constexpr std::array<std::uint32_t, 64> kNoOffsets{};

// Where each strip of a band reads a square's columns: at base plus the square's offset in a
// tabled diagram, or at base alone (kNoOffsets) for a strip without glyphs.
struct StripSources {
  std::array<const std::uint8_t*, 3> base{};
  std::array<const std::uint32_t*, 3> offsets{kNoOffsets.data(), kNoOffsets.data(), kNoOffsets.data()};
  std::array<std::size_t, 3> boardRow{};  // board row - 1

  std::array<const std::uint8_t*, 3> For(std::size_t file) const {
    const std::size_t square = file * 8;
    return {base[0] + offsets[0][square + boardRow[0]], base[1] + offsets[1][square + boardRow[1]],
            base[2] + offsets[2][square + boardRow[2]]};
  }
};

// Where each strip's columns start for square code 0 in a font's table of columns: a glyph
// strip starts at glyphAt(glyphRow, strip) and moves by the diagram's square offsets, a strip
// without glyphs reads fixedAt(kind, strip) for every square.
template <typename GlyphAt, typename FixedAt>
StripSources SourcesIn(const std::uint8_t* table, const std::array<Strip, 3>& strips, const TabledDiagram& diagram,
                       GlyphAt glyphAt, FixedAt fixedAt) {
  StripSources sources;
  for (std::size_t s = 0; s < 3; ++s) {
    const Strip& strip = strips[s];
    if (strip.kind == StripKind::Glyph) {
      sources.base[s] = table + glyphAt(strip.glyphRow, static_cast<int>(s));
      sources.offsets[s] = diagram.offsets.data();
      sources.boardRow[s] = static_cast<std::size_t>(strip.boardRow - 1);
    } else {
      sources.base[s] = table + fixedAt(strip.kind, static_cast<int>(s));
    }
  }
  return sources;
}

// Tables of dot columns are padded to whole blocks of 16 bytes, which are combined at once.
inline constexpr std::size_t kColumnBlock = 16;
constexpr std::size_t WholeColumnBlocks(std::size_t bytes) { return (bytes + kColumnBlock - 1) / kColumnBlock * kColumnBlock; }

// out = top | middle | bottom over one block, as one vector operation.
inline void CombineBlock(std::uint8_t* out, const std::uint8_t* top, const std::uint8_t* middle, const std::uint8_t* bottom) {
  using Block = std::uint8_t __attribute__((vector_size(kColumnBlock)));
  Block a, b, c;
  std::memcpy(&a, top, kColumnBlock);
  std::memcpy(&b, middle, kColumnBlock);
  std::memcpy(&c, bottom, kColumnBlock);
  a |= b | c;
  std::memcpy(out, &a, kColumnBlock);
}

// out = top | middle | bottom over count bytes rounded up to whole blocks: up to 15 bytes past
// count are written, and read from each input.
inline void CombineColumns(std::uint8_t* out, const std::uint8_t* top, const std::uint8_t* middle, const std::uint8_t* bottom,
                           std::size_t count) {
  for (std::size_t k = 0; k < count; k += kColumnBlock) CombineBlock(out + k, top + k, middle + k, bottom + k);
}

// The same over Blocks whole blocks, a count the compiler knows and unrolls; Blocks 0 takes
// count at run time. A square is a few blocks, combined 72 times a diagram: unrolled, the
// bands of a 9-pin diagram take about a quarter fewer instructions.
template <std::size_t Blocks>
inline void CombineSquare(std::uint8_t* out, const std::uint8_t* top, const std::uint8_t* middle, const std::uint8_t* bottom,
                          std::size_t count) {
  if constexpr (Blocks == 0) {
    CombineColumns(out, top, middle, bottom, count);
  } else {
#pragma GCC unroll 8
    for (std::size_t k = 0; k < Blocks * kColumnBlock; k += kColumnBlock) CombineBlock(out + k, top + k, middle + k, bottom + k);
  }
}

// Calls build(blocks) with blocks a std::integral_constant: the whole blocks a square of
// `bytes` takes, or 0 when they are more than are worth unrolling.
template <class Build>
void WithSquareBlocks(std::size_t bytes, Build&& build) {
  using std::integral_constant;
  switch (WholeColumnBlocks(bytes) / kColumnBlock) {
    case 1: return build(integral_constant<std::size_t, 1>{});
    case 2: return build(integral_constant<std::size_t, 2>{});
    case 3: return build(integral_constant<std::size_t, 3>{});
    case 4: return build(integral_constant<std::size_t, 4>{});
    case 5: return build(integral_constant<std::size_t, 5>{});
    case 6: return build(integral_constant<std::size_t, 6>{});
    case 7: return build(integral_constant<std::size_t, 7>{});
    case 8: return build(integral_constant<std::size_t, 8>{});
    default: return build(integral_constant<std::size_t, 0>{});
  }
}

// Blanks for the printer.
void PutBlanks(PortBlock& block, int count);
// Puts value as two bytes, low byte first.
void PutLittleEndian(PortBlock& block, int value);
// The paper feed command (ESC "J" n on both dot-matrix families) for dots; more than 255 is
// sent as several feeds.
void PutFeed(PortBlock& block, std::string_view feed, int dots);

// The number line above a row of diagrams on a sheet: each number centred over its diagram,
// blanks up to the next one. Puts the part of slot i (first..last); the caller ends the line.
void PutSheetNumber(PortBlock& block, const PrintRun& driver, int slot, int last, int gapChars);

// The paper feed of a diagram in the text: its lines plus the line beside which the number
// stood. That line is due unless the numbers stand centred on a line of their own above the
// diagram, which is exactly when the print run did not lower diagramLines.
int InTextFeed(const PrintRun& driver, int dotsPerLine);
