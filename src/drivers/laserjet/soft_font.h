#pragma once
// PCL bitmap soft fonts: the page printers' fonts of the glyph store sent to the LaserJet.
#include <array>
#include <cstdint>

struct Program;
struct FontRecord;
struct GlyphEntry;

inline constexpr int kPclFontHeaderBytes = 26;
inline constexpr int kPclCharacterDescriptorBytes = 16;

// The font descriptor of a download; 16-bit fields high byte first.
std::array<std::uint8_t, kPclFontHeaderBytes> PclFontHeader(const FontRecord& font, int fontId);
// The descriptor sent before a glyph's bitmap.
std::array<std::uint8_t, kPclCharacterDescriptorBytes> PclCharacterDescriptor(const GlyphEntry& glyph, int fontMaxWidth);

// Sends the font of slot 0 (symbols) or 1 (chessmen) as the soft font of that ID, every
// present glyph from code 0 up; stops at once when printing is cancelled.
void DownloadFontLaserJet(Program& program, int slot);
