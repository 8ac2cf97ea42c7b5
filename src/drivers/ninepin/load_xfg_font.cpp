/*
 * Hooks the XFG format into the shared dot font loading.
 */
#include "drivers/dot_font_loading.h"
#include "drivers/ninepin/xfg_font.h"

void LoadXfgFont(Program& program) { LoadDotFont(program, "XFG", LoadChosenXfgFont); }
