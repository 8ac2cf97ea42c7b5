#include "drivers/dot_font_loading.h"

#include <algorithm>
#include <new>
#include <optional>
#include <string>
#include <vector>

#include "platform/cp437.h"
#include "ui/desk.h"
#include "ui/error_dialog.h"

namespace {

constexpr int kWindowX = 5, kWindowY = 18, kWindowWidth = 70, kWindowHeight = 3;
constexpr int kMessageColumn = 5, kMessageRow = 2;
constexpr std::string_view kBusyMessage = "Do not disturb ...";
// The message may wrap onto the window's last row but must not scroll it.
constexpr std::size_t kMessageRoom = (kWindowWidth - kMessageColumn + 1) + kWindowWidth - 1;

FontLoad Refuse(Console& console, const std::string& shownName, std::string_view why) {
  const std::string message = " \"" + shownName + "\"" + std::string(why);
  console.screen().WriteAt(kMessageColumn, kMessageRow, std::string_view(message).substr(0, kMessageRoom));
  console.screen().ClearToEndOfLine();
  console.Beep();
  console.ReadKeyCode(0);
  console.CloseWindow();
  return FontLoad::Refused;
}

bool AllocateGlyphBuffer(ChessFont& font) {
  if (!font.glyphBuffer.empty()) return true;
  try {
    font.glyphBuffer.resize(kGlyphSlots * kGlyphSlotBytes);
    return true;
  } catch (const std::bad_alloc&) {
    return false;
  }
}

// Everything is read before anything changes, so a failed read keeps the previous font.
// Nothing when the font is loaded, else why the file is refused.
std::optional<std::string_view> ReadDotFont(const std::string& path, std::uint32_t fileSize, const DotFontFormat& format,
                                            std::int8_t printerType, ChessFont& font) {
  const std::optional<std::vector<std::uint8_t>> bytes = ReadFontFile(path, fileSize);
  if (!bytes) return kUnreadableFontMessage;
  if (!format.decode(*bytes, printerType, font)) return format.invalidMessage;
  return std::nullopt;
}

}  // namespace

void EnsureGlyphBuffer(Desk& desk, ChessFont& font) {
  if (!AllocateGlyphBuffer(font)) ShowError(desk, error_code::OutOfMemory);
}

FontLoad LoadDotFontFile(Desk& desk, LoadedFonts& fonts, std::int8_t printerType, const DotFontFormat& format,
                         const std::string& path, std::uint64_t size) {
  EnsureGlyphBuffer(desk, fonts.chessFont);
  Console& console = desk.console;
  const std::string shownName = Utf8ToCp437(path);
  console.OpenWindow(kWindowX, kWindowY, kWindowWidth, kWindowHeight, "Loading " + shownName, "");
  console.UseWindowColors();
  auto announce = [&] {
    desk.screen.WriteAt(kMessageColumn, kMessageRow, kBusyMessage);
    console.SetCursorShape(3);
  };
  if (format.announceBeforeTest) announce();

  const auto fileSize = static_cast<std::uint32_t>(std::min<std::uint64_t>(size, UINT32_MAX));
  const std::optional<GlyphSize> glyphSize = format.sizeFor(fileSize);
  // An empty file would pass the size test of a QFG file with R = N = 0 and leave no font at
  // all; it is refused like any file that holds no glyphs.
  if (!glyphSize || glyphSize->rows == 0) return Refuse(console, shownName, format.invalidMessage);
  if (!format.announceBeforeTest) announce();
  console.Present();

  const std::optional<std::string_view> refusal = ReadDotFont(path, fileSize, format, printerType, fonts.chessFont);
  if (refusal) return Refuse(console, shownName, *refusal);
  fonts.chessFontPath = path;
  console.CloseWindow();
  return FontLoad::Loaded;
}
