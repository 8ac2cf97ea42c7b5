#include "drivers/dot_font.h"

#include <cstdio>
#include <fstream>

void UnscrambleGlyphs(std::span<const std::uint8_t> file, GlyphSize size, std::vector<std::uint8_t>& glyphBuffer) {
  std::size_t at = 0;
  for (int n = 1; n <= dot_font::kFileGlyphs; ++n)
    for (int j = 1; j <= size.rows; ++j)
      for (int k = 1; k <= size.columns; ++k)
        glyphBuffer[static_cast<std::size_t>(GlyphOffset(n, j, k))] = file[at++] ^ ScrambleMask(k);
}

std::string DiagramSizeText(double widthInches, double heightInches) {
  char text[64];
  std::snprintf(text, sizeof text, "%4.2fin x %4.2fin", widthInches, heightInches);
  return text;
}

std::optional<std::vector<std::uint8_t>> ReadFontFile(const std::string& path, std::uint32_t expectedSize) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  // One byte more than expected tells a file that has grown.
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(expectedSize) + 1);
  in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  if (in.bad() || in.gcount() != static_cast<std::streamsize>(expectedSize)) return std::nullopt;
  bytes.pop_back();
  return bytes;
}
