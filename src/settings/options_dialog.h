#pragma once
// "Options": source lines, chessmen letters, printer model and port, "Both columns", and saving
// the parameters. On leaving it keeps the fonts in step with the printer model.
#include <array>
#include <string_view>

#include "records/parameters.h"

struct Program;

// One line per printer model, in the order of their numbers.
inline constexpr std::array<std::string_view, kPrinterModelCount> kPrinterModelLines{
    " 9-PINS               ", " IBM Proprinter (AGM) ", " EPSON LQ             ", " NEC 24-PIN           ",
    " HP DeskJet           ", " HP LaserJet          ", " Canon LBP-8III/4     ",
    " PDF book             ",
};

// Runs until Esc or an F-key: Left leaves with F3 (Layout), Right with F5 (Quit), and F1 to F5
// pressed on the item list leave with that key. A changed model discards the chess font and
// loads the one at hand for the new model; a page printer gets the symbol font if none was read
// in this run.
void OptionsDialog(Program& program);
