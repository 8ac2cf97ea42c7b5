// Kept apart from the loading window so that the window can be used without the file picker.
#include "drivers/dot_font_loading.h"
#include "program.h"
#include "ui/file_picker.h"

void LoadDotFont(Program& program, std::string_view extension, void (*loadChosen)(Program&)) {
  EnsureGlyphBuffer(program);
  PickFile(program, extension, "Select chess font");
  if (program.lastKey() != keys::FileChosen) return;
  loadChosen(program);
}
