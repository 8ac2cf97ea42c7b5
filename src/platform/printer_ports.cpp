#include "platform/printer_ports.h"

#include "platform/child_processes.h"

#include <cerrno>
#include <climits>
#include <csignal>
#include <cstring>
#include <cstdlib>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

#if defined(__linux__)
#include <linux/lp.h>
#endif

extern char** environ;

namespace {

constexpr const char* kVariables[] = {"VEMTRAX_LPT1", "VEMTRAX_LPT2", "VEMTRAX_LPT3"};
constexpr char kCommandMark = '|';
constexpr std::chrono::milliseconds kWritablePoll{50};
constexpr std::chrono::milliseconds kRefusedPause{10};
constexpr std::chrono::milliseconds kExitPoll{10};

std::string InDirectory(const std::string& directory, const std::string& name) {
  if (directory.empty() || name.front() == '/') return name;
  return directory.back() == '/' ? directory + name : directory + "/" + name;
}

std::vector<std::string> SplitAtBlanks(const std::string& text) {
  std::vector<std::string> words;
  std::string word;
  for (char c : text) {
    if (c == ' ' || c == '\t') {
      if (!word.empty()) words.push_back(std::move(word));
      word.clear();
    } else {
      word += c;
    }
  }
  if (!word.empty()) words.push_back(std::move(word));
  return words;
}

// A full disk (or quota) is the printer's paper running out; everything else is an I/O error.
std::uint8_t StatusForError(int error) {
  return error == ENOSPC || error == EDQUOT ? printer_status::OutOfPaper : printer_status::IoError;
}

// 21512 as "21,512".
std::string Grouped(std::uint64_t value) {
  std::string digits = std::to_string(value);
  for (std::size_t at = digits.size(); at > 3; at -= 3) digits.insert(at - 3, ",");
  return digits;
}

std::string Duration(std::chrono::milliseconds span) {
  if (span.count() % 1000 != 0) return std::to_string(span.count()) + " ms";
  return std::to_string(span.count() / 1000) + " seconds";
}

}  // namespace

PrinterDestination DestinationFor(int port, const char* value, const std::string& startDir) {
  PrinterDestination destination;
  const std::string text = value ? value : "";
  if (text.empty()) {
    destination.path = InDirectory(startDir, "LPT" + std::to_string(port + 1) + ".PRN");
    destination.linksOnlyOf = ::geteuid();
  } else if (text.front() == kCommandMark) {
    destination.isCommand = true;
    destination.command = SplitAtBlanks(text.substr(1));
  } else {
    destination.path = InDirectory(startDir, text);
  }
  return destination;
}

std::string DestinationLabel(const PrinterDestination& destination) {
  if (!destination.isCommand) return destination.path;
  std::string label(1, kCommandMark);
  for (const std::string& word : destination.command) label += (label.size() > 1 ? " " : "") + word;
  return label;
}

HostPrinterPort::HostPrinterPort(PrinterDestination destination, std::chrono::milliseconds stallLimit)
    : destination_(std::move(destination)), stallLimit_(stallLimit) {}

HostPrinterPort::~HostPrinterPort() { EndRun(); }

void HostPrinterPort::BeginRun() {
  if (fd_ >= 0 || command_ > 0 || heldCount_ > 0) EndRun();  // an earlier run that was not ended
  abandoned_ = false;
  stopped_ = false;
  written_ = 0;
  emptyBeforeFirstWrite_ = true;
  faultReason_.clear();
  // The destination opens with the first byte: a run without output sends no empty job and
  // leaves an old file as it was.
}

std::uint8_t HostPrinterPort::PrintChar(std::uint8_t byte) {
  if (stopped_) return printer_status::Ok;
  // A command is started only when its first bytes are sent (MakeRoom), a file opened at once.
  if (fd_ < 0 && !destination_.isCommand)
    if (const std::uint8_t status = Open(); status != printer_status::Ok) return status;
  if (heldCount_ >= kBufferSize)
    if (const std::uint8_t status = MakeRoom(); status != printer_status::Ok) return status;
  if (stopped_) return printer_status::Ok;  // stopped while waiting for the destination
  held_[heldCount_++] = byte;
  return printer_status::Ok;
}

std::size_t HostPrinterPort::PrintChars(std::span<const std::uint8_t> bytes, std::uint8_t& status) {
  std::size_t taken = 0;
  while (taken < bytes.size()) {
    if (heldCount_ >= kBufferSize || (fd_ < 0 && !destination_.isCommand) || stopped_) {
      // The byte-wise path opens and flushes, and reports a fault for the byte it refuses.
      if ((status = PrintChar(bytes[taken])) != printer_status::Ok) return taken;
      ++taken;
      continue;
    }
    const std::size_t room = std::min(kBufferSize - heldCount_, bytes.size() - taken);
    std::memcpy(held_.data() + heldCount_, bytes.data() + taken, room);
    heldCount_ += room;
    taken += room;
  }
  status = printer_status::Ok;
  return taken;
}

std::uint8_t HostPrinterPort::Flush() {
  if ((heldCount_ == 0 && unwritten_.empty()) || stopped_) return printer_status::Ok;
  if (fd_ < 0)
    if (const std::uint8_t status = Open(); status != printer_status::Ok) return status;
  if (const std::uint8_t status = WriteUnwritten(true); status != printer_status::Ok) return status;
  return Write(true);
}

// The block is full. A file keeps its old contents, and a command is not started, until the
// run has shown that it gets going: the start of the run (the page printers' initialisation
// with its font downloads) is kept back until it outgrows kFileStartHold or the run flushes or
// ends, so that a run that fails on its input at once sends nothing.
std::uint8_t HostPrinterPort::MakeRoom() {
  const bool holdsStart = isRegularFile_ || destination_.isCommand;
  if (holdsStart && written_ == 0 && unwritten_.size() + heldCount_ <= kFileStartHold) {
    unwritten_.insert(unwritten_.end(), held_.begin(), held_.begin() + static_cast<std::ptrdiff_t>(heldCount_));
    heldCount_ = 0;
    return printer_status::Ok;
  }
  return Flush();
}

// Just before the run's first byte goes to a regular file: the old contents go.
std::uint8_t HostPrinterPort::EmptyOldFile() {
  if (!emptyBeforeFirstWrite_ || !isRegularFile_) return printer_status::Ok;
  if (::ftruncate(fd_, 0) != 0) return Fault(StatusForError(errno), std::strerror(errno));
  emptyBeforeFirstWrite_ = false;
  return printer_status::Ok;
}

// The start kept back; what a fault leaves stays for the retry.
std::uint8_t HostPrinterPort::WriteUnwritten(bool waitForDestination) {
  std::size_t count = 0;
  const std::uint8_t status = WriteBlock({unwritten_.data(), unwritten_.size()}, waitForDestination, count);
  unwritten_.erase(unwritten_.begin(), unwritten_.begin() + static_cast<std::ptrdiff_t>(count));
  return status;
}

// Writes what is held; without waiting, only what the destination takes at once.
std::uint8_t HostPrinterPort::Write(bool waitForDestination) {
  std::size_t count = 0;
  const std::uint8_t status = WriteBlock({held_.data(), heldCount_}, waitForDestination, count);
  // Whatever the destination did not take moves to the front for the next write.
  heldCount_ -= count;
  std::memmove(held_.data(), held_.data() + count, heldCount_);
  return status;
}

// Writes bytes, counting in written what the destination took; without waiting, only what it
// takes at once.
std::uint8_t HostPrinterPort::WriteBlock(std::span<const std::uint8_t> bytes, bool waitForDestination,
                                         std::size_t& written) {
  using Clock = std::chrono::steady_clock;
  Clock::time_point stalledSince{};
  bool stalled = false;
  int refusedInARow = 0;
  while (written < bytes.size()) {
    if (const std::uint8_t status = EmptyOldFile(); status != printer_status::Ok) return status;
    const ssize_t took = ::write(fd_, bytes.data() + written, bytes.size() - written);
    if (took > 0) {
      written += static_cast<std::size_t>(took);
      written_ += static_cast<std::uint64_t>(took);
      stalled = false;
      refusedInARow = 0;
      continue;
    }
    if (took < 0 && errno == EINTR) continue;
    if (took == 0 && isRegularFile_) return Fault(printer_status::OutOfPaper, std::strerror(ENOSPC));
    if (took < 0 && errno != EAGAIN && errno != EWOULDBLOCK) {
      if (errno == EPIPE && command_ > 0) return Fault(printer_status::IoError, CommandTook(runEnding_));
      return Fault(StatusForError(errno), std::strerror(errno));
    }
    if (!waitForDestination) return printer_status::Ok;

    // The destination takes nothing now: a printer that says why is asked, else wait a while.
    if (const std::uint8_t status = DeviceStatus(); status != printer_status::Ok)
      return Fault(status, status == printer_status::OutOfPaper ? "the printer is out of paper"
                                                                 : "the printer reports an error or is off line");
    const Clock::time_point now = Clock::now();
    if (!stalled) {
      stalled = true;
      stalledSince = now;
    } else if (now - stalledSince >= stallLimit_) {
      return Fault(printer_status::TimeOut, "took no byte for " + Duration(stallLimit_));
    }
    stalledSince += Wait();
    if (stopped_) return printer_status::Ok;
    pollfd ready{fd_, POLLOUT, 0};
    const int polled = ::poll(&ready, 1, static_cast<int>(kWritablePoll.count()));
    // Some devices report ready and still refuse; do not spin on them.
    if (polled > 0 && ++refusedInARow > 1) std::this_thread::sleep_for(kRefusedPause);
  }
  return printer_status::Ok;
}

void HostPrinterPort::Abandon() {
  heldCount_ = 0;
  unwritten_.clear();
  abandoned_ = true;
}

void HostPrinterPort::Cancel() {
  if (fd_ >= 0 && !stopped_ && WriteUnwritten(false) == printer_status::Ok && unwritten_.empty()) Write(false);
  stopped_ = true;
  Abandon();
}

void HostPrinterPort::DiscardIfNothingWritten() {
  if (written_ > 0) return;
  Abandon();  // a command started for the run gets no job at all
}

std::uint8_t HostPrinterPort::EndRun() {
  runEnding_ = true;
  std::uint8_t status = Flush();
  runEnding_ = false;
  heldCount_ = 0;
  unwritten_.clear();
  if (command_ > 0) {
    if (status == printer_status::Ok && !abandoned_) status = AwaitCommandInput();
    if (command_ > 0 && (status != printer_status::Ok || abandoned_)) EndCommand();
  }
  if (fd_ >= 0) {
    // A file system may report a write fault only on closing.
    if (::close(fd_) != 0 && errno != EINTR && status == printer_status::Ok)
      status = Fault(StatusForError(errno), std::strerror(errno));
    fd_ = -1;
  }
  if (command_ > 0) status = AwaitCommandExit();
  // After a cancel the command may well fail on its cut input; the user knows.
  if (abandoned_) status = printer_status::Ok;
  abandoned_ = false;
  stopped_ = false;
  return status;
}

PrinterFault HostPrinterPort::LastFault() const {
  if (faultReason_.empty()) return {};
  return {DestinationLabel(destination_), faultReason_};
}

std::uint8_t HostPrinterPort::Fault(std::uint8_t status, std::string reason) {
  faultReason_ = std::move(reason);
  return status;
}

// The time the hook took (the user answering a question) is not the destination's.
std::chrono::steady_clock::duration HostPrinterPort::Wait() const {
  const auto start = std::chrono::steady_clock::now();
  if (onWait_) onWait_();
  return std::chrono::steady_clock::now() - start;
}

std::uint8_t HostPrinterPort::Open() {
  return destination_.isCommand ? StartCommand() : OpenPath();
}

// Opened first and then looked at through the same descriptor, so that nothing can be put in
// its place between the look and the opening. Not truncated here: an old file stays until the
// run writes its first byte.
std::uint8_t HostPrinterPort::OpenPath() {
  const char* path = destination_.path.c_str();
  faultReason_.clear();
  // A device or pipe is written without blocking, so that a stalled printer can time out.
  const int flags = O_WRONLY | O_CREAT | O_CLOEXEC | O_NOCTTY | O_NONBLOCK;
  const int fd = destination_.linksOnlyOf ? OpenOwnLink(path, flags) : ::open(path, flags, 0666);
  if (fd < 0) {
    if (faultReason_.empty()) faultReason_ = std::strerror(errno);
    return printer_status::IoError;
  }
  struct stat info{};
  if (::fstat(fd, &info) != 0) {
    ::close(fd);
    return Fault(printer_status::IoError, std::strerror(errno));
  }
  fd_ = fd;
  isRegularFile_ = S_ISREG(info.st_mode);
  isCharacterDevice_ = S_ISCHR(info.st_mode);
  return printer_status::Ok;
}

// Follows a symbolic link at path only when it belongs to the user: the link is opened itself,
// its owner read from that descriptor, and its target opened as read from that descriptor. A
// target that is a link again is refused, whoever owns it.
int HostPrinterPort::OpenOwnLink(const char* path, int flags) {
  for (int attempt = 0; attempt < 2; ++attempt) {
    const int fd = ::open(path, flags | O_NOFOLLOW, 0666);
    if (fd >= 0 || errno != ELOOP) return fd;
    const int link = ::open(path, O_PATH | O_NOFOLLOW | O_CLOEXEC);
    if (link < 0) return -1;
    struct stat info{};
    if (::fstat(link, &info) != 0 || !S_ISLNK(info.st_mode)) {
      ::close(link);
      continue;  // replaced meanwhile: look again
    }
    if (info.st_uid != *destination_.linksOnlyOf) {
      ::close(link);
      faultReason_ = "link of another user";
      errno = EPERM;
      return -1;
    }
    std::string target(PATH_MAX, '\0');
    const ssize_t length = ::readlinkat(link, "", target.data(), target.size());
    ::close(link);
    if (length < 0) return -1;
    target.resize(static_cast<std::size_t>(length));
    if (!target.empty() && target.front() != '/') {
      const std::string& where = destination_.path;
      const std::size_t slash = where.rfind('/');
      if (slash != std::string::npos) target = where.substr(0, slash + 1) + target;
    }
    // One link only: a link it leads to may be another user's.
    const int opened = ::open(target.c_str(), flags | O_NOFOLLOW, 0666);
    if (opened < 0 && errno == ELOOP) faultReason_ = "link to another link";
    return opened;
  }
  errno = ELOOP;
  return -1;
}

std::uint8_t HostPrinterPort::StartCommand() {
  if (destination_.command.empty()) return Fault(printer_status::IoError, "no command given");
  // A command that ends early must show as a failed write (EPIPE), not end the program.
  std::signal(SIGPIPE, SIG_IGN);

  int pipeEnds[2];
  if (::pipe2(pipeEnds, O_CLOEXEC) != 0) return Fault(printer_status::IoError, std::strerror(errno));

  // The command reads the pipe; what it prints would only spoil the screen.
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, pipeEnds[0], STDIN_FILENO);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  sigset_t defaults;
  sigemptyset(&defaults);
  sigaddset(&defaults, SIGPIPE);
  posix_spawnattr_setsigdefault(&attributes, &defaults);
  // A group of its own, so that the whole of a script (`cat | spooler`) is ended with it; nor
  // does Ctrl-C at the terminal reach it before this program ends it.
  posix_spawnattr_setpgroup(&attributes, 0);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETPGROUP);

  std::vector<char*> arguments;
  for (std::string& word : destination_.command) arguments.push_back(word.data());
  arguments.push_back(nullptr);
  pid_t child = -1;
  const int failed = ::posix_spawnp(&child, arguments[0], &actions, &attributes, arguments.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attributes);
  ::close(pipeEnds[0]);
  if (failed != 0) {
    ::close(pipeEnds[1]);
    const std::string& name = destination_.command.front();
    return Fault(printer_status::IoError, name + ": " + (failed == ENOENT ? "command not found" : std::strerror(failed)));
  }
  RememberChild(child);
  ::fcntl(pipeEnds[1], F_SETFL, O_NONBLOCK);
  fd_ = pipeEnds[1];
  isCharacterDevice_ = false;
  isRegularFile_ = false;
  command_ = child;
  return printer_status::Ok;
}

// What is still in the pipe, not read by the command.
std::uint64_t HostPrinterPort::UnreadByCommand() const {
  int unread = 0;
  if (fd_ < 0 || ::ioctl(fd_, FIONREAD, &unread) != 0 || unread < 0) return 0;
  return static_cast<std::uint64_t>(unread);
}

// A command that ended short of its input: how much of the job it read. Before the run's end
// the job's length is not known yet, only that of its start.
std::string HostPrinterPort::CommandTook(bool wholeJob) const {
  return "took " + Grouped(written_ - UnreadByCommand()) + " of " + (wholeJob ? "" : "the first ") +
         Grouped(JobBytes()) + " bytes";
}

// Waits, with the input still open, until the command has read every byte: a command that ends
// before that has lost the rest (a pipe's buffer holds a small job whole, so the writes alone
// cannot tell). A command that reads nothing for the stall limit has timed out.
std::uint8_t HostPrinterPort::AwaitCommandInput() {
  using Clock = std::chrono::steady_clock;
  std::uint64_t unread = UnreadByCommand();
  Clock::time_point lastProgress = Clock::now();
  while (unread > 0) {
    int exit = 0;
    if (::waitpid(command_, &exit, WNOHANG) == command_) {
      ForgetChild(command_);
      command_ = -1;
      return Fault(printer_status::IoError, CommandTook(true));
    }
    if (Clock::now() - lastProgress >= stallLimit_)
      return Fault(printer_status::TimeOut, "took no byte for " + Duration(stallLimit_));
    lastProgress += Wait();
    if (abandoned_) return printer_status::Ok;
    std::this_thread::sleep_for(kExitPoll);
    const std::uint64_t now = UnreadByCommand();
    if (now != unread) lastProgress = Clock::now();
    unread = now;
  }
  return printer_status::Ok;
}

// The command has its input closed; it should end soon. One that does not end within the
// stall limit has timed out and is ended.
std::uint8_t HostPrinterPort::AwaitCommandExit() {
  auto deadline = std::chrono::steady_clock::now() + stallLimit_;
  for (;;) {
    int exit = 0;
    const pid_t done = ::waitpid(command_, &exit, WNOHANG);
    if (done == command_ || (done < 0 && errno != EINTR)) {
      ForgetChild(command_);
      command_ = -1;
      if (done < 0) return Fault(printer_status::IoError, std::strerror(errno));
      if (WIFEXITED(exit) && WEXITSTATUS(exit) == 0) return printer_status::Ok;
      return Fault(printer_status::IoError, WIFEXITED(exit) ? "exited with status " + std::to_string(WEXITSTATUS(exit))
                                                            : "ended by signal " + std::to_string(WTERMSIG(exit)));
    }
    if (std::chrono::steady_clock::now() >= deadline) {
      EndCommand();
      return Fault(printer_status::TimeOut, "did not end within " + Duration(stallLimit_));
    }
    deadline += Wait();
    if (abandoned_) {
      EndCommand();
      return printer_status::Ok;
    }
    std::this_thread::sleep_for(kExitPoll);
  }
}

// Ends the command (its whole group) before it sees the end of its input, so that a spooler
// does not print the cut job: SIGTERM, and SIGKILL after a grace period. The input is closed
// only once SIGTERM is on its way.
void HostPrinterPort::EndCommand() {
  ::kill(-command_, SIGTERM);
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  EndChild(command_, onWait_);
  command_ = -1;
}

// The parallel-port status where the device offers it: paper out, or an error or offline
// printer. Anything else (no such status, or a printer merely busy) is not a fault yet.
std::uint8_t HostPrinterPort::DeviceStatus() const {
#if defined(__linux__) && defined(LPGETSTATUS)
  if (!isCharacterDevice_) return printer_status::Ok;
  int status = 0;
  if (::ioctl(fd_, LPGETSTATUS, &status) != 0) return printer_status::Ok;
  if (status & LP_POUTPA) return printer_status::OutOfPaper;
  if (!(status & LP_PERRORP) || !(status & LP_PSELECD)) return printer_status::IoError;
#endif
  return printer_status::Ok;
}

HostPrinterPorts::HostPrinterPorts(const std::string& startDir) {
  for (int n = 0; n < 3; ++n)
    ports_[static_cast<std::size_t>(n)] = std::make_unique<HostPrinterPort>(DestinationFor(n, std::getenv(kVariables[n]), startDir));
}

void HostPrinterPorts::SetWaitHook(const std::function<void()>& hook) {
  for (const auto& port : ports_) port->SetWaitHook(hook);
}

HostPrinterPorts::HostPrinterPorts(std::array<PrinterDestination, 3> destinations, std::chrono::milliseconds stallLimit) {
  for (std::size_t n = 0; n < 3; ++n) ports_[n] = std::make_unique<HostPrinterPort>(std::move(destinations[n]), stallLimit);
}

PrinterPort& HostPrinterPorts::Port(int port) {
  return *ports_[port >= 0 && port < 3 ? static_cast<std::size_t>(port) : 0];
}
