#include "fonts/symbol_font.h"

#include "platform/data_files.h"

std::string SymbolFontPath(const HostPaths& paths) {
  return FindShippedFile(paths, kSymbolFontName).value_or(ProgramDirectory(paths) + kSymbolFontName);
}
