#include "platform/printer_ports.h"

#include <cerrno>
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

}  // namespace

PrinterDestination DestinationFor(int port, const char* value, const std::string& startDir) {
  PrinterDestination destination;
  const std::string text = value ? value : "";
  if (text.empty()) {
    destination.path = InDirectory(startDir, "LPT" + std::to_string(port + 1) + ".PRN");
  } else if (text.front() == kCommandMark) {
    destination.isCommand = true;
    destination.command = SplitAtBlanks(text.substr(1));
  } else {
    destination.path = InDirectory(startDir, text);
  }
  return destination;
}

HostPrinterPort::HostPrinterPort(PrinterDestination destination, std::chrono::milliseconds stallLimit)
    : destination_(std::move(destination)), stallLimit_(stallLimit) {}

HostPrinterPort::~HostPrinterPort() {
  EndRun();
  ReapLateCommands();
}

void HostPrinterPort::BeginRun() {
  if (fd_ >= 0 || command_ > 0 || heldCount_ > 0) EndRun();  // an earlier run that was not ended
  abandoned_ = false;
  createAnew_ = true;
  // A file is created now, so that a run leaves exactly its own output even when it prints
  // nothing; a fault here shows at the first byte, which opens again. A command starts with the
  // first byte, so that a run without output sends no empty job.
  if (!destination_.isCommand) Open();
}

std::uint8_t HostPrinterPort::PrintChar(std::uint8_t byte) {
  if (fd_ < 0)
    if (const std::uint8_t status = Open(); status != printer_status::Ok) return status;
  if (heldCount_ >= kBufferSize)
    if (const std::uint8_t status = Flush(); status != printer_status::Ok) return status;
  held_[heldCount_++] = byte;
  return printer_status::Ok;
}

std::size_t HostPrinterPort::PrintChars(std::span<const std::uint8_t> bytes, std::uint8_t& status) {
  std::size_t taken = 0;
  while (taken < bytes.size()) {
    if (heldCount_ >= kBufferSize || fd_ < 0) {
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
  if (heldCount_ == 0) return printer_status::Ok;
  if (fd_ < 0)
    if (const std::uint8_t status = Open(); status != printer_status::Ok) return status;

  using Clock = std::chrono::steady_clock;
  Clock::time_point stalledSince{};
  bool stalled = false;
  int refusedInARow = 0;
  while (heldCount_ > 0) {
    const ssize_t written = ::write(fd_, held_.data(), heldCount_);
    if (written > 0) {
      // Whatever the destination did not take moves to the front for the next write.
      heldCount_ -= static_cast<std::size_t>(written);
      std::memmove(held_.data(), held_.data() + written, heldCount_);
      stalled = false;
      refusedInARow = 0;
      continue;
    }
    if (written < 0 && errno == EINTR) continue;
    if (written < 0 && errno != EAGAIN && errno != EWOULDBLOCK) return StatusForError(errno);

    // The destination takes nothing now: a printer that says why is asked, else wait a while.
    if (const std::uint8_t status = DeviceStatus(); status != printer_status::Ok) return status;
    const Clock::time_point now = Clock::now();
    if (!stalled) {
      stalled = true;
      stalledSince = now;
      if (onWait_) onWait_();
    } else if (now - stalledSince >= stallLimit_) {
      return printer_status::TimeOut;
    }
    pollfd ready{fd_, POLLOUT, 0};
    const int polled = ::poll(&ready, 1, static_cast<int>(kWritablePoll.count()));
    // Some devices report ready and still refuse; do not spin on them.
    if (polled > 0 && ++refusedInARow > 1) std::this_thread::sleep_for(kRefusedPause);
  }
  return printer_status::Ok;
}

void HostPrinterPort::Abandon() {
  heldCount_ = 0;
  abandoned_ = true;
}

std::uint8_t HostPrinterPort::EndRun() {
  std::uint8_t status = printer_status::Ok;
  if (heldCount_ > 0) {
    status = Flush();
    heldCount_ = 0;
  }
  if (fd_ >= 0) {
    // A file system may report a write fault only on closing.
    if (::close(fd_) != 0 && errno != EINTR && status == printer_status::Ok) status = StatusForError(errno);
    fd_ = -1;
  }
  if (command_ > 0) {
    const std::uint8_t exit = WaitForCommand();
    if (status == printer_status::Ok) status = exit;
  }
  ReapLateCommands();
  // After a cancel the command may well fail on its cut input; the user knows.
  if (abandoned_) status = printer_status::Ok;
  abandoned_ = false;
  return status;
}

std::uint8_t HostPrinterPort::Open() {
  return destination_.isCommand ? StartCommand() : OpenPath();
}

std::uint8_t HostPrinterPort::OpenPath() {
  const char* path = destination_.path.c_str();
  struct stat info{};
  const bool special = ::stat(path, &info) == 0 && !S_ISREG(info.st_mode);
  int flags = O_WRONLY | O_CLOEXEC | O_NOCTTY;
  // A device or pipe is written without blocking, so that a stalled printer can time out.
  if (special)
    flags |= O_NONBLOCK;
  else
    flags |= O_CREAT | (createAnew_ ? O_TRUNC : O_APPEND);
  const int fd = ::open(path, flags, 0666);
  if (fd < 0) return StatusForError(errno);
  fd_ = fd;
  isCharacterDevice_ = special && S_ISCHR(info.st_mode);
  if (!special) createAnew_ = false;
  return printer_status::Ok;
}

std::uint8_t HostPrinterPort::StartCommand() {
  if (destination_.command.empty()) return printer_status::IoError;
  // A command that ends early must show as a failed write (EPIPE), not end the program.
  std::signal(SIGPIPE, SIG_IGN);

  int pipeEnds[2];
  if (::pipe2(pipeEnds, O_CLOEXEC) != 0) return printer_status::IoError;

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
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF);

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
    return printer_status::IoError;
  }
  ::fcntl(pipeEnds[1], F_SETFL, O_NONBLOCK);
  fd_ = pipeEnds[1];
  isCharacterDevice_ = false;
  command_ = child;
  return printer_status::Ok;
}

// The command has its input closed; it should end soon. One that does not end within the
// stall limit is a time-out and is reaped later.
std::uint8_t HostPrinterPort::WaitForCommand() {
  if (onWait_) onWait_();
  const auto deadline = std::chrono::steady_clock::now() + stallLimit_;
  for (;;) {
    int exit = 0;
    const pid_t done = ::waitpid(command_, &exit, WNOHANG);
    if (done == command_) {
      command_ = -1;
      return WIFEXITED(exit) && WEXITSTATUS(exit) == 0 ? printer_status::Ok : printer_status::IoError;
    }
    if (done < 0 && errno != EINTR) {
      command_ = -1;
      return printer_status::IoError;
    }
    if (std::chrono::steady_clock::now() >= deadline) {
      lateCommands_.push_back(command_);
      command_ = -1;
      return printer_status::TimeOut;
    }
    std::this_thread::sleep_for(kExitPoll);
  }
}

void HostPrinterPort::ReapLateCommands() {
  std::erase_if(lateCommands_, [](pid_t child) {
    int exit = 0;
    return ::waitpid(child, &exit, WNOHANG) != 0;
  });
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
