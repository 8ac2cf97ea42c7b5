/*
 * Makes a uniquely named file in the directory of the target path, so that the later rename never
 * crosses file systems.
 */
#include "platform/part_file.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

int OpenPartFile(const std::string& path, std::string& name) {
  // mkostemp overwrites the six X in place, so name then holds the real file name.
  name = path + ".part-XXXXXX";
  const int fd = ::mkostemp(name.data(), O_CLOEXEC);
  if (fd < 0) return -1;
  // mkostemp makes the file private; it gets what any new file would.
  const mode_t mask = ::umask(0);
  ::umask(mask);
  if (::fchmod(fd, 0666 & ~mask) != 0) {
    // Saved because close and unlink may change errno, from which callers learn the reason.
    const int error = errno;
    ::close(fd);
    ::unlink(name.c_str());
    errno = error;
    return -1;
  }
  return fd;
}

std::string CreatePartFile(const std::string& path, std::string& problem) {
  std::string name;
  const int fd = OpenPartFile(path, name);
  if (fd < 0) {
    problem = std::strerror(errno);
    return {};
  }
  ::close(fd);
  return name;
}
