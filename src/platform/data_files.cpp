/*
 * Finds a file by name, ignoring the case of letters, in the program's own directory and then, if
 * one is given, in dataDir. The program's directory is cut from programPath, and an empty one
 * stands for the current directory.
 */
#include "platform/data_files.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <system_error>

namespace {

namespace fs = std::filesystem;

bool SameIgnoringCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::toupper(static_cast<unsigned char>(x)) == std::toupper(static_cast<unsigned char>(y));
         });
}

// The file in `directory` ("" is the current one), the exact name first.
std::optional<std::string> FindIn(const std::string& directory, std::string_view name) {
  const fs::path dir = directory.empty() ? fs::path(".") : fs::path(directory);
  std::error_code error;
  // Joined to directory, not dir, so that a file in the current directory comes back without "./".
  if (fs::is_regular_file(dir / name, error)) return (fs::path(directory) / name).string();
  // A directory that cannot be read sets error and ends the loop at once, giving no match instead
  // of an exception.
  for (fs::directory_iterator it(dir, error), end; !error && it != end; it.increment(error)) {
    const std::string found = it->path().filename().string();
    if (SameIgnoringCase(found, name) && it->is_regular_file(error)) return (fs::path(directory) / found).string();
  }
  return std::nullopt;
}

}  // namespace

std::string ProgramDirectory(const HostPaths& paths) {
  const std::string& program = paths.programPath;
  // "bin/prog" gives "bin/", and "prog" gives an empty string.
  const std::size_t slash = program.rfind('/');
  return slash == std::string::npos ? std::string() : program.substr(0, slash + 1);
}

std::optional<std::string> FindShippedFile(const HostPaths& paths, std::string_view name) {
  if (auto found = FindIn(ProgramDirectory(paths), name)) return found;
  if (!paths.dataDir.empty()) return FindIn(paths.dataDir, name);
  return std::nullopt;
}
