// Kept apart from the geometry, which is used without the file picker and the font reader.
#include "fonts/laser_font.h"
#include "fonts/packed_font.h"
#include "program.h"
#include "ui/file_picker.h"

void LoadLaserChessFont(Program& program) {
  PickFile(program, "DFG", "Select chess font");
  if (!program.fileChosen) return;
  LoadChosenLaserChessFont(program);
}

void LoadChosenLaserChessFont(Program& program) {
  LoadPackedFont(program, kChessFontSlot);
  ApplyLaserFontGeometry(program.glyphs.chessFont, program.chessFont);
  program.chessFontPath = program.fileName;
}
