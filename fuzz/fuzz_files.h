#pragma once
// Files the fuzz targets hand to the code under test: one per process and name, rewritten for
// every input, so that parallel fuzzers never share one.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <set>
#include <span>
#include <string>

namespace fuzz_files {

// Memory-backed where the host has such a directory: on a disk, rewriting the same file at
// every input waits for the disk and leaves the fuzzer idle most of the time.
inline std::string Directory() {
  std::error_code error;
  return std::filesystem::is_directory("/dev/shm", error) ? "/dev/shm" : std::filesystem::temp_directory_path().string();
}

// The files and directories of this process, removed when it exits.
class Leftovers {
 public:
  ~Leftovers() {
    std::error_code error;
    for (const std::string& path : paths_) std::filesystem::remove_all(path, error);
  }
  void Add(const std::string& path) { paths_.insert(path); }

 private:
  std::set<std::string> paths_;
};

inline std::string PathFor(const std::string& name) {
  static const std::string directory = Directory();
  static Leftovers leftovers;
  const std::string path = directory + "/vemtrax-fuzz-" + name + "-" + std::to_string(::getpid());
  leftovers.Add(path);
  return path;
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
