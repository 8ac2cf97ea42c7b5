#include "platform/part_file.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

std::string CreatePartFile(const std::string& path, std::string& problem) {
  std::string name = path + ".part-XXXXXX";
  const int fd = ::mkstemp(name.data());
  if (fd < 0) {
    problem = std::strerror(errno);
    return {};
  }
  // mkstemp makes the file private; it gets what any new file would.
  const mode_t mask = ::umask(0);
  ::umask(mask);
  ::fchmod(fd, 0666 & ~mask);
  ::close(fd);
  return name;
}
