#pragma once
// The loading window both dot-matrix font loaders show, and their common steps: the glyph
// buffer allocated once, the size test, reading the whole file before anything changes.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "drivers/dot_font.h"
#include "fonts/chess_font.h"
#include "fonts/loaded_fonts.h"

struct Desk;

// What the XFG and QFG files differ in (kXfgFontFormat, kQfgFontFormat).
struct DotFontFormat {
  std::string_view extension;
  std::string_view invalidMessage;  // follows the quoted file name
  bool announceBeforeTest = false;  // "Do not disturb ..." shown before the size test
  std::optional<GlyphSize> (*sizeFor)(std::uint32_t fileSize) = nullptr;
  bool (*decode)(std::span<const std::uint8_t> file, std::int8_t printerType, ChessFont& font) = nullptr;
};

inline constexpr std::string_view kUnreadableFontMessage = " could not be read!";

// Allocates the glyph buffer at the first load; too little memory ends the program (error 100).
void EnsureGlyphBuffer(Desk& desk, ChessFont& font);

// Loads the file at path (of size bytes, as the picker found it) for the printer model in the
// loading window. The new font replaces the old one only when the file passes the size test
// and is read in full; otherwise the window says why, beeps and waits for a key, and the
// previous font stays loaded.
FontLoad LoadDotFontFile(Desk& desk, LoadedFonts& fonts, std::int8_t printerType, const DotFontFormat& format,
                         const std::string& path, std::uint64_t size);

// "Load chess font" on the dot-matrix printers: the glyph buffer, the file picker for the
// format's extension (homeDir among its roots), then LoadDotFontFile for a chosen file.
FontLoad LoadDotFont(Desk& desk, LoadedFonts& fonts, const std::string& homeDir, std::int8_t printerType,
                     const DotFontFormat& format);
