/*
 * Binds the shared dot-font loading to QFG, with LoadChosenQfgFont as its loading step.
 */
#include "drivers/dot_font_loading.h"
#include "drivers/twentyfourpin/qfg_font.h"

void LoadQfgFont(Program& program) { LoadDotFont(program, "QFG", LoadChosenQfgFont); }
