// Kept apart from the geometry, which is used without the file picker and the font reader.
#include "fonts/laser_font.h"
#include "fonts/loaded_fonts.h"
#include "fonts/packed_font.h"
#include "ui/desk.h"
#include "ui/file_picker.h"

FontLoad LoadLaserChessFont(Desk& desk, LoadedFonts& fonts, const std::string& homeDir) {
  const std::optional<ChosenFile> chosen = PickFile(desk, homeDir, "DFG", "Select chess font");
  if (!chosen) return FontLoad::NotChosen;
  return LoadLaserChessFontFile(desk, fonts, homeDir, chosen->path);
}

FontLoad LoadLaserChessFontFile(Desk& desk, LoadedFonts& fonts, const std::string& homeDir, const std::string& path) {
  const PackedFontLoad load = LoadPackedFont(desk, fonts, homeDir, kChessFontSlot, path);
  ApplyLaserFontGeometry(fonts.glyphs.chessFont, fonts.chessFont);
  fonts.chessFontPath = load.path;
  return load.outcome;
}
