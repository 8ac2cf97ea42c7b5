// The host layer with any bytes: the first byte chooses the part, the rest is its input.
//   0  the command line of `vemtrax print`, arguments split at NUL bytes: a command line that
//      parses gives settings without a control byte in what is printed, and an input file
//      that is one of its arguments;
//   1  the state file of the last chess fonts: what is found is one short line's path, and
//      remembering a font afterwards leaves a small file that gives it back;
//   2  a printer port's destination: a command's words hold no blank, and the destination as
//      the user names it reads back as the same destination;
//   3  a file replaced through a part file: it then holds exactly the bytes, and no part file
//      is left beside it.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <span>
#include <string>
#include <vector>

#include "cli/batch_options.h"
#include "fuzz_files.h"
#include "platform/file_replace.h"
#include "platform/printer_ports.h"
#include "settings/remembered_fonts.h"

namespace {

namespace fs = std::filesystem;

bool Printable(std::string_view text) {
  for (const char c : text)
    if (static_cast<unsigned char>(c) < ' ') return false;
  return true;
}

void CommandLine(std::string_view bytes) {
  std::vector<std::string> arguments;
  for (std::size_t start = 0; start <= bytes.size();) {
    const std::size_t end = std::min(bytes.find('\0', start), bytes.size());
    arguments.emplace_back(bytes.substr(start, end - start));
    start = end + 1;
  }
  BatchOptions options;
  if (ParseBatchOptions(arguments, options) || options.help) return;
  if (std::find(arguments.begin(), arguments.end(), options.input) == arguments.end()) __builtin_trap();
  if (options.pageRangeOn && (options.fromPage < 1 || options.toPage < 1)) __builtin_trap();
  Parameters p;
  for (const auto& set : options.settings) set(p);
  if (!Printable(p.headline) || !Printable(p.footline) || !Printable({p.chessmenLetters.data(), p.chessmenLetters.size()}))
    __builtin_trap();
  if (p.headline.size() > kParameterTextSize || p.footline.size() > kParameterTextSize) __builtin_trap();
}

std::string FileText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void StateFile(std::string_view bytes) {
  const std::string dir = fuzz_files::PathFor("state");
  std::error_code error;
  fs::create_directories(dir, error);
  const fs::path file = fs::path(dir) / kRememberedFontsFileName;
  std::ofstream(file, std::ios::binary | std::ios::trunc).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  for (const char* format : {"XFG", "QFG", "DFG"}) {
    const std::string path = RememberedChessFont(dir, format);
    if (path.find('\n') != std::string::npos || path.size() >= kRememberedFontsMaxLine) __builtin_trap();
  }
  const std::string kept = RememberedChessFont(dir, "QFG");
  if (!RememberChessFont(dir, "XFG", "/fonts/mine.xfg")) __builtin_trap();
  if (RememberedChessFont(dir, "XFG") != "/fonts/mine.xfg") __builtin_trap();
  if (RememberedChessFont(dir, "QFG") != kept) __builtin_trap();
  if (fs::file_size(file, error) > kRememberedFontsMaxFileSize) __builtin_trap();
}

void Destination(std::string_view bytes) {
  const std::string value(bytes.substr(0, bytes.find('\0')));
  const int port = value.size() % 3;
  const PrinterDestination destination = DestinationFor(port, value.c_str(), "/start");
  if (destination.isCommand) {
    for (const std::string& word : destination.command)
      if (word.empty() || word.find_first_of(" \t") != std::string::npos) __builtin_trap();
  } else if (destination.path.empty() || destination.path.front() != '/') {
    __builtin_trap();
  }
  const std::string label = DestinationLabel(destination);
  const PrinterDestination again = DestinationFor(port, label.c_str(), "/start");
  if (again.isCommand != destination.isCommand || again.command != destination.command) __builtin_trap();
  if (!destination.isCommand && !value.empty() && again.path != destination.path) __builtin_trap();
}

void Replacement(std::span<const std::uint8_t> bytes) {
  const std::string dir = fuzz_files::PathFor("replace");
  std::error_code error;
  fs::create_directories(dir, error);
  const std::string path = dir + "/file";
  if (!ReplaceFile(path, bytes)) __builtin_trap();
  if (FileText(path) != std::string(bytes.begin(), bytes.end())) __builtin_trap();
  for (const auto& entry : fs::directory_iterator(dir, error))
    if (entry.path().filename() != "file") __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::span<const std::uint8_t> rest(data + 1, size - 1);
  const std::string_view text(reinterpret_cast<const char*>(rest.data()), rest.size());
  switch (data[0] % 4) {
    case 0: CommandLine(text); break;
    case 1: StateFile(text); break;
    case 2: Destination(text); break;
    default: Replacement(rest); break;
  }
  return 0;
}
