#include "fonts/symbol_font.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <optional>
#include <system_error>

namespace {

namespace fs = std::filesystem;

bool SameIgnoringCase(const std::string& a, const std::string& b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::toupper(static_cast<unsigned char>(x)) == std::toupper(static_cast<unsigned char>(y));
         });
}

// The symbol font in `directory` ("" is the current one), the exact name first.
std::optional<std::string> FindIn(const std::string& directory) {
  const fs::path dir = directory.empty() ? fs::path(".") : fs::path(directory);
  std::error_code error;
  if (fs::is_regular_file(dir / kSymbolFontName, error)) return (fs::path(directory) / kSymbolFontName).string();
  for (fs::directory_iterator it(dir, error), end; !error && it != end; it.increment(error)) {
    const std::string name = it->path().filename().string();
    if (SameIgnoringCase(name, kSymbolFontName) && it->is_regular_file(error)) return (fs::path(directory) / name).string();
  }
  return std::nullopt;
}

}  // namespace

std::string SymbolFontPath(const HostPaths& paths) {
  const std::string& program = paths.programPath;
  const std::string programDir = program.substr(0, program.rfind('/') == std::string::npos ? 0 : program.rfind('/') + 1);
  if (auto found = FindIn(programDir)) return *found;
  if (!paths.dataDir.empty())
    if (auto found = FindIn(paths.dataDir)) return *found;
  return programDir + kSymbolFontName;
}
