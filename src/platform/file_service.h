#pragma once
// Every file the program reads (exports, fonts, settings, the state file) is opened here.
// Opening never blocks, since a FIFO without a writer or a device would hang open() for ever,
// and what must be a regular file is checked on the opened descriptor, so that nothing can be
// put in its place between the look and the opening. Tests replace the service to make opens
// and reads fail.
#include <cstdint>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>

struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};
using OpenedFile = std::unique_ptr<std::FILE, FileCloser>;

enum class FileKind {
  Regular,         // a regular file only
  RegularOrStream  // a pipe or character device is taken too, to be read once as it comes
};

class FileService {
 public:
  virtual ~FileService() = default;
  // path opened for reading (close-on-exec); null with the reason in problem. kind says what
  // is taken besides a regular file; a directory never is.
  virtual OpenedFile Open(const std::string& path, FileKind kind, std::string& problem) const = 0;
};

// The host's files.
const FileService& HostFileService();

// Whether the opened file is a regular file, and its size then.
std::optional<std::uint64_t> RegularFileSize(std::FILE* file);

// The whole of a small regular file; nothing when it cannot be opened, is no regular file or
// holds more than limit bytes.
std::optional<std::string> ReadSmallFile(const FileService& files, const std::string& path, std::size_t limit);

// A file of the run's own in $TMPDIR (/tmp when unset), open for writing and reading back and
// already gone from the directory, so that it vanishes with the program however that ends;
// null when none can be made.
OpenedFile OpenTemporaryFile();
