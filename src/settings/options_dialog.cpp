/*
 * Shows the item list in a window and acts on the selected item until Esc or a function key ends
 * the loop. Console's lastKey is the channel between all the parts: the loops test it, the
 * sub-dialogs read from it whether Enter or Esc closed them, and CloseSubDialog then overwrites it
 * so that the outer loop goes on. The sub-dialogs change the program's parameters directly. The
 * fonts are brought in line with the printer model once, after the loop.
 */
#include "settings/options_dialog.h"

#include <algorithm>
#include <string>

#include "fonts/packed_font.h"
#include "platform/cp437.h"
#include "program.h"
#include "records/printer_family.h"
#include "settings/chess_font_at_hand.h"
#include "settings/chessmen_letters.h"
#include "settings/settings_startup.h"
#include "ui/choice_line.h"
#include "ui/input_field.h"
#include "ui/menu_items.h"

namespace {

constexpr int kItemCount = 6;
constexpr int kItemColumn = 3;
constexpr int kItemWidth = 17;  // the marker (or a blank) and 16 characters of text
// The order must match the item constants below, which index this table. Each text is padded to 16
// characters so that a redrawn line covers its full width.
constexpr std::array<std::string_view, kItemCount> kItemTexts{
    "Include source  ", "Diagram         ", "Printer         ", "Printer port    ", "Both columns    ", "Save parameters ",
};
namespace item {
constexpr int IncludeSource = 0, Diagram = 1, Printer = 2, PrinterPort = 3, BothColumns = 4, SaveParameters = 5;
}

constexpr int kWindowY = 2, kWindowWidth = 21;
constexpr std::string_view kTitle = "Options";
// The sub-dialogs stand four columns right of the dialog's frame.
constexpr int kSubDialogIndent = 4;

constexpr std::string_view kUserLetterLabel = "KQNBRP   :";

// The prompt has 24 characters and starts at column 2, so it ends at column 25 and the digit
// follows directly.
constexpr int kPortDigitColumn = 26;
constexpr std::uint8_t kLastPort = 2;  // LPT3

// The printers that place the diagrams after the text anyway: the option means nothing there.
bool BothColumnsClosed(const Parameters& p) { return FamilyOf(p.printerType).placesDiagramsOnPage; }

// The two switches show their state in the marker, so redrawing the line is what makes a change
// visible. Rows within the window count from 1, hence index + 1.
void DrawItem(Console& console, const Parameters& p, int index, bool selected) {
  char marker = ' ';
  if (index == item::IncludeSource) marker = OnOffMarker(p.includeSource);
  if (index == item::BothColumns) marker = OnOffMarker(p.bothColumns);
  const std::string line = marker + std::string(kItemTexts[static_cast<std::size_t>(index)]);
  if (index == item::BothColumns && BothColumnsClosed(p)) {
    console.UseColors(screen_attr::GreyText, selected ? console.colors.highlightBackground : console.colors.windowBackground);
    console.screen().WriteAt(kItemColumn, index + 1, line);
    return;
  }
  DrawChoiceLine(console, kItemColumn, index + 1, line, kItemWidth, selected ? ChoiceLook::SelectedCommand : ChoiceLook::Normal);
}

// Ends a sub-dialog: the Enter or Esc that closed it must not act on the item list.
void CloseSubDialog(Console& console) {
  // Callers must test lastKey for Enter before they come here, since the key is lost from this
  // point.
  console.lastKey = keys::KeyDialogDone;
  console.CloseWindow();
}

// The keys of a popup list of values: Right, Down or Space the next line, Left or Up the
// previous one (both wrapping), Home the first, End the last; until Enter or Esc.
int ChooseLine(Console& console, int selection, int count, auto&& drawLine) {
  // Draws the whole list unselected first; after that the loop needs to redraw just the line it
  // leaves and the line it enters.
  for (int line = 0; line < count; ++line) drawLine(line, false);
  do {
    drawLine(selection, true);
    console.ReadKeyCode(0);
    drawLine(selection, false);
    switch (console.lastKey) {
      case keys::Right:
      case keys::Down:
      case keys::Space: selection = (selection + 1) % count; break;
      case keys::Left:
      case keys::Up: selection = (selection + count - 1) % count; break;
      case keys::Home: selection = 0; break;
      case keys::End: selection = count - 1; break;
      default: break;
    }
  } while (console.lastKey != keys::Enter && console.lastKey != keys::Esc);
  // The line comes back after Esc as well, so the caller has to look at lastKey before taking it
  // over.
  return selection;
}

void UserDefinedLetters(Console& console, Parameters& p) {
  console.OpenWindow(44, 10, 27, 3, "Select chessmen symbols", "");
  console.UseWindowColors();
  console.screen().WriteAt(5, 2, kUserLetterLabel);
  std::string typed;
  // Turns the stored order into the order the user types: the German "BSLTDK" is offered as
  // "KDSLTB".
  for (int place : kUserLetterOrder) typed += p.chessmenLetters[static_cast<std::size_t>(place)];
  // This is a setting of the console and not of the field, so it is switched off again right after
  // the input.
  console.upperCaseInput = true;
  EditField(console, typed, 18, 2, static_cast<int>(kUserLetterOrder.size()));
  console.upperCaseInput = false;
  if (console.lastKey != keys::Esc) {
    // Typing "KQ" over a stored "BSLTDK" writes places 5 and 4 and gives "BSLTQK".
    p.chessmenSet = kUserDefinedSet;
    // A place the user left empty keeps its letter, so that no chessman is left without one.
    for (std::size_t i = 0; i < kUserLetterOrder.size() && i < typed.size(); ++i)
      p.chessmenLetters[static_cast<std::size_t>(kUserLetterOrder[i])] = typed[i];
  }
  console.CloseWindow();
}

void ChessmenLetters(Console& console, Parameters& p, int column) {
  DrawItem(console, p, item::Diagram, true);
  console.OpenWindow(column + kSubDialogIndent, 5, 20, 3, "", "");
  const int count = static_cast<int>(kLetterSets.size());
  const int chosen = ChooseLine(console, std::min<int>(p.chessmenSet, count - 1), count, [&](int line, bool selected) {
    DrawChoiceLine(console, 2, line + 1, kLetterSets[static_cast<std::size_t>(line)].line, 0,
                   selected ? ChoiceLook::SelectedValue : ChoiceLook::Normal);
  });
  if (console.lastKey == keys::Enter) {
    // The user-defined entry has no letters of its own, so it must not reach the copy below, which
    // reads six characters.
    if (chosen == kUserDefinedSet) {
      UserDefinedLetters(console, p);
    } else {
      p.chessmenSet = static_cast<std::uint8_t>(chosen);
      // Each preset needs exactly as many letters as chessmenLetters has places, in the same order
      // from pawn to king.
      std::copy_n(kLetterSets[static_cast<std::size_t>(chosen)].letters.begin(), p.chessmenLetters.size(), p.chessmenLetters.begin());
    }
  }
  CloseSubDialog(console);
}

void PrinterModel(Console& console, Parameters& p, int column) {
  DrawItem(console, p, item::Printer, true);
  const int count = static_cast<int>(kPrinterModelLines.size());
  console.OpenWindow(column + kSubDialogIndent, 6, 24, count, "", "");
  // A model number outside the list starts on the nearest end: a negative one on the first line,
  // one above 7 on the last.
  const int chosen = ChooseLine(console, std::clamp<int>(p.printerType, 0, count - 1), count, [&](int line, bool selected) {
    DrawChoiceLine(console, 2, line + 1, kPrinterModelLines[static_cast<std::size_t>(line)], 0,
                   selected ? ChoiceLook::SelectedValue : ChoiceLook::Normal);
  });
  // Just the number changes here. The fonts follow when the Options dialog is left, so trying
  // several models in a row loads nothing in between.
  if (console.lastKey == keys::Enter) p.printerType = static_cast<std::int8_t>(chosen);
  CloseSubDialog(console);
  DrawItem(console, p, item::BothColumns, false);  // its greying follows the new model
}

void PrinterPort(Console& console, Parameters& p, int column) {
  DrawItem(console, p, item::PrinterPort, true);
  console.OpenWindow(column + kSubDialogIndent, 7, 27, 1, "", "");
  console.UseWindowColors();
  console.screen().WriteAt(2, 1, "Select Printer port: LPT");
  // Works on a copy, so Esc leaves the port as it was. A stored value above 2 starts at LPT3.
  std::uint8_t port = std::min(p.printerPort, kLastPort);
  do {
    DrawChoiceLine(console, kPortDigitColumn, 1, std::string(1, static_cast<char>('1' + port)), 0, ChoiceLook::SelectedValue);
    console.ReadKeyCode(0);
    const KeyCode key = console.lastKey;
    const std::uint8_t typed = keys::CharOf(key);
    // The digits 1 to 3 select a port directly, stored as 0 to 2. The arrow keys below stop at the
    // first and last port instead of wrapping as ChooseLine does.
    if (typed >= '1' && typed <= '3')
      port = static_cast<std::uint8_t>(typed - '1');
    else if ((key == keys::Up || key == keys::Right || key == keys::Tab || key == keys::Space) && port < kLastPort)
      ++port;
    else if ((key == keys::Down || key == keys::Left || key == keys::ShiftTab) && port > 0)
      --port;
  } while (console.lastKey != keys::Enter && console.lastKey != keys::Esc);
  if (console.lastKey == keys::Enter) p.printerPort = port;
  CloseSubDialog(console);
}

// After "Save parameters": where the record went, on the bottom row of the screen until the
// next key.
void ShowSavedNote(Console& console, const std::string& parameterFilePath) {
  constexpr std::size_t kRoom = Screen::kColumns - 1;
  // Converted before it is measured, because CP437 has one byte per character and the size then
  // equals the screen columns used.
  std::string text = " Parameters saved to " + Utf8ToCp437(parameterFilePath);
  // A deep path keeps its end, where the file's name is.
  if (text.size() > kRoom) text = " Parameters saved to ..." + text.substr(text.size() - (kRoom - 24));
  // A shortened text fills the room exactly: its opening words with the dots take 24 characters
  // and the end of the path the remaining kRoom - 24.
  console.ShowNote(text);
}

void RunItem(Program& program, int index, int column) {
  Console& console = program.console;
  Parameters& p = program.parameters;
  switch (index) {
    // The switch is not redrawn here; the dialog's loop draws the selected line again on its next
    // pass, with the new marker.
    case item::IncludeSource: p.includeSource = !p.includeSource; break;
    case item::Diagram: ChessmenLetters(console, p, column); break;
    case item::Printer: PrinterModel(console, p, column); break;
    case item::PrinterPort: PrinterPort(console, p, column); break;
    case item::BothColumns: p.bothColumns = !p.bothColumns; break;
    case item::SaveParameters:
      if (SaveParameters(program, program)) ShowSavedNote(console, program.parameterFilePath);
      break;
    default: break;
  }
}

// The item after (step +1) or before (step -1) the selected one, wrapping, past a closed
// "Both columns".
int Neighbour(const Parameters& p, int selected, int step) {
  // The wrap at both ends is settled first, so selected + step below stays within the list.
  if (step > 0 && selected == kItemCount - 1) return 0;
  if (step < 0 && selected == 0) return kItemCount - 1;
  const int next = selected + step;
  // "Both columns" is item 4, with an item on either side, so one more step cannot leave the list.
  // When it is closed, Down goes from 3 to 5 and Up from 5 to 3.
  return next == item::BothColumns && BothColumnsClosed(p) ? next + step : next;
}

}  // namespace

void OptionsDialog(Program& program) {
  Console& console = program.console;
  // Compared after the loop, so changing the model and changing it back keeps the chess font. The
  // numbers are compared, not the families: going from DeskJet to LaserJet discards the font
  // although both use DFG.
  const std::int8_t typeOnEntry = program.parameters.printerType;
  const int column = program.menuColumns[menu_item::Options];
  console.OpenWindow(column, kWindowY, kWindowWidth, kItemCount, kTitle, "");
  const Parameters& p = program.parameters;
  for (int index = 0; index < kItemCount; ++index) DrawItem(console, p, index, false);

  int selected = 0;
  do {
    DrawItem(console, p, selected, true);
    console.ReadKeyCode(0);
    DrawItem(console, p, selected, false);
    switch (console.lastKey) {
      case keys::Tab:
      case keys::Down: selected = Neighbour(p, selected, +1); break;
      case keys::ShiftTab:
      case keys::Up: selected = Neighbour(p, selected, -1); break;
      // Home and End need no test for the closed item, which is neither first nor last.
      case keys::Home: selected = 0; break;
      case keys::End: selected = kItemCount - 1; break;
      // Storing the function key ends the loop and also leaves it in lastKey as the key the dialog
      // was left with.
      case keys::Right: console.lastKey = keys::F5; break;
      case keys::Left: console.lastKey = keys::F3; break;
      case keys::Enter: RunItem(program, selected, column); break;
      default: break;
    }
  } while (console.lastKey != keys::Esc && !keys::IsFunctionKey1To5(console.lastKey));

  // A chess font of another model cannot serve the new one, however the dialog was left.
  if (program.parameters.printerType != typeOnEntry) program.chessFont.glyphRows = 0;
  // Independent of a model change: any visit loads the symbol font if the current model takes one,
  // none is allocated yet and the font memory is ready.
  if (FamilyOf(program.parameters.printerType).takesSymbolFont && !program.glyphs.allocated() && program.fontMemoryReady) {
    LoadPackedFont(program, program, program.platform.paths.homeDir, kSymbolFontSlot, program.symbolFontPath);
  }
  console.CloseWindow();
  // Returns at once while a chess font is loaded, so it takes effect after the reset of glyphRows
  // above or when there was no font before. It restores lastKey, so the key that ended the dialog
  // survives the loading.
  LoadChessFontAtHand(ChessFontLoadingOf(program));
}
