#pragma once
// "Design your layout": the page-layout settings. Switches act at once; the values of a
// sub-dialog are taken over only when it is left with Enter.
struct Program;

// Runs until Esc or an F-key: Left leaves with F2 (Print), Right with F4 (Options), and F1 to
// F5 pressed on the item list leave with that key, so that the main menu opens that item.
void LayoutDialog(Program& program);
