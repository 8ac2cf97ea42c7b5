/*
 * Draws one row of a choice list by setting the console's colours for its look, which stay set
 * afterwards, and writing the text; text longer than width is passed on uncut.
 */
#include "ui/choice_line.h"

#include <string>

void DrawChoiceLine(Console& console, int x, int y, std::string_view text, int width, ChoiceLook look) {
  switch (look) {
    case ChoiceLook::Normal: console.UseWindowColors(); break;
    case ChoiceLook::SelectedCommand: console.UseHighlightColors(); break;
    case ChoiceLook::SelectedValue: console.UseFieldColors(); break;
  }
  std::string line(text);
  if (static_cast<int>(line.size()) < width) line.resize(static_cast<std::size_t>(width), ' ');
  console.screen().WriteAt(x, y, line);
}
