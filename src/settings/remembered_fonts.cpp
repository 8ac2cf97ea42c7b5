#include "settings/remembered_fonts.h"

#include <filesystem>
#include <optional>

#include "platform/file_replace.h"
#include "platform/file_service.h"

namespace {

std::string FilePath(const std::string& stateDir) {
  return (std::filesystem::path(stateDir) / kRememberedFontsFileName).string();
}

// The file as written: a regular file, no longer than kMaxFileSize; anything else (a link to a
// device, a FIFO, a huge file) is damaged and taken for none.
std::optional<std::string> ReadFile(const std::string& stateDir) {
  return ReadSmallFile(HostFileService(), FilePath(stateDir), kRememberedFontsMaxFileSize);
}

// The file's lines, each without its LF; a line longer than any written is left out.
template <typename Take>
void ForEachLine(std::string_view text, Take take) {
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    const std::string_view line = text.substr(0, end);
    if (!line.empty() && line.size() <= kRememberedFontsMaxLine) take(line);
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
  }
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
  std::string path;
  if (const auto text = ReadFile(stateDir))
    ForEachLine(*text, [&](std::string_view line) {
      if (path.empty()) path = PathOfLine(line, format);
    });
  return path;
}

bool RememberChessFont(const std::string& stateDir, std::string_view format, const std::string& path) {
  if (stateDir.empty() || path.empty() || path.find('\n') != std::string::npos) return true;
  if (format.size() + 1 + path.size() > kRememberedFontsMaxLine) return true;
  if (RememberedChessFont(stateDir, format) == path) return true;
  const std::string added = std::string(format) + ' ' + path + '\n';
  // The fonts of the other formats stay; whatever else a damaged file held goes, so that the
  // file stays as small as written.
  std::string text;
  for (const std::string_view other : kChessFontFormats)
    if (other != format)
      if (const std::string kept = RememberedChessFont(stateDir, other); !kept.empty())
        text.append(other).append(1, ' ').append(kept).append(1, '\n');
  text += added;
  return ReplaceFile(FilePath(stateDir), {reinterpret_cast<const unsigned char*>(text.data()), text.size()});
}
