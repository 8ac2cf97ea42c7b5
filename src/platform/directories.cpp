/*
 * Works on the process's current directory through std::filesystem, with error codes that become
 * an empty string, false or nullopt. The object keeps no state: Change moves the whole process,
 * and later calls to Current, ReadCurrent and FileSize with a relative path follow it.
 */
#include "platform/directories.h"

#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

std::string HostDirectories::Current() {
  std::error_code ec;
  const fs::path path = fs::current_path(ec);
  return ec ? std::string() : path.string();
}

bool HostDirectories::Change(const std::string& path) {
  std::error_code ec;
  fs::current_path(path, ec);
  return !ec;
}

std::optional<std::vector<DirectoryEntry>> HostDirectories::ReadCurrent() {
  std::error_code ec;
  fs::directory_iterator it(".", ec);
  if (ec) return std::nullopt;
  std::vector<DirectoryEntry> entries;
  for (const fs::directory_iterator end; it != end; it.increment(ec)) {
    if (ec) return std::nullopt;
    DirectoryEntry entry;
    entry.name = it->path().filename().string();
    // status() follows links; a dangling link is neither file nor directory.
    std::error_code statusError;
    const fs::file_status status = it->status(statusError);
    entry.isDirectory = !statusError && fs::is_directory(status);
    entry.isFile = !statusError && fs::is_regular_file(status);
    if (entry.isFile) {
      std::error_code sizeError;
      const auto size = it->file_size(sizeError);
      // A file whose size cannot be read, perhaps deleted meanwhile, stays in the list with 0
      // bytes.
      entry.size = sizeError ? 0 : size;
    }
    entries.push_back(std::move(entry));
  }
  // A failed increment makes the iterator equal to end, so the loop simply stops; only ec tells
  // this from a complete listing.
  if (ec) return std::nullopt;
  return entries;
}

std::optional<std::uint64_t> HostDirectories::FileSize(const std::string& path) {
  std::error_code ec;
  if (!fs::is_regular_file(path, ec)) return std::nullopt;
  const auto size = fs::file_size(path, ec);
  if (ec) return std::nullopt;
  return size;
}
