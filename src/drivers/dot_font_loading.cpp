#include "drivers/dot_font_loading.h"

#include <new>
#include <string>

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

}  // namespace

void EnsureGlyphBuffer(Program& program) {
  std::vector<std::uint8_t>& buffer = program.chessFont.glyphBuffer;
  if (!buffer.empty()) return;
  try {
    buffer.resize(kGlyphSlots * kGlyphSlotBytes);
  } catch (const std::bad_alloc&) {
    ShowError(program, error_code::OutOfMemory);
  }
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

  // Everything is read before anything changes, so a failed read keeps the previous font.
  const std::optional<std::vector<std::uint8_t>> bytes = ReadFontFile(program.fileName, program.fileSize);
  if (!bytes) return Refuse(program.console, shownName, kUnreadableFontMessage);
  if (!format.decode(*bytes, program.parameters.printerType, program.chessFont))
    return Refuse(program.console, shownName, format.invalidMessage);
  program.chessFontPath = program.fileName;
  console.CloseWindow();
}
