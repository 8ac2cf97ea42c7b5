/*
 * Writes the new contents to a part file, syncs and closes it, and only then renames it over the
 * target, so whoever opens the path finds the old bytes or the new ones, not a mixture.
 */
#include "platform/file_replace.h"

#include "platform/part_file.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <unistd.h>

namespace {

bool WriteAll(int fd, std::span<const unsigned char> bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return false;
    // A write may take only part of the bytes; the next round goes on with the rest.
    bytes = bytes.subspan(static_cast<std::size_t>(written));
  }
  return true;
}

}  // namespace

bool ReplaceFile(const std::string& path, std::span<const unsigned char> bytes) {
  namespace fs = std::filesystem;
  const fs::path parent = fs::path(path).parent_path();
  std::error_code ec;
  if (!parent.empty()) fs::create_directories(parent, ec);

  std::string fresh;
  const int fd = OpenPartFile(path, fresh);
  if (fd < 0) return false;
  const bool written = WriteAll(fd, bytes) && ::fsync(fd) == 0;
  // Closed even after a failed write, so the descriptor does not leak; an error here also prevents
  // the rename.
  const bool closed = ::close(fd) == 0;
  if (written && closed && std::rename(fresh.c_str(), path.c_str()) == 0) {
    ForgetPartFile(fresh);
    // The new name itself lasts only once the directory is on the disk too.
    const int dir = ::open(parent.empty() ? "." : parent.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
      ::fsync(dir);
      ::close(dir);
    }
    // The rename has already happened, so a failed directory sync does not change the result.
    return true;
  }
  ::unlink(fresh.c_str());
  ForgetPartFile(fresh);
  return false;
}
