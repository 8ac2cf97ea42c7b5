/*
 * Runs the layout menu by keyboard and changes the program's parameters directly. LayoutDialog
 * draws the items and reads keys; Enter goes to RunItem, which flips a flag or opens a sub-dialog.
 * The sub-dialogs edit local copies and store them on Enter; Esc drops them, and where the item
 * was just being switched on, switches it off again. All the loops are steered by console.lastKey,
 * so a sub-dialog has to replace its closing key before control returns to the item loop.
 */
#include "settings/layout_dialog.h"

#include <array>
#include <string>
#include <string_view>

#include "program.h"
#include "settings/layout_ranges.h"
#include "ui/choice_line.h"
#include "ui/input_field.h"
#include "ui/menu_items.h"

namespace {

constexpr int kItemCount = 8;
constexpr int kItemColumn = 4;
constexpr int kItemWidth = 17;  // the marker and 16 characters of text
constexpr std::array<std::string_view, kItemCount> kItemTexts{
    "Page dimensions ", "Headline        ", "Footline        ", "Page number     ",
    "Diagram number  ", "Double columns  ", "Double-sided    ", "Moves bold      ",
};
namespace item {
// These values index kItemTexts and also give the screen row (index + 1), so both lists must keep
// the same order.
constexpr int PageDimensions = 0, Headline = 1, Footline = 2, PageNumber = 3, DiagramNumber = 4, DoubleColumns = 5,
              DoubleSided = 6, MovesBold = 7;
}

constexpr int kWindowY = 2, kWindowWidth = 23;
constexpr std::string_view kTitle = "Design your layout";
// The sub-dialogs stand four columns right of the dialog's frame.
constexpr int kSubDialogIndent = 4;

// Numbers shown in a popup are padded to this width, so that a shorter number wipes a longer one.
constexpr int kNumberWidth = 4;


// Padded to six characters, so that a shorter name wipes a longer one when the alignment changes.
constexpr std::array<std::string_view, 3> kAlignmentNames{"left  ", "center", "right "};

// The alignment as the dialog shows and changes it: a value it cannot set (from a damaged
// parameter file) is read as left, so that no name is looked up out of range.
std::uint8_t ValidAlignment(std::uint8_t alignment) { return alignment <= AlignRight ? alignment : std::uint8_t{AlignLeft}; }
// Steps forward and wraps from right (2) to left (0).
std::uint8_t NextAlignment(std::uint8_t a) { return static_cast<std::uint8_t>((a + 1) % 3); }
// Adding 2 modulo 3 is one step back without going negative: left (0) becomes right (2).
std::uint8_t PreviousAlignment(std::uint8_t a) { return static_cast<std::uint8_t>((a + 2) % 3); }
std::string_view AlignmentName(std::uint8_t a) { return kAlignmentNames[ValidAlignment(a)]; }

// The selected value in field colours, the others in window colours.
ChoiceLook ValueLook(bool selected) { return selected ? ChoiceLook::SelectedValue : ChoiceLook::Normal; }

// A number and one blank in the look's colours, then blanks in window colours up to the
// common width.
void DrawNumber(Console& console, int x, int y, int value, bool selected) {
  // 58 gives three characters and one more blank below; a three-digit number with its blank
  // already fills the width. When 100 drops to 99, the extra blank wipes the last cell.
  const std::string text = std::to_string(value) + ' ';
  DrawChoiceLine(console, x, y, text, 0, ValueLook(selected));
  if (static_cast<int>(text.size()) < kNumberWidth)
    DrawChoiceLine(console, x + static_cast<int>(text.size()), y, "", kNumberWidth - static_cast<int>(text.size()),
                   ChoiceLook::Normal);
}

// Tells whether an item counts as switched on. Page dimensions have no off state and fall to the
// default, and a headline or footline is on exactly when it has text.
bool MarkerShown(const Parameters& p, int index) {
  switch (index) {
    case item::Headline: return !p.headline.empty();
    case item::Footline: return !p.footline.empty();
    case item::PageNumber: return p.pageNumberPosition != NoPageNumbers;
    case item::DiagramNumber: return p.diagramNumbers;
    case item::DoubleColumns: return p.doubleColumns;
    case item::DoubleSided: return p.doubleSided;
    case item::MovesBold: return p.movesBold;
    default: return false;
  }
}

void DrawItem(Console& console, const Parameters& p, int index, bool selected) {
  const std::string line = OnOffMarker(MarkerShown(p, index)) + std::string(kItemTexts[static_cast<std::size_t>(index)]);
  DrawChoiceLine(console, kItemColumn, index + 1, line, kItemWidth, selected ? ChoiceLook::SelectedCommand : ChoiceLook::Normal);
}

// Ends a sub-dialog: the Enter or Esc that closed it must not act on the item list.
void CloseSubDialog(Console& console) {
  console.lastKey = keys::KeyDialogDone;
  console.CloseWindow();
}

// Labels, ranges and values are parallel arrays indexed by row, so a new setting needs an entry in
// each, besides the row counts in the loops and the store at the end.
void PageDimensions(Console& console, Parameters& p, int column) {
  console.OpenWindow(column + kSubDialogIndent, 4, 30, 4, "Enter page dimensions", "");
  constexpr std::array<std::string_view, 4> labels{"Lines per page       :", "Top margin   (lines) :", "Left margin  (1/10in):",
                                                   "Right margin (1/10in):"};
  constexpr std::array<Range, 4> ranges{kLinesPerPage, kTopMargin, kLeftMargin, kRightMargin};
  // A working copy: the parameters change only if Enter ends the loop.
  std::array<std::uint8_t, 4> values{p.linesPerPage, p.topMargin, p.leftMargin, p.rightMargin};
  console.UseWindowColors();
  for (int row = 0; row < 4; ++row) console.screen().WriteAt(3, row + 1, labels[static_cast<std::size_t>(row)]);
  for (int row = 0; row < 4; ++row) DrawNumber(console, 26, row + 1, values[static_cast<std::size_t>(row)], false);

  int row = 0;
  do {
    DrawNumber(console, 26, row + 1, values[static_cast<std::size_t>(row)], true);
    console.ReadKeyCode(0);
    // The row loses its highlight before the key is handled, because the key may move the
    // selection. The top of the loop then draws the new row or the new value.
    DrawNumber(console, 26, row + 1, values[static_cast<std::size_t>(row)], false);
    std::uint8_t& value = values[static_cast<std::size_t>(row)];
    const Range range = ranges[static_cast<std::size_t>(row)];
    switch (console.lastKey) {
      case keys::End: row = 3; break;
      case keys::Space:
      case keys::Down: row = (row + 1) % 4; break;
      // Adding 3 modulo 4 moves up one row and wraps from the first (0) to the last (3).
      case keys::Up: row = (row + 3) % 4; break;
      case keys::Left:
        // The limit is tested before the step. A stored value above the maximum can still be
        // lowered key by key, while Right leaves it as it is.
        if (value > range.minimum) --value;
        break;
      case keys::Right:
        if (value < range.maximum) ++value;
        break;
      default: break;
    }
  } while (console.lastKey != keys::Enter && console.lastKey != keys::Esc);

  if (console.lastKey == keys::Enter) {
    p.linesPerPage = values[0];
    p.topMargin = values[1];
    p.leftMargin = values[2];
    p.rightMargin = values[3];
  }
  CloseSubDialog(console);
}

// Serves both lines; the flag selects the window, the source and the target. Control alternates
// between the text field and the alignment until Enter or Esc is pressed in either one.
void HeadOrFootLine(Console& console, Parameters& p, bool headline) {
  Screen& screen = console.screen();
  if (headline)
    console.OpenWindow(10, 5, 68, 3, "Enter text for headline", "");
  else
    console.OpenWindow(10, 6, 68, 3, "Enter text for footline", "");
  std::string text = headline ? p.headline : p.footline;
  std::uint8_t alignment = ValidAlignment(headline ? p.headlineAlign : p.footlineAlign);
  console.UseWindowColors();
  screen.WriteAt(3, 3, "Alignment:");
  screen.WriteAt(14, 3, AlignmentName(alignment));

  // While the text is empty, a key such as Tab only starts the text field again, since there is
  // nothing to align.
  do {
    EditField(console, text, 3, 1, kParameterTextSize);
    // Tab, Shift+Tab and keys without a character move to the alignment, once there is a text.
    if (!text.empty() && console.lastKey != keys::Enter && console.lastKey != keys::Esc) {
      // Space and the arrows change the alignment here. Any other key leaves this loop: Enter and
      // Esc then end the dialog too, and the rest lead back to the text.
      while (true) {
        console.UseFieldColors();
        screen.WriteAt(14, 3, AlignmentName(alignment));
        console.ReadKeyCode(0);
        if (console.lastKey == keys::Space || console.lastKey == keys::Right)
          alignment = NextAlignment(alignment);
        else if (console.lastKey == keys::Left)
          alignment = PreviousAlignment(alignment);
        else
          break;
      }
      console.UseWindowColors();
      screen.WriteAt(14, 3, AlignmentName(alignment));
    }
  } while (console.lastKey != keys::Enter && console.lastKey != keys::Esc);

  // An empty text is stored as well, and that is how the line is switched off: MarkerShown then
  // finds no text.
  if (console.lastKey == keys::Enter) {
    (headline ? p.headline : p.footline) = text;
    (headline ? p.headlineAlign : p.footlineAlign) = alignment;
  }
  CloseSubDialog(console);
}

// Switching page numbers off keeps their position in savedPosition for switching them on again.
void PageNumber(Console& console, Parameters& p, std::uint8_t& savedPosition, int column) {
  // With numbers on, this call only switches them off and opens no window. With the number at the
  // top (1), 1 is saved and 2 stored; the next call puts 1 back and opens the dialog.
  if (p.pageNumberPosition != NoPageNumbers) {
    savedPosition = p.pageNumberPosition;
    p.pageNumberPosition = NoPageNumbers;
    return;
  }
  // Numbers are on from here while the dialog is open; Esc takes this back at the end.
  p.pageNumberPosition = savedPosition;
  console.OpenWindow(column + kSubDialogIndent, 7, 22, 3, "page number", "");
  console.UseWindowColors();
  Screen& screen = console.screen();
  screen.WriteAt(3, 1, "Alignment :");
  screen.WriteAt(3, 2, "Position  :");
  screen.WriteAt(3, 3, "First page:");
  std::uint8_t alignment = ValidAlignment(p.pageNumberAlign);
  std::uint8_t position = p.pageNumberPosition;
  std::uint8_t firstPage = p.firstPageNumber;

  // Captures by reference, so each call shows the current values of the three locals rather than
  // those at the start.
  auto draw = [&](int row, bool selected) {
    switch (row) {
      case 0: DrawChoiceLine(console, 15, 1, AlignmentName(alignment), 0, ValueLook(selected)); break;
      case 1: DrawChoiceLine(console, 15, 2, position == PageNumberTop ? "top   " : "bottom", 0, ValueLook(selected)); break;
      default: DrawNumber(console, 15, 3, firstPage, selected); break;
    }
  };
  for (int row = 0; row < 3; ++row) draw(row, false);

  int row = 0;
  do {
    draw(row, true);
    console.ReadKeyCode(0);
    draw(row, false);
    const KeyCode key = console.lastKey;
    // Up and Down move between rows here and Left and Right change the value, so Space moves on
    // instead of changing the alignment as it does in the headline dialog.
    if (key == keys::Down || key == keys::Tab || key == keys::Space) {
      row = (row + 1) % 3;
    } else if (key == keys::Up || key == keys::ShiftTab) {
      row = (row + 2) % 3;
    } else if (key == keys::Right || key == keys::Left) {
      const bool right = key == keys::Right;
      if (row == 0) alignment = right ? NextAlignment(alignment) : PreviousAlignment(alignment);
      // There are just two positions, so either arrow switches to the other one.
      if (row == 1) position = position == PageNumberTop ? PageNumberBottom : PageNumberTop;
      if (row == 2 && right && firstPage < kFirstPageNumber.maximum) ++firstPage;
      if (row == 2 && !right && firstPage > kFirstPageNumber.minimum) --firstPage;
    } else if (key == keys::Home && row == 2) {
      // Home and End jump to the limits only on the page number row; on the other rows they do
      // nothing.
      firstPage = kFirstPageNumber.minimum;
    } else if (key == keys::End && row == 2) {
      firstPage = kFirstPageNumber.maximum;
    }
  } while (console.lastKey != keys::Enter && console.lastKey != keys::Esc);

  if (console.lastKey == keys::Enter) {
    p.pageNumberAlign = alignment;
    p.pageNumberPosition = position;
    p.firstPageNumber = firstPage;
  } else {
    // Esc cancels the switching on. The saved position is untouched, so the next attempt offers it
    // again.
    p.pageNumberPosition = NoPageNumbers;
  }
  CloseSubDialog(console);
}

// The flag is flipped first, and switching off ends there. After switching on, the alignment must
// be confirmed with Enter, otherwise the flag goes back to off.
void DiagramNumber(Console& console, Parameters& p, int column) {
  p.diagramNumbers = !p.diagramNumbers;
  if (!p.diagramNumbers) return;
  console.OpenWindow(column + kSubDialogIndent, 8, 21, 1, "", "");
  console.UseWindowColors();
  console.screen().WriteAt(3, 1, "Alignment: ");
  // A damaged alignment starts as left, and confirming with Enter stores the corrected value.
  std::uint8_t alignment = ValidAlignment(p.diagramNumberAlign);
  do {
    DrawChoiceLine(console, 14, 1, AlignmentName(alignment), 0, ChoiceLook::SelectedValue);
    console.ReadKeyCode(0);
    if (console.lastKey == keys::Space || console.lastKey == keys::Right) alignment = NextAlignment(alignment);
    if (console.lastKey == keys::Left) alignment = PreviousAlignment(alignment);
  } while (console.lastKey != keys::Enter && console.lastKey != keys::Esc);

  if (console.lastKey == keys::Enter)
    p.diagramNumberAlign = alignment;
  else
    p.diagramNumbers = false;
  CloseSubDialog(console);
}

// Follows the same pattern as DiagramNumber: off at once, on only after the distance is confirmed.
// Esc leaves the stored distance as it was.
void DoubleColumns(Console& console, Parameters& p, int column) {
  p.doubleColumns = !p.doubleColumns;
  if (!p.doubleColumns) return;
  console.OpenWindow(column + kSubDialogIndent, 9, 28, 1, "", "");
  console.UseWindowColors();
  console.screen().WriteAt(3, 1, "Distance of columns: ");
  std::uint8_t distance = p.columnDistance;
  do {
    std::string shown = std::to_string(distance);
    if (shown.size() < 2) shown.insert(0, 1, ' ');  // right-aligned in two places
    DrawChoiceLine(console, 24, 1, shown, 0, ChoiceLook::SelectedValue);
    console.ReadKeyCode(0);
    const KeyCode key = console.lastKey;
    // With a single value there are no rows to move between, so Up and Down change the number too.
    // At a limit the key has no effect; the number does not wrap.
    if ((key == keys::Space || key == keys::Up || key == keys::Right) && distance < kColumnDistance.maximum) ++distance;
    if ((key == keys::Left || key == keys::Down) && distance > kColumnDistance.minimum) --distance;
  } while (console.lastKey != keys::Enter && console.lastKey != keys::Esc);

  if (console.lastKey == keys::Enter)
    p.columnDistance = distance;
  else
    p.doubleColumns = false;
  CloseSubDialog(console);
}

// Double-sided and moves bold are flipped without a window, so lastKey stays Enter after them,
// which does not end the item loop either.
void RunItem(Program& program, int index, int column) {
  Console& console = program.console;
  Parameters& p = program.parameters;
  switch (index) {
    case item::PageDimensions: PageDimensions(console, p, column); break;
    case item::Headline: HeadOrFootLine(console, p, true); break;
    case item::Footline: HeadOrFootLine(console, p, false); break;
    // The saved position belongs to the program, so it outlasts this dialog and is still there
    // when the layout is opened again.
    case item::PageNumber: PageNumber(console, p, program.savedPageNumberPosition, column); break;
    case item::DiagramNumber: DiagramNumber(console, p, column); break;
    case item::DoubleColumns: DoubleColumns(console, p, column); break;
    case item::DoubleSided: p.doubleSided = !p.doubleSided; break;
    case item::MovesBold: p.movesBold = !p.movesBold; break;
    default: break;
  }
}

}  // namespace

void LayoutDialog(Program& program) {
  Console& console = program.console;
  const int column = program.menuColumns[menu_item::Layout];
  console.OpenWindow(column, kWindowY, kWindowWidth, kItemCount, kTitle, "");
  // A reference, not a copy: markers drawn after RunItem show the changed settings.
  const Parameters& p = program.parameters;
  for (int index = 0; index < kItemCount; ++index) DrawItem(console, p, index, false);

  int selected = 0;
  do {
    DrawItem(console, p, selected, true);
    console.ReadKeyCode(0);
    DrawItem(console, p, selected, false);
    switch (console.lastKey) {
      case keys::Home: selected = 0; break;
      case keys::End: selected = kItemCount - 1; break;
      case keys::Space:
      case keys::Down: selected = (selected + 1) % kItemCount; break;
      // Adding the count less one steps back without a negative remainder: from 0 to (0 + 7) % 8 =
      // 7.
      case keys::Up: selected = (selected + kItemCount - 1) % kItemCount; break;
      // Left and Right are turned into function keys, which end the loop through the test below
      // just as if F2 or F4 had been pressed.
      case keys::Right: console.lastKey = keys::F4; break;
      case keys::Left: console.lastKey = keys::F2; break;
      case keys::Enter:
        // The item was drawn unselected just after the key was read; this keeps it highlighted
        // while its sub-dialog is open.
        DrawItem(console, p, selected, true);
        RunItem(program, selected, column);
        break;
      default: break;
    }
  } while (console.lastKey != keys::Esc && !keys::IsFunctionKey1To5(console.lastKey));
  console.CloseWindow();
}
