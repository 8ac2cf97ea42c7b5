#include "page_files.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <stdexcept>

namespace preview {
namespace {

std::string DirectoryOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

bool Exists(const std::string& path) {
  struct stat info{};
  return ::lstat(path.c_str(), &info) == 0;
}

// Held while a set is put in place, so that two sets put at once into one directory do not mix.
class DirectoryLock {
 public:
  explicit DirectoryLock(const std::string& directory)
      : fd_(::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {
    if (fd_ >= 0) ::flock(fd_, LOCK_EX);
  }
  ~DirectoryLock() {
    if (fd_ >= 0) ::close(fd_);
  }
  DirectoryLock(const DirectoryLock&) = delete;
  DirectoryLock& operator=(const DirectoryLock&) = delete;

 private:
  int fd_;
};

}  // namespace

int CreateBeside(const std::string& path, std::string& name) {
  name = path + ".part-XXXXXX";
  const int fd = ::mkostemp(name.data(), O_CLOEXEC);
  if (fd < 0) return -1;
  // mkostemp makes the file private; it gets what any new file would.
  const mode_t mask = ::umask(0);
  ::umask(mask);
  if (::fchmod(fd, 0666 & ~mask) != 0) {
    const int error = errno;
    ::close(fd);
    ::unlink(name.c_str());
    errno = error;
    return -1;
  }
  return fd;
}

PngSet::PngSet(const std::string& path) {
  const std::string suffix = ".png";
  stem_ = path.size() >= suffix.size() && path.compare(path.size() - suffix.size(), suffix.size(), suffix) == 0
              ? path.substr(0, path.size() - suffix.size())
              : path;
}

PngSet::~PngSet() {
  for (const std::string& part : parts_) ::unlink(part.c_str());
}

std::string PngSet::NameOf(int pageNumber) const {
  char number[16];
  std::snprintf(number, sizeof number, "-%03d.png", pageNumber);
  return stem_ + number;
}

int PngSet::CreatePage() {
  const std::string name = NameOf(static_cast<int>(parts_.size()) + 1);
  std::string part;
  const int fd = CreateBeside(name, part);
  if (fd < 0) throw std::runtime_error("cannot write " + name + ": " + std::strerror(errno));
  parts_.push_back(part);
  return fd;
}

void PngSet::Commit() {
  DirectoryLock lock(DirectoryOf(stem_));
  for (std::size_t i = 0; i < parts_.size(); ++i) {
    const std::string name = NameOf(static_cast<int>(i) + 1);
    if (std::rename(parts_[i].c_str(), name.c_str()) != 0) {
      const int error = errno;
      if (i == 0) throw std::runtime_error("cannot write " + name + ": " + std::strerror(error));
    }
    parts_[i].clear();
  }
  // The pages of a longer set before are no part of this one.
  for (int page = static_cast<int>(parts_.size()) + 1; Exists(NameOf(page)); ++page) ::unlink(NameOf(page).c_str());
  parts_.clear();
}

}  // namespace preview
