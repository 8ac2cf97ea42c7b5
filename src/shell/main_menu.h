#pragma once
// The main menu on screen row 1, the program's only main loop.
#include <array>
#include <cstdint>
#include <functional>
#include <string_view>

#include "platform/keys.h"
#include "ui/menu_items.h"

struct Program;

// Column of each item: the first at 6, each next one five columns after the end of the text.
std::array<std::uint8_t, kMenuItemCount> ComputeMenuColumns();

// One step of the menu's key table: the item selected after the key, and what lastKey becomes
// (Enter opens the item, KeyMenuIdle only highlights it, anything else is left alone).
struct MenuMove {
  int item;
  KeyCode key;
};
MenuMove MenuDispatch(int item, KeyCode key);

// Runs the action of one item; the dialog's answer is in lastKey afterwards.
void RunMenuItem(Program& program, int item);


// Runs until "Quit", then closes the welcome box. Tests stand in for the items' dialogs.
using MenuItemAction = std::function<void(Program&, int item)>;
void MainMenu(Program& program, const MenuItemAction& runItem = RunMenuItem);
