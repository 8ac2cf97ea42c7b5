#include "settings/chess_font_at_hand.h"

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>

#include "drivers/dispatch.h"
#include "drivers/dot_font_loading.h"
#include "drivers/ninepin/xfg_font.h"
#include "drivers/twentyfourpin/qfg_font.h"
#include "fonts/laser_font.h"
#include "fonts/symbol_font.h"
#include "platform/directories.h"
#include "program.h"
#include "settings/remembered_fonts.h"

namespace {

const ChessFontFamily kNinePinFonts{"XFG", "BOOK36.XFG", &kXfgFontFormat};
const ChessFontFamily kTwentyFourPinFonts{"QFG", "BOOK24.QFG", &kQfgFontFormat};
const ChessFontFamily kPagePrinterFonts{"DFG", "BOOK40.DFG", nullptr};

}  // namespace

const ChessFontFamily* ChessFontFamilyOf(std::int8_t printerType) {
  switch (ClassOf(printerType)) {
    case PrinterClass::NinePin: return &kNinePinFonts;
    case PrinterClass::TwentyFourPin: return &kTwentyFourPinFonts;
    case PrinterClass::DeskJet:
    case PrinterClass::LaserJet:
    case PrinterClass::Canon: return &kPagePrinterFonts;
    case PrinterClass::None: break;
  }
  return nullptr;
}

namespace {

// After a chess font was loaded from fullPath: the next run finds it again.
void RememberChessFontOfPrinter(std::int8_t printerType, const HostPaths& paths, const std::string& fullPath) {
  const ChessFontFamily* family = ChessFontFamilyOf(printerType);
  // Only a whole path finds the font again from another directory.
  if (family == nullptr || fullPath.empty() || fullPath.front() != '/') return;
  RememberChessFont(paths.stateDir, family->format, fullPath);
}

// Loads the file as the picker's choice would be loaded; false when it is no regular file.
bool TryLoad(Program& program, const ChessFontFamily& family, const std::string& path) {
  const std::optional<std::uint64_t> size = HostDirectories().FileSize(path);
  if (!size) return false;
  if (LoadChessFontFile(program, family, path, *size) != FontLoad::Loaded) return false;
  TakeLoadedChessFont(program);
  return program.chessFont.glyphRows > 0;
}

}  // namespace

FontLoad LoadChessFontFile(Program& program, const ChessFontFamily& family, const std::string& path, std::uint64_t size) {
  if (family.dotFont == nullptr) return LoadLaserChessFontFile(program, program, program.platform.paths.homeDir, path);
  return LoadDotFontFile(program, program, program.parameters.printerType, *family.dotFont, path, size);
}

void LoadPickedChessFont(Program& program, const ChessFontFamily& family) {
  const std::string& home = program.platform.paths.homeDir;
  if (family.dotFont == nullptr)
    LoadLaserChessFont(program, program, home);
  else
    LoadDotFont(program, program, home, program.parameters.printerType, *family.dotFont);
}

void LoadChessFontAtHand(Program& program) {
  if (program.chessFont.glyphRows > 0) return;
  const ChessFontFamily* family = ChessFontFamilyOf(program.parameters.printerType);
  if (family == nullptr) return;
  // The start-up and the Options dialog go on with the key they had: a refused font's window
  // reads one of its own.
  const KeyCode key = program.lastKey();
  const HostPaths& paths = program.platform.paths;
  // A remembered font that is gone or spoilt gives way to the shipped one.
  if (!TryLoad(program, *family, RememberedChessFont(paths.stateDir, family->format)))
    TryLoad(program, *family, FindDataFile(paths, std::string(family->shippedFont)).value_or(""));
  program.lastKey() = key;
}

void AfterChessFontLoad(Program& program) {
  if (program.lastKey() != keys::Esc && program.chessFont.glyphRows > 0) TakeLoadedChessFont(program);
}

void TakeLoadedChessFont(Program& program) {
  SetDiagramSize(program);
  // Only the file name is kept; a DOS-style path is cut at ":" or "\" as well as at "/". A
  // load that succeeded left the whole path here, which the next run starts from.
  std::string& path = program.chessFontPath;
  RememberChessFontOfPrinter(program.parameters.printerType, program.platform.paths, path);
  const std::size_t cut = path.find_last_of(":\\/");
  if (cut != std::string::npos) path = path.substr(cut + 1);
}
