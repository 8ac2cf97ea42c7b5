#include "platform/part_file.h"

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The part files not yet put in place, for a signal handler, which reaches only static
// storage: a name is written while its slot is marked unused, and read only while it is used.
// Slots are taken in turn, so that a name nobody forgot is overwritten in the end.
struct PartFileSlot {
  std::atomic<bool> used{false};
  char name[PATH_MAX] = {};
};
constexpr std::size_t kSlots = 16;
PartFileSlot gPartFiles[kSlots];
std::atomic<std::size_t> gNextSlot{0};
static_assert(std::atomic<bool>::is_always_lock_free);

void RememberPartFile(const std::string& name) {
  if (name.size() >= PATH_MAX) return;
  PartFileSlot& slot = gPartFiles[gNextSlot.fetch_add(1) % kSlots];
  slot.used = false;
  std::memcpy(slot.name, name.c_str(), name.size() + 1);
  slot.used = true;
}

}  // namespace

int OpenPartFile(const std::string& path, std::string& name) {
  name = path + ".part-XXXXXX";
  const int fd = ::mkostemp(name.data(), O_CLOEXEC);
  if (fd < 0) return -1;
  RememberPartFile(name);
  // mkostemp makes the file private; it gets what any new file would.
  const mode_t mask = ::umask(0);
  ::umask(mask);
  if (::fchmod(fd, 0666 & ~mask) != 0) {
    const int error = errno;
    ::close(fd);
    ::unlink(name.c_str());
    ForgetPartFile(name);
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

void ForgetPartFile(const std::string& name) {
  for (PartFileSlot& slot : gPartFiles)
    if (slot.used && name == slot.name) slot.used = false;
}

void RemovePartFilesNow() {
  for (PartFileSlot& slot : gPartFiles)
    if (slot.used.exchange(false)) ::unlink(slot.name);
}

std::string TemporaryDirectory() {
  const char* directory = std::getenv("TMPDIR");
  return directory != nullptr && *directory != '\0' ? directory : "/tmp";
}

std::FILE* OpenTemporaryStream(const std::string& stem) {
  std::string name = TemporaryDirectory() + "/" + stem + "-XXXXXX";
  const int fd = ::mkostemp(name.data(), O_CLOEXEC);
  if (fd < 0) return nullptr;
  ::unlink(name.c_str());
  std::FILE* file = ::fdopen(fd, "w+b");
  if (file == nullptr) ::close(fd);
  return file;
}
