/*
 * Finds files that ship with the program, trying the program's directory and then the data
 * directory if one is set. In each, an exact name wins over one that differs only in case.
 * SymbolFontPath turns a failed search into a path all the same, so its caller always has a name
 * to open or report.
 */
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
           // toupper is undefined for negative values, which a plain char above 127 can have.
           return std::toupper(static_cast<unsigned char>(x)) == std::toupper(static_cast<unsigned char>(y));
         });
}

// The file `wanted` in `directory` ("" is the current one), the exact name first.
std::optional<std::string> FindIn(const std::string& directory, const std::string& wanted) {
  const fs::path dir = directory.empty() ? fs::path(".") : fs::path(directory);
  std::error_code error;
  if (fs::is_regular_file(dir / wanted, error)) return (fs::path(directory) / wanted).string();
  for (fs::directory_iterator it(dir, error), end; !error && it != end; it.increment(error)) {
    const std::string name = it->path().filename().string();
    if (SameIgnoringCase(name, wanted) && it->is_regular_file(error)) return (fs::path(directory) / name).string();
  }
  return std::nullopt;
}

std::string ProgramDirectory(const HostPaths& paths) {
  const std::string& program = paths.programPath;
  // The slash is kept: "/opt/cb/prog" gives "/opt/cb/", and a bare "prog" gives "", the current
  // directory.
  return program.substr(0, program.rfind('/') == std::string::npos ? 0 : program.rfind('/') + 1);
}

}  // namespace

std::optional<std::string> FindDataFile(const HostPaths& paths, const std::string& name) {
  if (auto found = FindIn(ProgramDirectory(paths), name)) return found;
  if (!paths.dataDir.empty()) return FindIn(paths.dataDir, name);
  return std::nullopt;
}

std::string SymbolFontPath(const HostPaths& paths) {
  return FindDataFile(paths, kSymbolFontName).value_or(ProgramDirectory(paths) + kSymbolFontName);
}
