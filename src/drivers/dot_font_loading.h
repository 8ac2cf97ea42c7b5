#pragma once
// The loading window both dot-matrix font loaders show, and their common steps: the glyph
// buffer allocated once, the size test, reading the whole file before anything changes.
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "drivers/dot_font.h"
#include "fonts/chess_font.h"

struct Program;

struct DotFontFormat {
  std::string_view invalidMessage;  // follows the quoted file name
  bool announceBeforeTest = false;  // "Do not disturb ..." shown before the size test
  std::optional<GlyphSize> (*sizeFor)(std::uint32_t fileSize) = nullptr;
  bool (*decode)(std::span<const std::uint8_t> file, std::int8_t printerType, ChessFont& font) = nullptr;
};

inline constexpr std::string_view kUnreadableFontMessage = " could not be read!";

// Allocates the glyph buffer at the first load; too little memory ends the program (error 100).
void EnsureGlyphBuffer(Program& program);

// Loads fileName (of fileSize bytes) in the loading window. The new font replaces the old one
// only when the file passes the size test and is read in full; otherwise the window says why,
// beeps and waits for a key, and the previous font stays loaded.
void LoadChosenDotFont(Program& program, const DotFontFormat& format);

// The glyph buffer, the file picker for the extension, then loadChosen for a chosen file.
void LoadDotFont(Program& program, std::string_view extension, void (*loadChosen)(Program&));
