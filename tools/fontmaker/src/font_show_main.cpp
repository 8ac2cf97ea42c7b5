// vemtrax-font show FILE
#include <cstring>
#include <iostream>

#include "font_show.h"

int main(int argc, char** argv) {
  if (argc != 3 || std::strcmp(argv[1], "show") != 0) {
    std::cerr << "usage: vemtrax-font show FILE   (an XFG, QFG, DFG or DPK font)\n";
    return 2;
  }
  return ShowFont(argv[2], std::cout, std::cerr);
}
