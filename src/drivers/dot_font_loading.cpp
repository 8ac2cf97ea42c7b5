#include "drivers/dot_font_loading.h"

#include <new>
#include <optional>
#include <string>
#include <vector>

#include "platform/cp437.h"
#include "program.h"
#include "ui/error_dialog.h"

namespace {

constexpr int kWindowX = 5, kWindowY = 18, kWindowWidth = 70, kWindowHeight = 3;
constexpr int kMessageColumn = 5, kMessageRow = 2;
constexpr std::string_view kBusyMessage = "Do not disturb ...";
// The message may wrap onto the window's last row but must not scroll it.
constexpr std::size_t kMessageRoom = (kWindowWidth - kMessageColumn + 1) + kWindowWidth - 1;

void Refuse(Console& console, const std::string& shownName, std::string_view why) {
  const std::string message = " \"" + shownName + "\"" + std::string(why);
  console.screen().WriteAt(kMessageColumn, kMessageRow, std::string_view(message).substr(0, kMessageRoom));
  console.screen().ClearToEndOfLine();
  console.Beep();
  console.ReadKeyCode(0);
  console.CloseWindow();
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

void EnsureGlyphBuffer(Program& program) {
  if (!AllocateGlyphBuffer(program.chessFont)) ShowError(program, error_code::OutOfMemory);
}

void LoadChosenDotFont(Program& program, const DotFontFormat& format) {
  EnsureGlyphBuffer(program);
  Console& console = program.console;
  const std::string shownName = Utf8ToCp437(program.fileName);
  console.OpenWindow(kWindowX, kWindowY, kWindowWidth, kWindowHeight, "Loading " + shownName, "");
  console.UseWindowColors();
  auto announce = [&] {
    program.screen.WriteAt(kMessageColumn, kMessageRow, kBusyMessage);
    console.SetCursorShape(3);
  };
  if (format.announceBeforeTest) announce();

  const std::optional<GlyphSize> size = format.sizeFor(program.fileSize);
  // An empty file would pass the size test of a QFG file with R = N = 0 and leave no font at
  // all; it is refused like any file that holds no glyphs.
  if (!size || size->rows == 0) return Refuse(program.console, shownName, format.invalidMessage);
  if (!format.announceBeforeTest) announce();
  console.Present();

  const std::optional<std::string_view> refusal =
      ReadDotFont(program.fileName, program.fileSize, format, program.parameters.printerType, program.chessFont);
  if (refusal) return Refuse(console, shownName, *refusal);
  program.chessFontPath = program.fileName;
  console.CloseWindow();
}
