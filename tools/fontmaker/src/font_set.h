#pragma once
// The fonts Vemtrax ships, all drawn from one outline font: two XFG fonts for the 9-pin
// printer, two QFG fonts for the 24-pin printers, three DFG chessmen fonts for the page
// printers and the symbol font CBSYM.DPK.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "outline_font.h"
#include "square_pictures.h"

// The outline font the shipped fonts are drawn from (Debian package fonts-dejavu-core).
inline constexpr const char* kShippedOutlineFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

enum class FontKind { Xfg, Qfg, Dfg, Symbols };

struct FontPlan {
  std::string fileName;
  FontKind kind = FontKind::Dfg;
  SquareStyle style;  // chess fonts
};

struct MadeFont {
  FontPlan plan;
  std::vector<std::uint8_t> bytes;
  std::array<Bitmap, kSquareCodes> squares;  // chess fonts: what was drawn, for looking at
};

std::vector<FontPlan> ShippedFonts();
MadeFont MakeFont(const OutlineFont& outline, const FontPlan& plan);
