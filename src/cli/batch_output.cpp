/*
 * Opens the place a print run writes to and settles the result once the run is over. Open picks
 * the port: a buffered stream for "-", a preview port for drawn pages, or a host port for a
 * command, a device or a regular file. A regular file is written under a part name, and Finish
 * moves it over the final one, so a failed run leaves the old file as it was. partPath_ carries
 * that state: while it is not empty, Discard and the destructor remove the part file.
 */
#include "cli/batch_output.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <span>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "platform/part_file.h"
#include "platform/preview_port.h"
#include "platform/printer_ports.h"

namespace {

namespace fs = std::filesystem;

constexpr std::size_t kStreamBuffer = 1 << 16;

// A file's final place: a link is followed, so that the file it names is replaced.
std::string FinalPlace(const std::string& path) {
  std::error_code error;
  // Renaming onto a link would replace the link itself. The error_code forms do not throw; if the
  // link cannot be resolved, the path is used as given.
  if (fs::is_symlink(path, error)) {
    const fs::path target = fs::weakly_canonical(path, error);
    if (!error) return target.string();
  }
  return path;
}

// Whether the program of a command can be run, looked for as posix_spawnp looks for it.
bool CanRun(const std::string& program) {
  if (program.find('/') != std::string::npos) return ::access(program.c_str(), X_OK) == 0;
  const char* searchPath = std::getenv("PATH");
  // The fallback is for an unset PATH only; one that is set but empty has a single empty entry.
  std::string_view directories = searchPath != nullptr ? searchPath : "/usr/bin:/bin";
  while (true) {
    const std::size_t colon = directories.find(':');
    const std::string_view directory = directories.substr(0, colon);
    // An empty entry means the current directory: in "/usr/bin::/bin" the second try is "./" and
    // the program.
    const std::string candidate = (directory.empty() ? std::string(".") : std::string(directory)) + "/" + program;
    if (::access(candidate.c_str(), X_OK) == 0) return true;
    // No further colon means the last directory has just been tried.
    if (colon == std::string_view::npos) return false;
    directories.remove_prefix(colon + 1);
  }
}

}  // namespace

// Standard output, written in blocks; a reader that went away is an I/O error.
class StreamPort : public PrinterPort {
 public:
  // The descriptor is borrowed and never closed here.
  explicit StreamPort(int fd) : fd_(fd) { held_.reserve(kStreamBuffer); }
  std::uint8_t PrintChar(std::uint8_t byte) override {
    // Room is made before the byte is stored, so a byte refused with an error is not held and can
    // be sent again without doubling.
    if (held_.size() >= kStreamBuffer)
      if (const std::uint8_t status = Flush(); status != printer_status::Ok) return status;
    held_.push_back(byte);
    return printer_status::Ok;
  }
  std::size_t PrintChars(std::span<const std::uint8_t> bytes, std::uint8_t& status) override {
    std::size_t taken = 0;
    while (taken < bytes.size()) {
      // On an error the count tells the caller where to resume. For 100000 bytes and an empty
      // buffer, 65536 are taken and flushed, then the other 34464 are held.
      if (held_.size() >= kStreamBuffer)
        if ((status = Flush()) != printer_status::Ok) return taken;
      const std::size_t room = std::min(kStreamBuffer - held_.size(), bytes.size() - taken);
      held_.insert(held_.end(), bytes.begin() + static_cast<std::ptrdiff_t>(taken),
                   bytes.begin() + static_cast<std::ptrdiff_t>(taken + room));
      taken += room;
    }
    status = printer_status::Ok;
    return taken;
  }
  std::uint8_t Flush() override {
    std::size_t done = 0;
    while (done < held_.size()) {
      const ssize_t written = ::write(fd_, held_.data() + done, held_.size() - done);
      if (written < 0 && errno == EINTR) continue;
      // A write of nothing counts as an error too, or the loop might never end.
      if (written <= 0) {
        // What did get out is dropped, so that another Flush continues after it and repeats
        // nothing.
        held_.erase(held_.begin(), held_.begin() + static_cast<std::ptrdiff_t>(done));
        error_ = written < 0 ? errno : EIO;
        return error_ == ENOSPC ? printer_status::OutOfPaper : printer_status::IoError;
      }
      done += static_cast<std::size_t>(written);
    }
    held_.clear();
    return printer_status::Ok;
  }
  // Drops only what is still held; bytes already written cannot be called back.
  void Abandon() override { held_.clear(); }
  std::uint8_t EndRun() override { return Flush(); }
  PrinterFault LastFault() const override {
    if (error_ == 0) return {};
    return {"standard output", std::strerror(error_)};
  }

 private:
  int fd_;
  int error_ = 0;  // of the write that failed
  std::vector<std::uint8_t> held_;
};

// Returns null with the reason in problem when the destination cannot be used. printerType is
// needed by the preview port alone.
std::unique_ptr<BatchOutput> BatchOutput::Open(const std::string& destination, const std::string& directory,
                                               std::function<std::int8_t()> printerType, std::string& problem,
                                               bool drawPictures) {
  std::unique_ptr<BatchOutput> output(new BatchOutput);
  output->name_ = destination == "-" ? "standard output" : destination;
  if (destination == "-") {
    output->port_ = std::make_unique<StreamPort>(STDOUT_FILENO);
    return output;
  }
  PrinterDestination named = DestinationFor(0, destination.c_str(), directory);
  if (named.isCommand) {
    if (named.command.empty()) {
      problem = "no command after '|'";
      return nullptr;
    }
    if (!CanRun(named.command.front())) {
      problem = named.command.front() + ": command not found";
      return nullptr;
    }
    // named is moved away here, so its command must be read before this line.
    output->port_ = std::make_unique<HostPrinterPort>(std::move(named));
    return output;
  }

  const std::string& path = named.path;
  const std::string place = FinalPlace(path);
  if (drawPictures && IsPreviewDestination(path)) {
    // Checked now, so that a wrong directory is told before the whole run.
    std::string part = CreatePartFile(place, problem);
    if (part.empty()) return nullptr;
    std::remove(part.c_str());
    ForgetPartFile(part);
    output->isPicture_ = true;
    output->port_ = std::make_unique<PreviewPort>(place, std::move(printerType), false);
    return output;
  }
  struct stat info{};
  // stat follows links, so a link to a device is treated as the device.
  const bool exists = ::stat(path.c_str(), &info) == 0;
  if (exists && !S_ISREG(info.st_mode)) {
    // A device or a pipe is written as it is; a device that cannot be opened is told now.
    if (S_ISCHR(info.st_mode)) {
      // Opened without blocking, so that a device that is not ready cannot hang the start, and
      // without becoming the controlling terminal. Pipes are left out of the trial: opening and
      // closing one would show its reader an end of file.
      const int fd = ::open(path.c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
      if (fd < 0) {
        problem = std::strerror(errno);
        return nullptr;
      }
      ::close(fd);
    }
    output->port_ = std::make_unique<HostPrinterPort>(PrinterDestination{false, path, {}});
    return output;
  }
  output->finalPath_ = place;
  output->partPath_ = CreatePartFile(output->finalPath_, problem);
  if (output->partPath_.empty()) return nullptr;
  output->port_ = std::make_unique<HostPrinterPort>(PrinterDestination{false, output->partPath_, {}});
  return output;
}

BatchOutput::~BatchOutput() {
  port_.reset();  // closes the destination before a part file left over is removed
  if (!partPath_.empty()) std::remove(partPath_.c_str());
  ForgetPartFile(partPath_);
}

bool BatchOutput::Finish(std::string& problem) {
  if (isPicture_) {
    // The cast holds because Open sets isPicture_ only together with a PreviewPort.
    auto& pictures = static_cast<PreviewPort&>(*port_);
    if (!pictures.Draw()) {
      problem = pictures.Problem();
      return false;
    }
    return true;
  }
  // A stream, a command or a device has nothing to move.
  if (partPath_.empty()) return true;
  // The file replaced keeps its permissions, and its owner and group where the user may give
  // them (a group the user is in, any owner as root).
  struct stat old{};
  if (::stat(finalPath_.c_str(), &old) == 0 && S_ISREG(old.st_mode)) {
    // Ownership comes before the mode, since chown may clear the set-user-ID and set-group-ID bits
    // that chmod then restores. The second try passes -1 to leave the owner alone.
    if (::chown(partPath_.c_str(), old.st_uid, old.st_gid) != 0 && ::chown(partPath_.c_str(), -1, old.st_gid) != 0) {
      // Neither: the new file is the user's own.
    }
    ::chmod(partPath_.c_str(), old.st_mode & 07777);
  }
  if (std::rename(partPath_.c_str(), finalPath_.c_str()) != 0) {
    // Read before Discard, whose own calls may change errno.
    problem = std::strerror(errno);
    Discard();
    return false;
  }
  ForgetPartFile(partPath_);
  // Cleared so that the destructor does not remove anything after a successful move.
  partPath_.clear();
  return true;
}

int BatchOutput::Sheets() const { return isPicture_ ? static_cast<const PreviewPort&>(*port_).Sheets() : 0; }

bool BatchOutput::WouldReplace(const std::string& path) const {
  std::error_code error;
  // Compares the files themselves, not their spelling, so "a.prn" and "./a.prn" match. If the
  // comparison fails, the answer is false.
  return !finalPath_.empty() && fs::equivalent(finalPath_, path, error);
}

void BatchOutput::Discard() {
  if (isPicture_) static_cast<PreviewPort&>(*port_).Discard();
  if (!partPath_.empty()) std::remove(partPath_.c_str());
  ForgetPartFile(partPath_);
  partPath_.clear();
}

std::string DefaultDestination(const std::string& input, bool standardOutputIsTerminal) {
  if (!standardOutputIsTerminal) return "-";
  const std::size_t slash = input.rfind('/');
  const std::size_t dot = input.rfind('.');
  // The dot must lie in the last part of the path and not begin it: "games/a.pgn" has its slash at
  // 5 and its dot at 7, giving "games/a.prn", while "games/.pgn" becomes "games/.pgn.prn".
  const bool hasExtension = dot != std::string::npos && (slash == std::string::npos || dot > slash + 1);
  return (hasExtension ? input.substr(0, dot) : input) + ".prn";
}
