#pragma once
// The 24-pin chess font (QFG): squares of N dot columns and R strips of 8 dots, both at
// 180 dpi. N and R are not stored; they follow from the file size.
#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "drivers/dot_font.h"
#include "fonts/chess_font.h"

struct DotFontFormat;

namespace qfg {
inline constexpr int kDotsPerInch = 180;
inline constexpr int kDotsPerCell = 18;  // a character cell of 1/10 inch
}  // namespace qfg

// N and R of a QFG file of this size; nothing when no file of that size is valid. An empty
// file gives R = N = 0 (it holds no glyphs; the loader refuses it).
std::optional<GlyphSize> QfgSizeFor(std::uint32_t fileSize);

// The sideways move between two diagrams of a sheet row on this printer model.
std::string DiagramGapCommandFor(std::int8_t printerType, int gapDots);

// Fills font from the bytes of a QFG file for the printer model: glyphs 1..25, the blank glyph
// slot 0 and the diagram geometry. A file that is not valid or holds no glyphs leaves font
// untouched and gives false.
bool DecodeQfgFont(std::span<const std::uint8_t> file, std::int8_t printerType, ChessFont& font);

// How the loading window takes a QFG file.
extern const DotFontFormat kQfgFontFormat;
