#pragma once
// A chess font at hand without a search: at start and after a change of printer model, the
// font last loaded for the printer's family, else the one the program ships for it.
#include <string>

struct Program;

// Does nothing while a chess font is loaded. Loads in the loading window as "Load chess font"
// does; lastKey and the chosen input file are as they were afterwards.
void LoadChessFontAtHand(Program& program);

// After "Load chess font": the diagram size in lines and cells, and the font's file name.
void AfterChessFontLoad(Program& program);
