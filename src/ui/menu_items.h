#pragma once
// The items of the main menu and the F-key that opens each one at once: the shell draws and runs
// them, and a dialog places itself under its own item and may end with one of the keys.
#include <array>
#include <string_view>

#include "platform/keys.h"

inline constexpr int kMenuItemCount = 5;
inline constexpr std::array<std::string_view, kMenuItemCount> kMenuItems{"Load chess font", "Print", "Layout", "Options", "Quit"};
namespace menu_item {
inline constexpr int LoadChessFont = 0;
inline constexpr int Print = 1;
inline constexpr int Layout = 2;
inline constexpr int Options = 3;
inline constexpr int Quit = 4;
}  // namespace menu_item

// kMenuItemKeys[item] opens that item from the menu or from a dialog that ends with it.
inline constexpr std::array<KeyCode, kMenuItemCount> kMenuItemKeys{keys::F1, keys::F2, keys::F3, keys::F4, keys::F5};
