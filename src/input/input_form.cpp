/*
 * Tells the form of an export from its content or, separately, from its name. The content scan
 * goes line by line and stops at the first proof: a tag pair counts on any line, the
 * identification mark only on the first line with text. DOC is the answer when neither turns up,
 * so an empty or unopened file is DOC too. The name test opens no file, and the two can disagree.
 */
#include "input/input_form.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <vector>

#include "input/reader.h"
#include "platform/file_service.h"

namespace {

constexpr std::size_t kHeadBytes = 64 * 1024;

std::string_view TrimmedLine(std::string_view line) {
  while (!line.empty() && (line.front() == ' ' || line.front() == '\t')) line.remove_prefix(1);
  while (!line.empty() && (line.back() == ' ' || line.back() == '\t' || line.back() == '\r')) line.remove_suffix(1);
  return line;
}

// [Name "value"]
bool IsTagPair(std::string_view line) {
  // Five bytes make the shortest pair, [A""], as the blank before the quote may be missing.
  if (line.size() < 5 || line.front() != '[' || line.back() != ']') return false;
  std::size_t i = 1;
  while (i < line.size() && (std::isalnum(static_cast<unsigned char>(line[i])) || line[i] == '_')) ++i;
  if (i == 1) return false;
  while (i < line.size() && line[i] == ' ') ++i;
  return i < line.size() && line[i] == '"';
}

}  // namespace

InputForm InputFormOfText(std::string_view head) {
  // A UTF-8 byte order mark belongs to no form.
  if (head.starts_with("\xEF\xBB\xBF")) head.remove_prefix(3);
  bool firstLine = true;
  while (!head.empty()) {
    // A test of each byte: find_first_of would call a search of "\r\n" for each (2.0M
    // instructions instead of 0.6M over the 64 KB head, which a DOC export is read whole for).
    const auto lineEnd = std::find_if(head.begin(), head.end(), [](char c) { return c == '\r' || c == '\n'; });
    const auto end = static_cast<std::size_t>(lineEnd - head.begin());
    const std::string_view line = TrimmedLine(head.substr(0, end));
    // Takes one line-end byte, so the LF of a CR LF pair leaves an empty line, skipped below
    // without using up firstLine.
    head.remove_prefix(end == head.size() ? head.size() : end + 1);
    if (line.empty()) continue;
    if (IsTagPair(line)) return InputPgn;
    if (firstLine && HasIdentificationMark(line)) return InputTxt;
    firstLine = false;
  }
  return InputDoc;
}

InputForm InputFormOf(const std::string& path) {
  std::vector<char> head(kHeadBytes);
  std::string problem;
  const OpenedFile file = HostFileService().Open(path, FileKind::Regular, problem);
  if (!file) return InputDoc;
  // Cut to the bytes read, lest the zeros after a short file be scanned as text.
  head.resize(std::fread(head.data(), 1, head.size(), file.get()));
  return InputFormOfText(std::string_view(head.data(), head.size()));
}

std::optional<InputForm> InputFormOfName(std::string_view path) {
  const std::size_t dot = path.rfind('.');
  // A dot before a slash belongs to a directory: "a.doc/list" has no extension.
  if (dot == std::string_view::npos || path.find('/', dot) != std::string_view::npos) return std::nullopt;
  std::string extension(path.substr(dot + 1));
  for (char& c : extension) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (extension == "txt") return InputTxt;
  if (extension == "doc") return InputDoc;
  if (extension == "pgn") return InputPgn;
  return std::nullopt;
}
