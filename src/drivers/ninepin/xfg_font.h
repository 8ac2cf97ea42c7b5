#pragma once
// The 9-pin chess font (XFG): squares of R strips of 8 dots at 216 dpi down and N dot columns
// at 240 dpi across. R and N are not stored; they follow from the file size.
#include <cstdint>
#include <optional>
#include <span>

#include "drivers/dot_font.h"
#include "fonts/chess_font.h"

struct DotFontFormat;

namespace xfg {
inline constexpr int kDotsPerInchAcross = 240;
inline constexpr int kDotsPerInchDown = 216;
inline constexpr int kDotsPerCell = 24;  // a character cell of 1/10 inch
inline constexpr std::uint32_t kMaxFileSize = 32767;
}  // namespace xfg

// R and N of a valid XFG file of this size; nothing when no valid file has it.
std::optional<GlyphSize> XfgSizeFor(std::uint32_t fileSize);

// Fills font from the bytes of an XFG file: glyphs 1..25, glyph slot 0 and the diagram
// geometry. A file that is not valid leaves font untouched and gives false.
bool DecodeXfgFont(std::span<const std::uint8_t> file, ChessFont& font);

// How the loading window takes an XFG file.
extern const DotFontFormat kXfgFontFormat;
