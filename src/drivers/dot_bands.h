#pragma once
// A dot-matrix diagram is printed in bands of three strips of 8 dot rows: the top frame edge,
// 8 x R glyph rows from board row 8 down to board row 1, and the bottom frame edge. The sub-row
// state tells what each strip of the current band shows; after a band it moves three strips on.
#include <array>
#include <cstdint>
#include <string_view>

#include "drivers/dot_font.h"
#include "fonts/chess_font.h"
#include "records/diagram.h"

struct Program;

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

  Strip At(int subRow) const;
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

// Calls add(top, middle, bottom) for every dot column of one band of the diagram, left to right.
template <class AddColumn>
void ForEachBandColumn(const ChessFont& font, const FramePatterns& frame, const Diagram& diagram, const SubRowState& state,
                       AddColumn&& add) {
  const std::array<Strip, 3> strips{state.At(0), state.At(1), state.At(2)};
  auto border = [&](int p) {
    std::uint8_t bytes[3];
    for (int s = 0; s < 3; ++s) {
      switch (strips[s].kind) {
        case StripKind::TopEdge: bytes[s] = frame.top[p]; break;
        case StripKind::Glyph: bytes[s] = frame.side[p]; break;
        case StripKind::BottomEdge: bytes[s] = frame.bottom[p]; break;
        case StripKind::Blank: bytes[s] = 0; break;
      }
    }
    add(bytes[0], bytes[1], bytes[2]);
  };
  for (int p = 0; p < kLeftFrameColumns; ++p) border(p);
  const std::uint8_t* glyphs = font.glyphBuffer.data();
  for (int file = 0; file < 8; ++file) {
    // Where each strip's glyph row starts in the glyph buffer; the edges are one fixed byte.
    const std::uint8_t* rowStart[3] = {nullptr, nullptr, nullptr};
    std::uint8_t fixed[3] = {0, 0, 0};
    for (int s = 0; s < 3; ++s) {
      switch (strips[s].kind) {
        case StripKind::TopEdge: fixed[s] = frame.topEdge; break;
        case StripKind::BottomEdge: fixed[s] = frame.bottomEdge; break;
        case StripKind::Blank: break;
        case StripKind::Glyph: {
          int code = diagram.squares[static_cast<std::size_t>(file * 8 + strips[s].boardRow - 1)];
          if (code >= kGlyphSlots) code = 0;
          rowStart[s] = glyphs + GlyphOffset(code, strips[s].glyphRow, 1);
          break;
        }
      }
    }
    for (int k = 0; k < font.glyphColumns; ++k)
      add(rowStart[0] ? rowStart[0][k] : fixed[0], rowStart[1] ? rowStart[1][k] : fixed[1], rowStart[2] ? rowStart[2][k] : fixed[2]);
  }
  for (int p = frame.rightColumns - 1; p >= 0; --p) border(p);
}

// Blanks for the printer; stops once the run is cancelled.
void SendBlanks(Program& program, int count);
// Sends value as two bytes, low byte first.
void SendLittleEndian(Program& program, int value);

// The number line above a row of diagrams on a sheet: each number centred over its diagram,
// blanks up to the next one. Sends the part of slot i (first..last); the caller ends the line.
void SendSheetNumber(Program& program, int slot, int last, int gapChars);

// The paper feed of a diagram in the text: its lines plus the line beside which the number
// stood. That line is due unless the numbers stand centred on a line of their own above the
// diagram, which is exactly when the print run did not lower diagramLines.
int InTextFeed(const Program& program, int dotsPerLine);
