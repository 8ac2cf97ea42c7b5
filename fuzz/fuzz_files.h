#pragma once
// Files the fuzz targets hand to the code under test: one per process and name, rewritten for
// every input, so that parallel fuzzers never share one.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <span>
#include <string>

namespace fuzz_files {

inline std::string PathFor(const std::string& name) {
  return "/tmp/vemtrax-fuzz-" + name + "-" + std::to_string(::getpid());
}

// Writes bytes to the file of that name and gives its path; empty when it cannot be written.
inline std::string Write(const std::string& name, std::span<const std::uint8_t> bytes) {
  const std::string path = PathFor(name);
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) return {};
  const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
  if (std::fclose(file) != 0 || !written) return {};
  return path;
}

}  // namespace fuzz_files
