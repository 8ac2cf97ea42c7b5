// The vemtrax-preview command with any command line and any standard input: it must end with
// status 0, 1 or 2 and without a crash or an exception, writing only where it is told.
//
// The first byte is the number of arguments (its low three bits); they follow, each ended by a
// NUL; the rest is standard input. An argument with a "/" is not tried, so that files are only
// read and written in a directory of the process's own, emptied after every input.
#include <sys/stat.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "command_line.h"
#include "fuzz_files.h"

namespace {

// A directory of this process's own, current while the command runs: libFuzzer's own paths
// may be relative to the directory it was started in.
const std::filesystem::path& WorkDirectory() {
  static const std::filesystem::path directory = [] {
    std::string name = fuzz_files::PathFor("preview");
    if (::mkdir(name.c_str(), 0700) != 0) std::abort();
    return std::filesystem::path(name);
  }();
  return directory;
}

void EmptyWorkDirectory() {
  for (const auto& entry : std::filesystem::directory_iterator(WorkDirectory())) std::filesystem::remove_all(entry.path());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const int count = data[0] & 7;
  std::vector<std::string> arguments{"vemtrax-preview"};
  std::size_t at = 1;
  for (int i = 0; i < count; ++i) {
    const std::size_t end = bytes.find('\0', at);
    if (end == std::string_view::npos) return 0;
    arguments.emplace_back(bytes.substr(at, end - at));
    if (arguments.back().find('/') != std::string::npos) return 0;
    at = end + 1;
  }
  // A PNG page costs a fifth of a second under the sanitizers: a few pages per input keep
  // the fuzzer at work on the command line and the commands.
  constexpr std::size_t kMaxStream = 512;
  constexpr long kMaxFormFeeds = 8;
  const std::string_view input = bytes.substr(at);
  if (input.size() > kMaxStream || std::count(input.begin(), input.end(), '\f') > kMaxFormFeeds) return 0;

  std::vector<char*> argv;
  for (std::string& argument : arguments) argv.push_back(argument.data());
  argv.push_back(nullptr);
  std::string stdinBytes(input);
  std::FILE* in = stdinBytes.empty() ? std::fopen("/dev/null", "rb") : ::fmemopen(stdinBytes.data(), stdinBytes.size(), "rb");
  std::FILE* sink = std::fopen("/dev/null", "w");
  if (in == nullptr || sink == nullptr) std::abort();
  const std::filesystem::path started = std::filesystem::current_path();
  std::filesystem::current_path(WorkDirectory());
  const int status = preview::PreviewMain(static_cast<int>(arguments.size()), argv.data(), in, sink, sink);
  std::filesystem::current_path(started);
  std::fclose(in);
  std::fclose(sink);
  EmptyWorkDirectory();
  if (status < 0 || status > 2) __builtin_trap();
  return 0;
}
