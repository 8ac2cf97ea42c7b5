#pragma once
// The file picker's view of the file system: the current directory, changing it, and the
// entries of a directory. The host's implementation works on the process's current directory.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct DirectoryEntry {
  std::string name;          // without path
  bool isDirectory = false;  // a directory, or a link to one
  bool isFile = false;       // a regular file, or a link to one
  std::uint64_t size = 0;    // of a file, in bytes
};

class Directories {
 public:
  virtual ~Directories() = default;
  // The absolute path of the current directory; empty when it is gone.
  virtual std::string Current() = 0;
  // Changes the current directory (relative to it or absolute); false when that fails.
  virtual bool Change(const std::string& path) = 0;
  // Every entry of the current directory, "." and ".." left out; nothing when it cannot be read.
  virtual std::optional<std::vector<DirectoryEntry>> ReadCurrent() = 0;
  // The size of the regular file at path, nothing when there is none.
  virtual std::optional<std::uint64_t> FileSize(const std::string& path) = 0;
};

class HostDirectories : public Directories {
 public:
  std::string Current() override;
  bool Change(const std::string& path) override;
  std::optional<std::vector<DirectoryEntry>> ReadCurrent() override;
  std::optional<std::uint64_t> FileSize(const std::string& path) override;
};
