#pragma once
// The 9-pin printer draws 8 dot rows per pass; three passes 1/216 inch apart fill a band of
// 24 dot rows. A band is built once into three pass buffers and sent pass by pass.
#include <array>
#include <cstdint>

#include "drivers/dot_bands.h"

struct PrintRun;

inline constexpr int kPassColumns = 1920;  // 8 inches at 240 dpi

extern const FramePatterns kNinePinFrame;

// Every column a band sends is written while the band is built, the blank ones before the
// start column by Clear and those between two diagrams by AddBlankColumns: the buffers are
// not cleared as a whole for each diagram.
struct PassBuffers {
  // After a pass's columns, room for the 15 columns past the last one that a square's columns,
  // put in 16 at a time, may reach.
  static constexpr int kEndRoom = 16;
  std::array<std::array<std::uint8_t, kPassColumns + kEndRoom>, 3> pass;
  int columnCounter = 0;
  int startColumn = 0;

  std::uint8_t* Columns(int q) { return pass[static_cast<std::size_t>(q)].data(); }
  const std::uint8_t* Columns(int q) const { return pass[static_cast<std::size_t>(q)].data(); }

  // Back to the start column, the columns before it blank.
  void Clear();
  // Dot row i of the column (top byte bits 7..0 rows 0..7, then middle, bottom) goes to pass
  // i mod 3, pin i div 3. Columns past the buffer are dropped.
  void AddColumn(std::uint8_t top, std::uint8_t middle, std::uint8_t bottom);
  void AddBand(const ChessFont& font, const TabledDiagram& diagram, const SubRowState& state);
  // Blank columns; those past the buffer are dropped, but counted.
  void AddBlankColumns(int count);

 private:
  // One square's columns, from the pass columns of its three strips (stride bytes a pass).
  void AddSquare(const std::array<const std::uint8_t*, 3>& from, std::size_t stride, int columns);

  // The frame's columns on the left (for left) or on the right of the squares, for what the
  // band's three strips show.
  void AddFrameColumns(const std::array<Strip, 3>& strips, bool left);
};

// Fills font.passColumns from the glyph buffer (after the glyphs have changed).
void BuildPassColumns(ChessFont& font);
// The diagram tabled for font.passColumns.
TabledDiagram TabledForPasses(const ChessFont& font, const Diagram& diagram);

// How a band's passes end: on a sheet with fixed feeds; in the text after offsetChars blanks,
// the feeds taken from budget (1/216 inch) while it lasts.
struct BandFeed {
  bool inText = false;
  int offsetChars = 0;
  int* budget = nullptr;
};

// Puts the three passes and returns the column counter to the start column.
void PutBand(PortBlock& block, PassBuffers& buffers, const BandFeed& feed);
