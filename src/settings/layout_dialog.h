#pragma once
// "Design your layout": the page-layout settings. Switches act at once; the values of a
// sub-dialog are taken over only when it is left with Enter.
#include <array>
#include <cstdint>
#include <string_view>

struct Program;

inline constexpr std::array<std::string_view, 3> kAlignmentNames{"left  ", "center", "right "};

// The alignment as the dialogs show and change it: a value they cannot set (from a damaged
// parameter file) is read as left, so that no name is looked up out of range.
std::uint8_t ValidAlignment(std::uint8_t alignment);

// Runs until Esc or an F-key: Left leaves with F2 (Print), Right with F4 (Options), and F1 to
// F5 pressed on the item list leave with that key, so that the main menu opens that item.
void LayoutDialog(Program& program);
