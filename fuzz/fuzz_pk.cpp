// Any file at all must end as a loaded font, an invalid one or a full store, with every glyph
// it enters lying inside the store; a crash, a hang or a write outside the store is a fault.
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "fonts/pk_decoder.h"

namespace {

// Decodes into a store whose fill starts at `start`, as the chessmen font's does behind the symbol font's.
void DecodeFrom(std::span<const std::uint8_t> file, std::int32_t start) {
  FontRecord record;
  ResetGlyphs(record);
  // Exactly the store's size, so that the address sanitizer sees any write past it.
  std::vector<std::uint8_t> store(static_cast<std::size_t>(kGlyphStoreSize));
  std::int32_t fill = start;
  const PkOutcome outcome = DecodePackedFont(file, record, store, fill);

  if (fill < start || fill > kGlyphStoreSize) __builtin_trap();
  for (const GlyphEntry& glyph : record.glyphs) {
    if (!glyph.present()) continue;
    if (glyph.offset < start || glyph.offset + glyph.bitmapBytes() > fill) __builtin_trap();
  }
  if (outcome == PkOutcome::Loaded && (record.cellHeight < 1 || record.ascent < 0 || record.maxWidth < 0)) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::span<const std::uint8_t> file(data, size);
  DecodeFrom(file, 0);
  DecodeFrom(file, kGlyphStoreSize - 64);  // nearly full
  return 0;
}
