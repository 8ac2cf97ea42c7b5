#pragma once
// The 24-pin printers draw a band of 24 dot rows in one pass: a band line is the graphics
// command and three bytes per dot column, top strip first, built into a fixed buffer.
#include <array>
#include <cstdint>
#include <string_view>

#include "drivers/dot_bands.h"
#include "records/diagram_place.h"

struct PrintRun;

extern const FramePatterns kTwentyFourPinFrame;

struct BandLine {
  // The graphics command (5 bytes) and the widest diagram, 8 x 128 + 16 columns, and the 15
  // bytes past a square's last column that its columns, put in 16 bytes at a time, may reach.
  std::array<std::uint8_t, 5 + 3 * (8 * dot_font::kMaxGlyphColumns + 16) + 15> bytes{};
  std::size_t length = 0;

  void Build(const ChessFont& font, const Diagram& diagram, const SubRowState& state);
  std::string_view View() const { return {reinterpret_cast<const char*>(bytes.data()), length}; }
};

// Fills font.lineColumns from the glyph buffer (after the glyphs have changed).
void BuildLineColumns(ChessFont& font);

// How a band line of a diagram in the text starts: the IBM Proprinter (AGM) moves with blanks
// and blank graphics columns, the Epson LQ and NEC with ESC "\".
void SendLineStart24Pin(PrintRun& driver, DiagramOffset offset);
