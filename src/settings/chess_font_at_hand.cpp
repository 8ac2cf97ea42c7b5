#include "settings/chess_font_at_hand.h"

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>

#include "drivers/dot_font_loading.h"
#include "drivers/ninepin/xfg_font.h"
#include "drivers/twentyfourpin/qfg_font.h"
#include "fonts/laser_font.h"
#include "fonts/symbol_font.h"
#include "platform/directories.h"
#include "records/printer_family.h"
#include "settings/remembered_fonts.h"
#include "ui/desk.h"

namespace {

const ChessFontFamily kNinePinFonts{"XFG", "BOOK36.XFG", &kXfgFontFormat};
const ChessFontFamily kTwentyFourPinFonts{"QFG", "BOOK24.QFG", &kQfgFontFormat};
const ChessFontFamily kPagePrinterFonts{"DFG", "BOOK40.DFG", nullptr};

}  // namespace

const ChessFontFamily* ChessFontFamilyOf(std::int8_t printerType) {
  switch (FamilyOf(printerType).chessFont) {
    case ChessFontFormat::Xfg: return &kNinePinFonts;
    case ChessFontFormat::Qfg: return &kTwentyFourPinFonts;
    case ChessFontFormat::Dfg: return &kPagePrinterFonts;
    case ChessFontFormat::None: break;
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
bool TryLoad(const ChessFontLoading& at, const ChessFontFamily& family, const std::string& path) {
  const std::optional<std::uint64_t> size = HostDirectories().FileSize(path);
  if (!size) return false;
  if (LoadChessFontFile(at, family, path, *size) != FontLoad::Loaded) return false;
  TakeLoadedChessFont(at);
  return at.fonts.chessFont.glyphRows > 0;
}

}  // namespace

FontLoad LoadChessFontFile(const ChessFontLoading& at, const ChessFontFamily& family, const std::string& path,
                           std::uint64_t size) {
  if (family.dotFont == nullptr) return LoadLaserChessFontFile(at.desk, at.fonts, at.paths.homeDir, path);
  return LoadDotFontFile(at.desk, at.fonts, at.printerType, *family.dotFont, path, size);
}

void LoadPickedChessFont(const ChessFontLoading& at, const ChessFontFamily& family) {
  if (family.dotFont == nullptr)
    LoadLaserChessFont(at.desk, at.fonts, at.paths.homeDir);
  else
    LoadDotFont(at.desk, at.fonts, at.paths.homeDir, at.printerType, *family.dotFont);
}

void LoadChessFontAtHand(const ChessFontLoading& at) {
  if (at.fonts.chessFont.glyphRows > 0) return;
  const ChessFontFamily* family = ChessFontFamilyOf(at.printerType);
  if (family == nullptr) return;
  // The start-up and the Options dialog go on with the key they had: a refused font's window
  // reads one of its own.
  KeyCode& lastKey = at.desk.console.lastKey;
  const KeyCode key = lastKey;
  // A remembered font that is gone or spoilt gives way to the shipped one.
  if (!TryLoad(at, *family, RememberedChessFont(at.paths.stateDir, family->format)))
    TryLoad(at, *family, FindDataFile(at.paths, std::string(family->shippedFont)).value_or(""));
  lastKey = key;
}

void AfterChessFontLoad(const ChessFontLoading& at) {
  if (at.desk.console.lastKey != keys::Esc && at.fonts.chessFont.glyphRows > 0) TakeLoadedChessFont(at);
}

void TakeLoadedChessFont(const ChessFontLoading& at) {
  SetDiagramSize(at.fonts);
  // Only the file name is kept; a DOS-style path is cut at ":" or "\" as well as at "/". A
  // load that succeeded left the whole path here, which the next run starts from.
  std::string& path = at.fonts.chessFontPath;
  RememberChessFontOfPrinter(at.printerType, at.paths, path);
  const std::size_t cut = path.find_last_of(":\\/");
  if (cut != std::string::npos) path = path.substr(cut + 1);
}
