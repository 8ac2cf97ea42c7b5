#include "platform/file_service.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/part_file.h"

namespace {

class HostFiles : public FileService {
 public:
  OpenedFile Open(const std::string& path, FileKind kind, std::string& problem) const override {
    // O_NONBLOCK only for the opening: a FIFO without a writer would block here for ever.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
      problem = std::strerror(errno);
      return nullptr;
    }
    struct stat info{};
    if (::fstat(fd, &info) != 0) {
      problem = std::strerror(errno);
      ::close(fd);
      return nullptr;
    }
    const bool isStream = S_ISFIFO(info.st_mode) || S_ISCHR(info.st_mode) || S_ISSOCK(info.st_mode);
    if (!S_ISREG(info.st_mode) && !(isStream && kind == FileKind::RegularOrStream)) {
      problem = S_ISDIR(info.st_mode) ? "is a directory" : "is not a regular file";
      ::close(fd);
      return nullptr;
    }
    // Reads block as usual from here on: a stream is waited for, not taken for ended.
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) {
      problem = std::strerror(errno);
      ::close(fd);
      return nullptr;
    }
    OpenedFile file(::fdopen(fd, "rb"));
    if (!file) {
      problem = std::strerror(errno);
      ::close(fd);
    }
    return file;
  }
};

}  // namespace

const FileService& HostFileService() {
  static const HostFiles host;  // holds no state
  return host;
}

std::optional<std::uint64_t> RegularFileSize(std::FILE* file) {
  struct stat info{};
  if (file == nullptr || ::fstat(fileno(file), &info) != 0 || !S_ISREG(info.st_mode)) return std::nullopt;
  return static_cast<std::uint64_t>(info.st_size);
}

std::optional<std::string> ReadSmallFile(const FileService& files, const std::string& path, std::size_t limit) {
  std::string problem;
  const OpenedFile file = files.Open(path, FileKind::Regular, problem);
  if (!file) return std::nullopt;
  // The size is only a first look: the file may grow while it is read.
  if (const auto size = RegularFileSize(file.get()); size && *size > limit) return std::nullopt;
  std::string bytes(limit + 1, '\0');
  bytes.resize(std::fread(bytes.data(), 1, bytes.size(), file.get()));
  if (bytes.size() > limit || std::ferror(file.get())) return std::nullopt;
  return bytes;
}

OpenedFile OpenTemporaryFile() { return OpenedFile(OpenTemporaryStream("vemtrax")); }
