/*
 * Prints a font file's metrics and glyphs as text, or one line on err and a result of 1. ShowFont
 * takes the file's size first, then hands the path to the dot-font or the PK branch. Each branch
 * decodes the font into memory before it prints, so a rejected file puts nothing on out.
 */
#include "font_show.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <limits>
#include <memory>
#include <optional>
#include <ostream>
#include <vector>

#include "drivers/dot_font.h"
#include "drivers/ninepin/xfg_font.h"
#include "drivers/twentyfourpin/qfg_font.h"
#include "fonts/pk_decoder.h"

namespace {

constexpr std::uint8_t kPkPre = 247;
constexpr std::int8_t kEpsonLq = 2;  // the QFG geometry shown is the Epson LQ's
constexpr const char* kPieceNames[6] = {"pawn", "knight", "bishop", "rook", "queen", "king"};

std::string Upper(std::string text) {
  // The unsigned char parameter matters: std::toupper is undefined for the negative values a plain
  // char can hold.
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  return text;
}

// From code 2 on, each piece takes four codes: white on light, white on dark, black on light,
// black on dark. Code 13 gives k = 2 and kind = 3, a black bishop on a dark square. Codes must
// stay within 0..25, as 26 would index past the six piece names.
std::string SquareName(int code) {
  if (code == 0) return "empty light square";
  if (code == 1) return "empty dark square";
  const int k = (code - 2) / 4, kind = (code - 2) % 4;
  return std::string(kind < 2 ? "white " : "black ") + kPieceNames[k] + (kind % 2 == 0 ? " on a light square" : " on a dark square");
}

void ShowDotFont(const ChessFont& font, const char* format, std::size_t bytes, std::ostream& out) {
  out << format << " chess font, " << bytes << " bytes: squares of " << font.glyphColumns << " x " << 8 * font.glyphRows
      << " dots (R " << font.glyphRows << ", N " << font.glyphColumns << "), diagram " << font.diagramSizeText << ", "
      << font.diagramsPerRow << " to a sheet row\n";
  for (int code = 0; code < kGlyphSlots; ++code) {
    out << "\nsquare code " << code << ": " << SquareName(code) << (code == 0 ? " (made by the program)" : "") << "\n";
    // A byte holds eight dots of one column, so a printed line takes the same bit from every
    // column of strip j. That is why the bit loop lies outside the column loop. j and k count from
    // 1, as GlyphOffset is called here.
    for (int j = 1; j <= font.glyphRows; ++j)
      for (int bit = 0; bit < 8; ++bit) {
        std::string row;
        for (int k = 1; k <= font.glyphColumns; ++k)
          row += (font.glyphBuffer[static_cast<std::size_t>(GlyphOffset(code, j, k))] >> (7 - bit)) & 1 ? '#' : '.';
        out << row << "\n";
      }
  }
}

// Gives the quoted character for codes 33..126 and nothing for the space, control codes and codes
// from 127 up, which would not show usefully in the heading.
std::string Printable(int code) { return code > 32 && code < 127 ? std::string(" \"") + static_cast<char>(code) + "\"" : ""; }

void ShowPkFont(const FontRecord& record, const std::vector<std::uint8_t>& store, std::size_t bytes, std::ostream& out) {
  out << "PK font, " << bytes << " bytes: " << int{record.glyphCount} << " glyphs, maxWidth " << record.maxWidth
      << ", cellHeight " << record.cellHeight << ", ascent " << record.ascent << ", downloadSize " << record.downloadSize << "\n";
  for (int code = 0; code < kFontCodes; ++code) {
    const GlyphEntry& glyph = record.glyphs[static_cast<std::size_t>(code)];
    if (!glyph.present()) continue;
    out << "\ncharacter " << code << Printable(code) << ": " << glyph.width << " x " << glyph.height << ", hoff " << glyph.hoff
        << ", voff " << glyph.voff << "\n";
    // Every glyph row starts on a new byte of the store: dot x = 17 is in the row's byte 2,
    // shifted down by 6.
    const int rowBytes = glyph.rowBytes();
    for (int y = 0; y < glyph.height; ++y) {
      std::string row;
      for (int x = 0; x < glyph.width; ++x)
        row += (store[static_cast<std::size_t>(glyph.offset + y * rowBytes + x / 8)] >> (7 - x % 8)) & 1 ? '#' : '.';
      out << row << "\n";
    }
  }
}

// Lets a unique_ptr close the file on every return path. unique_ptr does not call its deleter for
// a null pointer, so a failed fopen never reaches fclose.
struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};

// The size of a regular file; nothing for a directory, a device or a file that is not there.
std::optional<std::uintmax_t> RegularFileSize(const std::string& path) {
  // With an error_code these calls report failure instead of throwing, so a missing path becomes
  // an empty result.
  std::error_code error;
  if (!std::filesystem::is_regular_file(path, error)) return std::nullopt;
  const std::uintmax_t size = std::filesystem::file_size(path, error);
  // The file can vanish between the two calls, and file_size then returns a huge value that must
  // not pass as a size.
  if (error) return std::nullopt;
  return size;
}

// The size is tested before a byte is read: only a file of a font's size is read whole.
int ShowDotFontFile(const std::string& path, bool xfg, std::uintmax_t size, std::ostream& out, std::ostream& err) {
  const auto invalid = [&] {
    err << "vemtrax-font: " << path << ": not a valid " << (xfg ? "XFG" : "QFG") << " font (" << size
        << " bytes fit no size of square)\n";
    return 1;
  };
  // Tested before the cast to 32 bits: a file of 4 GiB plus a font's size would otherwise wrap
  // round to that font's size and be accepted.
  const bool sizeFits = size <= std::numeric_limits<std::uint32_t>::max();
  const auto glyphs = sizeFits ? (xfg ? XfgSizeFor : QfgSizeFor)(static_cast<std::uint32_t>(size)) : std::nullopt;
  if (!glyphs || glyphs->rows == 0) return invalid();
  const std::optional<std::vector<std::uint8_t>> file = ReadFontFile(path, static_cast<std::uint32_t>(size));
  if (!file) {
    err << "vemtrax-font: " << path << ": cannot be read\n";
    return 1;
  }
  ChessFont font;
  // A fitting size is not enough; contents the decoder refuses get the same message as a wrong
  // size.
  if (!(xfg ? DecodeXfgFont(*file, font) : DecodeQfgFont(*file, kEpsonLq, font))) return invalid();
  out << path << ": ";
  ShowDotFont(font, xfg ? "XFG (9-pin)" : "QFG (24-pin)", file->size(), out);
  return 0;
}

// A PK file is decoded where it lies, block by block, as the program loads it.
int ShowPkFontFile(const std::string& path, std::uintmax_t size, std::ostream& out, std::ostream& err) {
  const std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "rb"));
  if (!file) {
    err << "vemtrax-font: " << path << ": cannot be read\n";
    return 1;
  }
  // The source works on a borrowed pointer while the unique_ptr keeps ownership. Being declared
  // after file, it is destroyed before the file is closed.
  PkFileSource source(file.get(), static_cast<std::int64_t>(size));
  std::array<std::uint8_t, 1> first{};
  // The order counts: an empty file is turned away before any read, and first[0] is looked at only
  // after the read succeeded.
  if (size == 0 || !source.ReadBlock(0, first) || first[0] != kPkPre) {
    err << "vemtrax-font: " << path << ": neither an XFG or QFG file nor a PK font\n";
    return 1;
  }
  FontRecord record;
  // The store has its full fixed size from the start, and a font that needs more comes back as
  // StoreFull.
  std::vector<std::uint8_t> store(static_cast<std::size_t>(kGlyphStoreSize), 0);
  std::int32_t fill = 0;
  switch (DecodePackedFont(source, record, store, fill)) {
    case PkOutcome::Loaded:
      out << path << ": ";
      ShowPkFont(record, store, static_cast<std::size_t>(size), out);
      return 0;
    case PkOutcome::InvalidFont:
      err << "vemtrax-font: " << path << ": not a valid PK font (damaged after " << int{record.glyphCount} << " glyphs)\n";
      return 1;
    case PkOutcome::StoreFull:
      err << "vemtrax-font: " << path << ": its bitmaps need more than the " << kGlyphStoreSize << " bytes the program has for them\n";
      return 1;
  }
  // Each case above returns, so this is reached only for an outcome that none of them names.
  return 1;
}

}  // namespace

int ShowFont(const std::string& path, std::ostream& out, std::ostream& err) {
  const std::optional<std::uintmax_t> size = RegularFileSize(path);
  if (!size) {
    err << "vemtrax-font: " << path << ": cannot be read\n";
    return 1;
  }
  // Upper case makes book27.xfg match too. Any other extension, or none, goes to the PK branch,
  // which judges by the first byte.
  const std::string extension = Upper(std::filesystem::path(path).extension().string());
  if (extension == ".XFG" || extension == ".QFG") return ShowDotFontFile(path, extension == ".XFG", *size, out, err);
  return ShowPkFontFile(path, *size, out, err);
}
