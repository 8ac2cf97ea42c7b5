/*
 * Turns a path into decoded glyphs in one of two font slots that share a single byte store.
 * LoadPackedFont makes sure the store exists, empties the slot, finds a file that opens, and only
 * then shows the loading window and decodes. The fill position and symbolFontEnd tie the slots
 * together: the symbol font is written from 0, the chessmen font from where the symbol font
 * stopped. Clearing must therefore come before decoding, and the symbol font before the chessmen
 * font.
 */
#include "fonts/packed_font.h"

#include <cstdio>
#include <filesystem>
#include <memory>
#include <new>
#include <optional>
#include <utility>
#include <string>
#include <system_error>

#include "fonts/glyph_store.h"
#include "fonts/pk_decoder.h"
#include "fonts/symbol_font.h"
#include "platform/cp437.h"
#include "platform/file_service.h"
#include "records/parameters.h"
#include "records/printer_family.h"
#include "ui/desk.h"
#include "ui/error_dialog.h"
#include "ui/file_picker.h"

namespace {

// The loading window and what the pickers after a missing file ask for.
constexpr int kLoadingX = 5, kLoadingY = 18, kLoadingWidth = 70, kLoadingHeight = 3;
constexpr const char* kLoadingTitle = "Loading ";
constexpr const char* kLoadingText = "Do not disturb ...";
constexpr int kLoadingTextColumn = 5, kLoadingTextRow = 2;
constexpr int kNormalCursor = 3;

struct FilePicker {
  const char* extension;
  const char* footer;
};
constexpr FilePicker kSymbolFontPicker{"DPK", "Select ChessBase-symbolfont"};
constexpr FilePicker kChessFontPicker{"DFG", "Select chessmen-font"};

// Only a regular file can be a font: a directory, a FIFO or a device counts as missing.
OpenedFile OpenForReading(const std::string& path, std::int64_t& size) {
  // size is written only on success, so the caller may use it only with a non-null file.
  std::string problem;
  OpenedFile file = HostFileService().Open(path, FileKind::Regular, problem);
  const std::optional<std::uint64_t> length = RegularFileSize(file.get());
  if (!file || !length) return nullptr;
  size = static_cast<std::int64_t>(*length);
  return file;
}

bool AllocateGlyphStore(FontStore& fonts) {
  try {
    fonts.glyphStore.assign(static_cast<std::size_t>(kGlyphStoreSize), 0);
    return true;
  } catch (const std::bad_alloc&) {
    return false;
  }
}

}  // namespace

// Rewinds the write position without erasing bytes. If the symbol font ended at 12000, every
// chessmen load starts again at 12000, so reloading does not use up the store.
void ClearFontSlot(FontStore& fonts, int slot) {
  fonts.glyphStoreFill = slot == kSymbolFontSlot ? 0 : fonts.symbolFontEnd;
  ResetGlyphs(fonts.Slot(slot));
}

// The decoder advances glyphStoreFill by reference, so after the call it is the first free byte
// behind this font.
PkOutcome DecodeIntoSlot(FontStore& fonts, int slot, PkByteSource& source) {
  const PkOutcome outcome = DecodePackedFont(source, fonts.Slot(slot), fonts.glyphStore, fonts.glyphStoreFill);
  // The symbol font's glyphs stay present after a broken file too, so the chessmen font is
  // placed behind them rather than over them.
  if (slot == kSymbolFontSlot && outcome != PkOutcome::StoreFull) fonts.symbolFontEnd = fonts.glyphStoreFill;
  return outcome;
}

PackedFontLoad LoadPackedFont(Desk& desk, LoadedFonts& loaded, const std::string& homeDir, int slot, std::string path) {
  FontStore& fonts = loaded.glyphs;
  if (!fonts.allocated() && !AllocateGlyphStore(fonts)) {
    loaded.fontMemoryReady = false;
    ShowError(desk, error_code::OutOfMemory);  // ends the program
  }
  ClearFontSlot(fonts, slot);

  std::int64_t size = 0;
  OpenedFile file;
  // Each pass tries the current path. A picked file replaces it and goes through the same check,
  // so a second missing file is reported too.
  while (!(file = OpenForReading(path, size))) {
    ShowError(desk, slot == kSymbolFontSlot ? error_code::SymbolFontMissing : error_code::FileMissing, {.fileName = path});
    const FilePicker& picker = slot == kSymbolFontSlot ? kSymbolFontPicker : kChessFontPicker;
    std::optional<ChosenFile> chosen = PickFile(desk, homeDir, picker.extension, picker.footer);
    // No window has been opened yet, so there is none to close here.
    if (!chosen) return {FontLoad::NotChosen, path};
    path = std::move(chosen->path);
  }

  Console& console = desk.console;
  console.OpenWindow(kLoadingX, kLoadingY, kLoadingWidth, kLoadingHeight, kLoadingTitle + Utf8ToCp437(path), "");
  console.UseWindowColors();
  desk.screen.WriteAt(kLoadingTextColumn, kLoadingTextRow, kLoadingText);
  console.SetCursorShape(kNormalCursor);
  console.Pulse();

  // The source keeps only the raw file pointer, so file must stay open until decoding is done.
  PkFileSource source(file.get(), size);
  const PkOutcome outcome = DecodeIntoSlot(fonts, slot, source);
  file.reset();

  switch (outcome) {
    case PkOutcome::Loaded:
      console.CloseWindow();
      return {FontLoad::Loaded, path};
    case PkOutcome::InvalidFont:
      ShowError(desk, error_code::InvalidFont, {.fileName = path});
      console.CloseWindow();
      break;
    case PkOutcome::StoreFull:
      loaded.fontMemoryReady = false;
      ShowError(desk, error_code::OutOfMemory);  // ends the program
      break;
  }
  return {FontLoad::Refused, path};
}

// The path is recorded for every printer type, but the font is read only for families that take
// one.
void LoadSymbolFontAtStart(Desk& desk, LoadedFonts& fonts, const HostPaths& paths, std::int8_t printerType) {
  fonts.symbolFontPath = SymbolFontPath(paths);
  if (FamilyOf(printerType).takesSymbolFont) LoadPackedFont(desk, fonts, paths.homeDir, kSymbolFontSlot, fonts.symbolFontPath);
}
