// vemtrax-font show FILE
#include <cstring>
#include <iostream>

#include "font_show.h"

namespace {
constexpr const char* kUsage =
    "Usage: vemtrax-font show FILE\n"
    "Prints the metrics and every glyph of a Vemtrax font file as text: an XFG (9-pin), QFG\n"
    "(24-pin) or DFG (page printer) chess font, or a DPK symbol font. A damaged file is\n"
    "reported in one line.\n"
    "Exit status: 0 when the font was shown, 1 for a damaged or unreadable file, 2 for a wrong\n"
    "command line.\n";
}  // namespace

int main(int argc, char** argv) {
  // Help is recognised only as the sole argument; after show, the word --help is taken as a file
  // name.
  if (argc == 2 && std::strcmp(argv[1], "--help") == 0) {
    std::cout << kUsage;
    return 0;
  }
  if (argc != 3 || std::strcmp(argv[1], "show") != 0) {
    std::cerr << kUsage;
    return 2;
  }
  // ShowFont's 0 or 1 becomes the exit status, which leaves 2 to mean a wrong command line.
  return ShowFont(argv[2], std::cout, std::cerr);
}
