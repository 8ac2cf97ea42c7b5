/*
 * Looks up and rewrites lines of a small text file, which is read anew on each call. PathOfLine
 * decides for both directions which lines belong to a format. Reading takes the first match, while
 * writing drops all lines of the format and appends the new one at the end.
 */
#include "settings/remembered_fonts.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/file_replace.h"

namespace {

std::string FilePath(const std::string& stateDir) {
  return (std::filesystem::path(stateDir) / kRememberedFontsFileName).string();
}

// The path of a line "FORMAT path", or nothing when the line is of another format.
std::string_view PathOfLine(std::string_view line, std::string_view format) {
  // The path must have at least one character: "XFG a" gives "a", "XFG " gives nothing.
  if (line.size() <= format.size() + 1 || line.substr(0, format.size()) != format || line[format.size()] != ' ') return {};
  return line.substr(format.size() + 1);
}

}  // namespace

std::string RememberedChessFont(const std::string& stateDir, std::string_view format) {
  if (stateDir.empty()) return {};
  std::ifstream in(FilePath(stateDir));
  for (std::string line; std::getline(in, line);)
    if (const std::string_view path = PathOfLine(line, format); !path.empty()) return std::string(path);
  return {};
}

bool RememberChessFont(const std::string& stateDir, std::string_view format, const std::string& path) {
  if (stateDir.empty() || path.empty() || path.find('\n') != std::string::npos) return true;
  // An unchanged path costs no write.
  if (RememberedChessFont(stateDir, format) == path) return true;
  std::ostringstream kept;
  std::ifstream in(FilePath(stateDir));
  for (std::string line; std::getline(in, line);)
    if (PathOfLine(line, format).empty() && !line.empty()) kept << line << '\n';
  kept << format << ' ' << path << '\n';
  // Must stay alive through ReplaceFile, which is handed only a pointer and a length.
  const std::string text = kept.str();
  return ReplaceFile(FilePath(stateDir), {reinterpret_cast<const unsigned char*>(text.data()), text.size()});
}
