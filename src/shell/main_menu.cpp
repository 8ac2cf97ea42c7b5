/*
 * Draws the menu bar on the top row and runs the item that a key selects. MenuDispatch only
 * computes: it turns an item and a key into the next item and a replacement key, and the loop runs
 * the item's action when that key is Enter. The actions answer through the console's lastKey. An
 * F-key left there is dispatched at once, so one dialog can lead straight to another, and
 * KeyDialogDone ends the loop.
 */
#include "shell/main_menu.h"

#include <utility>

#include "print/print_dialog.h"
#include "program.h"
#include "records/printer_family.h"
#include "settings/chess_font_at_hand.h"
#include "settings/layout_dialog.h"
#include "settings/options_dialog.h"

namespace {

constexpr int kMenuRow = 1;
constexpr int kFirstMenuColumn = 6;
constexpr int kMenuItemGap = 5;

using MenuColumns = std::array<std::uint8_t, kMenuItemCount>;

void DrawItem(Console& console, const MenuColumns& columns, int item, bool highlighted) {
  const ColorSet& colors = console.colors;
  const std::uint8_t foreground = highlighted ? colors.highlightForeground : 0;
  const std::uint8_t background = highlighted ? colors.highlightBackground : colors.desktopBackground;
  // Background in bits 4 to 6, foreground in bits 0 to 3: background 3 with foreground 15 gives
  // 0x3F. The mask 0x07 keeps bit 7 clear.
  const auto attribute = static_cast<std::uint8_t>(((background & 0x07) << 4) | (foreground & 0x0F));
  int column = columns[static_cast<std::size_t>(item)];
  for (char c : kMenuItems[static_cast<std::size_t>(item)])
    console.screen().At(column++, kMenuRow) = Cell{static_cast<std::uint8_t>(c), attribute};
}

void DrawMenuBar(Console& console, const MenuColumns& columns) {
  const auto attribute = static_cast<std::uint8_t>((console.colors.desktopBackground & 0x07) << 4);
  // The whole row is blanked before the items are drawn, which also removes the footline that
  // start-up wrote there.
  for (int column = 1; column <= Screen::kColumns; ++column) console.screen().At(column, kMenuRow) = Cell{' ', attribute};
  for (int item = 0; item < kMenuItemCount; ++item) DrawItem(console, columns, item, false);
}

// The book draws its boards itself: the item says so until a key is pressed (an F-key goes on
// to its item).
void TellBookNeedsNoFont(Console& console, int column) {
  console.OpenWindow(column, 2, 46, 2, "Load chess font", "Press any key");
  console.UseWindowColors();
  console.screen().WriteAt(3, 1, "The PDF book draws its boards as vectors:");
  console.screen().WriteAt(3, 2, "no chess font is needed.");
  console.ReadKeyCode(0);
  console.CloseWindow();
  if (!keys::IsFunctionKey1To5(console.lastKey)) console.lastKey = keys::Esc;
}

// The chess-font loader of the printer family.
void LoadChessFont(const ChessFontLoading& at) {
  // For a printer type without a chess font family the pointer is null and nothing is loaded.
  if (const ChessFontFamily* family = ChessFontFamilyOf(at.printerType)) LoadPickedChessFont(at, *family);
}

}  // namespace

std::array<std::uint8_t, kMenuItemCount> ComputeMenuColumns() {
  std::array<std::uint8_t, kMenuItemCount> columns{};
  columns[0] = kFirstMenuColumn;
  // Each column is the one before plus the length of its text plus the gap: an item of 10
  // characters at column 6 puts the next at 6 + 10 + 5 = 21.
  for (std::size_t i = 0; i + 1 < columns.size(); ++i)
    columns[i + 1] = static_cast<std::uint8_t>(columns[i] + kMenuItems[i].size() + kMenuItemGap);
  return columns;
}

MenuMove MenuDispatch(int item, KeyCode key) {
  // Moving to an item also opens it, except for Quit, which is only highlighted. An arrow or F-key
  // therefore cannot end the program by itself; it takes Enter on the highlighted item.
  auto open = [](int to) { return MenuMove{to, to == menu_item::Quit ? keys::KeyMenuIdle : keys::Enter}; };
  switch (key) {
    case keys::Home: return {menu_item::LoadChessFont, keys::Enter};
    case keys::End: return {menu_item::Quit, keys::KeyMenuIdle};
    case keys::Space:
    // Wraps from the last item to the first; Left does the reverse, from the first item to Quit.
    case keys::Right: return open((item + 1) % kMenuItemCount);
    case keys::Left: return open(item == 0 ? menu_item::Quit : item - 1);
    default: break;
  }
  for (int to = 0; to < kMenuItemCount; ++to)
    if (key == kMenuItemKeys[static_cast<std::size_t>(to)]) return open(to);
  // A key outside the table comes back unchanged with the same item. Enter takes this way, and so
  // opens the highlighted item, Quit included.
  return {item, key};
}

void RunMenuItem(Program& program, int item) {
  switch (item) {
    case menu_item::LoadChessFont:
      if (FamilyOf(program.parameters.printerType).typesetsPdf)
        TellBookNeedsNoFont(program.console, program.menuColumns[menu_item::LoadChessFont]);
      else
        LoadChessFont(ChessFontLoadingOf(program));
      AfterChessFontLoad(ChessFontLoadingOf(program));
      break;
    case menu_item::Print:
      PrintDialog(program);
      break;
    case menu_item::Layout:
      LayoutDialog(program);
      break;
    case menu_item::Options:
      OptionsDialog(program);
      break;
    case menu_item::Quit:
      // Quit has no dialog; this code alone tells the loop in MainMenu to leave.
      program.lastKey() = keys::KeyDialogDone;
      break;
    default:
      break;
  }
}

void MainMenu(Program& program, const MenuItemAction& runItem) {
  Console& console = program.console;
  program.menuColumns = ComputeMenuColumns();
  const MenuColumns& columns = program.menuColumns;
  DrawMenuBar(console, columns);
  int item = menu_item::LoadChessFont;
  // With a file from the command line the Print dialog opens at once, as its key would open it.
  bool openPrint = !program.startFile.empty();
  while (true) {
    DrawItem(console, columns, item, true);
    // The flag is cleared as it is tested, so only the first pass can go without reading a key.
    if (std::exchange(openPrint, false))
      console.lastKey = kMenuItemKeys[menu_item::Print];
    else
      console.ReadKeyCode(0);
    DrawItem(console, columns, item, false);
    // Repeats while an action leaves an F-key in lastKey, as when one is pressed to leave a
    // dialog. With any other key the outer loop highlights the item and waits again.
    do {
      const MenuMove move = MenuDispatch(item, console.lastKey);
      item = move.item;
      console.lastKey = move.key;
      if (console.lastKey == keys::Enter) {
        DrawItem(console, columns, item, true);
        runItem(program, item);
        DrawItem(console, columns, item, false);
      }
      if (console.lastKey == keys::KeyDialogDone) {
        console.CloseWindow();
        return;
      }
    } while (keys::IsFunctionKey1To5(console.lastKey));
  }
}
