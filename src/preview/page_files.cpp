/*
 * Writes the numbered pages of a PNG set under part names and renames them together. CreatePage
 * adds one part file for each page, Commit moves them to their final names, and the destructor
 * deletes those still listed. A page's number is its index in parts_ plus one, so pages have to be
 * created in order.
 */
#include "page_files.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <stdexcept>

#include "platform/part_file.h"

namespace preview {
namespace {

std::string DirectoryOf(const std::string& path) {
  // "book" gives ".", "/book" gives "/" and "out/book" gives "out".
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

bool Exists(const std::string& path) {
  // lstat does not follow links, so a link whose target is gone still counts as there.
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
    // Closing the descriptor also gives up the lock.
    if (fd_ >= 0) ::close(fd_);
  }
  DirectoryLock(const DirectoryLock&) = delete;
  DirectoryLock& operator=(const DirectoryLock&) = delete;

 private:
  int fd_;
};

}  // namespace

PngSet::PngSet(const std::string& path) {
  const std::string suffix = ".png";
  stem_ = path.size() >= suffix.size() && path.compare(path.size() - suffix.size(), suffix.size(), suffix) == 0
              ? path.substr(0, path.size() - suffix.size())
              : path;
}

PngSet::~PngSet() {
  for (const std::string& part : parts_) {
    if (part.empty()) continue;
    ::unlink(part.c_str());
    ForgetPartFile(part);
  }
}

std::string PngSet::NameOf(int pageNumber) const {
  char number[16];
  // Three digits are the least, not the most: page 1000 becomes "-1000.png".
  std::snprintf(number, sizeof number, "-%03d.png", pageNumber);
  return stem_ + number;
}

int PngSet::CreatePage() {
  const std::string name = NameOf(static_cast<int>(parts_.size()) + 1);
  std::string part;
  const int fd = OpenPartFile(name, part);
  if (fd < 0) throw std::runtime_error("cannot write " + name + ": " + std::strerror(errno));
  // Listed only once the file is open. The descriptor belongs to the caller; this class does not
  // close it.
  parts_.push_back(part);
  return fd;
}

void PngSet::Commit() {
  DirectoryLock lock(DirectoryOf(stem_));
  for (std::size_t i = 0; i < parts_.size(); ++i) {
    const std::string name = NameOf(static_cast<int>(i) + 1);
    if (std::rename(parts_[i].c_str(), name.c_str()) != 0) {
      // Saved at once, since building the message could change errno. At the first page nothing
      // has been replaced yet, so the old set is still whole.
      const int error = errno;
      if (i == 0) throw std::runtime_error("cannot write " + name + ": " + std::strerror(error));
    }
    ForgetPartFile(parts_[i]);
    parts_[i].clear();
  }
  // The pages of a longer set before are no part of this one.
  for (int page = static_cast<int>(parts_.size()) + 1; Exists(NameOf(page)); ++page) ::unlink(NameOf(page).c_str());
  parts_.clear();
}

}  // namespace preview
