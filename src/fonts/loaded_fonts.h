#pragma once
// The fonts loaded for printing: the chess font of the dot-matrix printers (or the chessmen
// of the page printers), the page printers' decoded glyphs, and where each came from.
#include <cstdint>
#include <string>

#include "fonts/chess_font.h"
#include "fonts/glyph_store.h"

struct LoadedFonts {
  ChessFont chessFont;
  std::string chessFontPath;
  std::string symbolFontPath;
  // The diagram's size in text lines and columns for chessFont (SetDiagramSize).
  std::uint16_t diagramLines = 0;
  std::uint16_t diagramColumns = 0;
  FontStore glyphs;  // the page printers' symbol and chessmen fonts
  bool fontMemoryReady = true;  // cleared when the glyph store could not be had
};

// What became of loading a font file.
enum class FontLoad {
  Loaded,
  Refused,    // unreadable or not a valid font: the loading window or the error dialog said so
  NotChosen,  // missing, and the user left the picker offered in its place
};

// diagramLines and diagramColumns for the loaded chess font.
inline void SetDiagramSize(LoadedFonts& fonts) {
  fonts.diagramLines = static_cast<std::uint16_t>(DiagramLinesFor(fonts.chessFont));
  fonts.diagramColumns = static_cast<std::uint16_t>(DiagramColumnsFor(fonts.chessFont));
}
