#pragma once
// Choice lines: the rows of a dialog's item or value list, one of which is selected. Every
// line is written in full, padded to its list's width, so a redraw leaves no remnants.
#include <string_view>

#include "ui/console.h"

enum class ChoiceLook {
  Normal,           // window colours
  SelectedCommand,  // a selected command item: highlight colours
  SelectedValue,    // a selected value (or a value being edited): field colours
};

// Writes text padded with blanks to width at (x, y) of the current window in the look's colours.
void DrawChoiceLine(Console& console, int x, int y, std::string_view text, int width, ChoiceLook look);

// The marker column before an on/off item.
constexpr char OnOffMarker(bool on) { return on ? glyph::Marker : ' '; }
