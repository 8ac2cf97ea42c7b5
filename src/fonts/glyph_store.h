#pragma once
// The decoded fonts of the page printers: slot 0 the symbol font, slot 1 the chessmen font.
// Their bitmaps share one store, the symbol font's first and the chessmen font's behind it.
#include <array>
#include <cstdint>
#include <span>
#include <vector>

inline constexpr std::int32_t kGlyphStoreSize = 51200;
inline constexpr int kFontCodes = 128;  // character codes 0..127
inline constexpr int kSymbolFontSlot = 0;
inline constexpr int kChessFontSlot = 1;
// The Canon download announces, per glyph, its bitmap and a 9-byte descriptor.
inline constexpr int kGlyphDescriptorBytes = 9;

struct GlyphEntry {
  std::uint16_t height = 0;  // rows of the bitmap
  std::uint16_t width = 0;   // dots of a row
  std::int16_t voff = 0;     // rows from the top row down to the reference row
  std::int16_t hoff = 0;     // columns from the left column to the reference point
  std::int32_t offset = -1;  // first byte in the store; -1: the font has no glyph for this code

  bool present() const { return offset >= 0; }
  int rowBytes() const { return (width + 7) / 8; }
  // The bitmap's size: height rows of rowBytes, leftmost dot in the high bit, 1 = black.
  std::int32_t bitmapBytes() const { return static_cast<std::int32_t>(rowBytes()) * height; }
  bool operator==(const GlyphEntry&) const = default;
};

struct FontRecord {
  std::int16_t maxWidth = 0;
  std::int16_t cellHeight = 0;
  std::int16_t ascent = 0;
  std::uint16_t downloadSize = 0;  // sum of bitmap bytes + 9 over the decoded glyphs
  std::uint8_t glyphCount = 0;
  std::array<GlyphEntry, kFontCodes> glyphs{};
  bool operator==(const FontRecord&) const = default;
};

struct FontStore {
  // Empty until the first load of either slot; then kGlyphStoreSize bytes, kept for the run.
  std::vector<std::uint8_t> glyphStore;
  std::int32_t glyphStoreFill = 0;  // next position to write
  std::int32_t symbolFontEnd = 0;   // where the chessmen font's bitmaps begin
  FontRecord symbolFont;
  FontRecord chessFont;

  // Asked by the Options dialog: has any laser font been read in this run, even unsuccessfully.
  bool allocated() const { return !glyphStore.empty(); }
  FontRecord& Slot(int slot) { return slot == kSymbolFontSlot ? symbolFont : chessFont; }
  const FontRecord& Slot(int slot) const { return slot == kSymbolFontSlot ? symbolFont : chessFont; }
  // The bitmap of a present glyph, as it lies in the store.
  std::span<const std::uint8_t> Bitmap(const GlyphEntry& glyph) const {
    return std::span<const std::uint8_t>(glyphStore).subspan(static_cast<std::size_t>(glyph.offset),
                                                               static_cast<std::size_t>(glyph.bitmapBytes()));
  }
};
