// Kept apart from the loading window so that the window can be used without the file picker.
#include "drivers/dot_font_loading.h"
#include "ui/desk.h"
#include "ui/file_picker.h"

FontLoad LoadDotFont(Desk& desk, LoadedFonts& fonts, const std::string& homeDir, std::int8_t printerType,
                     const DotFontFormat& format) {
  EnsureGlyphBuffer(desk, fonts.chessFont);
  const std::optional<ChosenFile> chosen = PickFile(desk, homeDir, format.extension, "Select chess font");
  if (!chosen) return FontLoad::NotChosen;
  return LoadDotFontFile(desk, fonts, printerType, format, chosen->path, chosen->size);
}
