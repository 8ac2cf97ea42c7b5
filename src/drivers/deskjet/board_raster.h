#pragma once
// What the DeskJet's boards send over and over, made once and kept for the run: each glyph's
// part of a band, the frame's side strips of a band, the frame's edges. A board is tens of
// thousands of raster commands, nearly all of them pieces of these; made anew for every
// square, they cost the dense exports two thirds of their print time.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "drivers/deskjet/raster.h"
#include "fonts/glyph_store.h"

// The rows lo .. hi of the cells; a band whose lo lies beyond hi sends its commands with no rows.
struct Band {
  int lo = 0;
  int hi = -1;
  int rows() const { return hi >= lo ? hi - lo + 1 : 0; }
  bool operator==(const Band&) const = default;
};

namespace deskjet {

class BoardRaster {
 public:
  // Keeps what was made only when it was made of the chessmen font as it stands: a font loaded
  // since (also one whose bitmaps took the old ones' places with their sizes) has its commands
  // made anew. Called once a board, before the pieces below are taken.
  void Follow(const FontStore& glyphs);

  // The bands of a board row of the font followed: board row 8 (top) or another.
  const std::vector<Band>& Bands(bool top) const { return top ? topBands_ : bands_; }

  // The glyph of `code` over the band's rows: raster start, the empty rows above the glyph, its
  // rows in the band, the empty rows below, raster end, and the cursor back up to the band's top.
  // The glyph is present in the font and has a row in the band.
  std::string_view Square(const FontStore& glyphs, std::uint8_t code, Band band) {
    for (const SquareBand& square : squares_[code % kFontCodes])
      if (square.band == band) return square.commands;
    return MakeSquare(glyphs, code, band);
  }

  // The frame's left side beside `rows` rows (at most MaxBandRows) with the cursor back up, and
  // its right side.
  std::string_view LeftStrips(int rows);
  std::string_view RightStrips(int rows);

  // The 14 rows of the frame's top or bottom edge for squares of squareWidth dots.
  std::string_view FrameEdge(bool top, int squareWidth);

  // ESC "*p" column "X", made once a column of the page: a band sends ten of them.
  std::string_view CursorX(std::int32_t column) {
    if (column >= 0 && static_cast<std::size_t>(column) < cursorX_.size() && cursorX_[static_cast<std::size_t>(column)].size > 0)
      return cursorX_[static_cast<std::size_t>(column)].text();
    return MakeCursorX(column);
  }

 private:
  struct SquareBand {
    Band band;
    std::string commands;
  };
  bool Follows(const FontStore& glyphs) const;
  // The lookups above find what was made inline; these make it the first time.
  std::string_view MakeSquare(const FontStore& glyphs, std::uint8_t code, Band band);
  std::string_view MakeCursorX(std::int32_t column);

  // The font the glyph commands were made of: its record and the store's bytes of its bitmaps.
  bool following_ = false;
  FontRecord font_;
  std::int32_t bitmapsFrom_ = 0;
  std::vector<std::uint8_t> bitmaps_;
  std::vector<Band> topBands_, bands_;
  std::array<std::vector<SquareBand>, kFontCodes> squares_{};

  std::array<std::string, MaxBandRows + 1> leftStrips_{}, rightStrips_{};  // by rows
  int frameWidth_ = -1;
  std::string frameTop_, frameBottom_;

  struct Command {
    std::array<char, 16> bytes;
    std::uint8_t size = 0;
    std::string_view text() const { return {bytes.data(), size}; }
  };
  std::vector<Command> cursorX_;  // by column, 0 .. kPageColumns - 1, as they are asked for
  Command otherCursorX_;           // a column beyond those
};

}  // namespace deskjet
