/*
 * Builds the raster command strings from which a DeskJet board is put together, and hands out
 * views of the kept copies. Follow comes first for a board: it compares the chessmen font with the
 * copy held here and, on a difference, makes the bands anew and drops the glyph pieces. The
 * strips, frame edges and column commands do not depend on the bitmaps, so they outlast a font
 * change. Each piece is built on its first request and then found by code and band, row count,
 * square width or column.
 */
#include "drivers/deskjet/board_raster.h"

#include <algorithm>
#include <cstring>
#include <type_traits>

#include "drivers/command_block.h"
#include "drivers/deskjet/board_row.h"
#include "drivers/deskjet/frame.h"

namespace deskjet {

namespace {

// Glyph entries compare as bytes: the font check runs once a board and should cost little.
static_assert(std::has_unique_object_representations_v<GlyphEntry>);

bool SameGlyphs(const FontRecord& a, const FontRecord& b) {
  return a.maxWidth == b.maxWidth && a.cellHeight == b.cellHeight && a.ascent == b.ascent &&
         std::memcmp(a.glyphs.data(), b.glyphs.data(), sizeof a.glyphs) == 0;
}

// The store's bytes from the first to the end of the last bitmap of the font's glyphs.
struct BitmapRange {
  std::int32_t from = 0;
  std::int32_t to = 0;
};
BitmapRange BitmapsOf(const FontRecord& font) {
  BitmapRange range{INT32_MAX, 0};
  for (const GlyphEntry& glyph : font.glyphs) {
    if (!glyph.present()) continue;
    range.from = std::min(range.from, glyph.offset);
    range.to = std::max(range.to, glyph.offset + glyph.bitmapBytes());
  }
  // With no glyph present, from would stay at INT32_MAX; 0 .. 0 gives an empty range instead.
  if (range.to == 0) range.from = 0;
  return range;
}

std::string Strips(std::string_view strip, int rows, bool upAgain) {
  CommandText out;
  out << RasterStart;
  for (int i = 0; i < rows; ++i) out << strip;
  out << RasterEnd;
  if (upAgain) AddMoveUp(out, rows);
  return out.text();
}

// Columns of a page wider than any paper at 300 dots per inch.
constexpr std::int32_t kPageColumns = 4096;

}  // namespace

bool BoardRaster::Follows(const FontStore& glyphs) const {
  if (!following_ || !SameGlyphs(font_, glyphs.chessFont)) return false;
  // The size is checked before the bytes because the store may have shrunk since the copy was
  // taken, and std::equal would then read past its end.
  const auto end = static_cast<std::size_t>(bitmapsFrom_) + bitmaps_.size();
  return glyphs.glyphStore.size() >= end &&
         std::equal(bitmaps_.begin(), bitmaps_.end(), glyphs.glyphStore.begin() + bitmapsFrom_);
}

void BoardRaster::Follow(const FontStore& glyphs) {
  if (Follows(glyphs)) return;
  font_ = glyphs.chessFont;
  const BitmapRange range = BitmapsOf(font_);
  // Both ends are cut to the store's size, so a record that points beyond it copies fewer bytes,
  // or none.
  const auto to = std::min(static_cast<std::size_t>(range.to), glyphs.glyphStore.size());
  bitmapsFrom_ = std::min(range.from, static_cast<std::int32_t>(to));
  bitmaps_.assign(glyphs.glyphStore.begin() + bitmapsFrom_, glyphs.glyphStore.begin() + static_cast<std::ptrdiff_t>(to));
  topBands_ = BoardRowBands(font_.ascent, true);
  bands_ = BoardRowBands(font_.ascent, false);
  for (std::vector<SquareBand>& bands : squares_) bands.clear();
  following_ = true;
}

std::string_view BoardRaster::MakeSquare(const FontStore& glyphs, std::uint8_t code, Band band) {
  const GlyphEntry& glyph = font_.glyphs[code % kFontCodes];
  const std::span<const std::uint8_t> bitmap = glyphs.Bitmap(glyph);
  const auto rowBytes = static_cast<std::size_t>(glyph.rowBytes());
  // With ascent 100, voff 90 and height 60 the glyph fills cell rows 10 .. 69. The band 48 .. 95
  // then gets 22 glyph rows, from bitmap row 38 on, and 26 empty ones, before the cursor goes 48
  // rows up. The rows add up to the band only if the glyph has a row in it, which the caller
  // checks.
  const int first = font_.ascent - glyph.voff;
  const int last = first + glyph.height - 1;
  const int top = std::max(band.lo, first);
  const int bottom = std::min(band.hi, last);
  CommandText out;
  out << RasterStart << EmptyRows(top - band.lo);
  for (int row = top; row <= bottom; ++row)
    AddRasterRow(out, bitmap.subspan(static_cast<std::size_t>(row - first) * rowBytes, rowBytes));
  out << EmptyRows(band.hi - bottom) << RasterEnd;
  AddMoveUp(out, band.rows());
  // The view points into squares_: a later piece for the same code may move the strings, and
  // Follow clears them, so it must be copied out at once.
  return squares_[code % kFontCodes].emplace_back(SquareBand{band, out.text()}).commands;
}

std::string_view BoardRaster::LeftStrips(int rows) {
  rows = std::clamp(rows, 0, MaxBandRows);
  std::string& strips = leftStrips_[static_cast<std::size_t>(rows)];
  if (strips.empty()) strips = Strips(LeftStrip, rows, true);
  return strips;
}

std::string_view BoardRaster::RightStrips(int rows) {
  rows = std::clamp(rows, 0, MaxBandRows);
  std::string& strips = rightStrips_[static_cast<std::size_t>(rows)];
  if (strips.empty()) strips = Strips(RightStrip, rows, false);
  return strips;
}

std::string_view BoardRaster::FrameEdge(bool top, int squareWidth) {
  if (squareWidth != frameWidth_) {
    frameTop_ = FrameEdgeCommands(true, squareWidth);
    frameBottom_ = FrameEdgeCommands(false, squareWidth);
    frameWidth_ = squareWidth;
  }
  return top ? frameTop_ : frameBottom_;
}

std::string_view BoardRaster::MakeCursorX(std::int32_t column) {
  const bool onPage = column >= 0 && column < kPageColumns;
  // Sized in full once, so views of earlier columns stay valid. Columns off the page share one
  // slot, which the next such column overwrites.
  if (onPage && cursorX_.empty()) cursorX_.resize(kPageColumns);
  Command& command = onPage ? cursorX_[static_cast<std::size_t>(column)] : otherCursorX_;
  CommandText text;
  AddCursorX(text, column);
  command.size = static_cast<std::uint8_t>(text.text().copy(command.bytes.data(), command.bytes.size()));
  return command.text();
}

}  // namespace deskjet
