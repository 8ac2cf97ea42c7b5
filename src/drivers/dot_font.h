#pragma once
// What the two dot-matrix chess fonts share (XFG for the 9-pin printer, QFG for the 24-pin
// printers): 25 glyphs without header, each R rows of N bytes, a byte being one dot column of a
// strip of 8 dot rows, every byte scrambled by its place in the row. docs/fonts.md describes
// the files for people who make fonts.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "fonts/chess_font.h"

#include "platform/file_service.h"

namespace dot_font {
// A stored byte is the glyph byte XOR (kScrambleBase - k), k = 1..N its place in the row.
inline constexpr std::uint8_t kScrambleBase = 0xB7;
inline constexpr int kFileGlyphs = 25;       // square codes 1..25; code 0 is made by the loader
inline constexpr int kGlyphRowStride = 128;  // row j of a glyph starts at (j - 1) * 128 in its slot
inline constexpr int kMaxGlyphColumns = kGlyphRowStride;
inline constexpr int kMaxGlyphRows = kGlyphSlotBytes / kGlyphRowStride;
}  // namespace dot_font

// The size of one square: R strips of 8 dot rows, N dot columns.
struct GlyphSize {
  int rows = 0;
  int columns = 0;
  bool operator==(const GlyphSize&) const = default;
};

constexpr std::uint8_t ScrambleMask(int k) { return static_cast<std::uint8_t>(dot_font::kScrambleBase - k); }

// Byte offset of row j (1-based), column k (1-based) of square code n in the glyph buffer.
constexpr int GlyphOffset(int n, int j, int k) { return n * kGlyphSlotBytes + (j - 1) * dot_font::kGlyphRowStride + (k - 1); }

// Unscrambles the 25 glyphs of a font file of exactly 25 x R x N bytes into slots 1..25.
void UnscrambleGlyphs(std::span<const std::uint8_t> file, GlyphSize size, std::vector<std::uint8_t>& glyphBuffer);

// The size as the user sees it: two decimals in a field of at least 4, "0.97in x 0.96in".
std::string DiagramSizeText(double widthInches, double heightInches);

// The geometry both dot-matrix families derive from a diagram of width x height dots: its size,
// the bands of three passes, diagrams per sheet row of 80 cells, the diagram's offset in its
// first cell and the gap between two diagrams on a sheet. The printer commands are the caller's.
struct DotPrinter {
  int dotsPerCell;
  int dotsPerInchAcross;
  int dotsPerInchDown;
};
void SetDotFontGeometry(ChessFont& font, int widthDots, int heightDots, const DotPrinter& printer);

// The whole file, or nothing when it cannot be opened (or is no regular file) or read in full,
// or has changed its size since it was chosen.
std::optional<std::vector<std::uint8_t>> ReadFontFile(const std::string& path, std::uint32_t expectedSize,
                                                      const FileService& files = HostFileService());
