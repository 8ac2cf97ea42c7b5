#pragma once
// The host's printer ports. Each of LPT1..LPT3 leads to a destination named by VEMTRAX_LPT1..3:
// unset or empty, the file LPTn.PRN in the directory current at start; a path, that file or
// device; "|command args", the standard input of that command, run without a shell.
//
// Bytes are held back in a small buffer and written in blocks; a write fault is reported by the
// PrintChar or Flush whose write failed, and the bytes not yet written stay for the retry, so a
// byte is never lost or written twice. Every fault keeps its reason for the fault dialog.
#include <array>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <sys/types.h>
#include <vector>

#include "platform/services.h"

struct PrinterDestination {
  bool isCommand = false;
  std::string path;                  // a file or device
  std::vector<std::string> command;  // the program and its arguments
  // The default LPTn.PRN: a symbolic link there is followed only when it belongs to this user
  // (the one running the program), since another may have planted it in a shared directory.
  std::optional<uid_t> linksOnlyOf = std::nullopt;
};

// The destination of port (0..2) for the value of its variable (null when unset). Relative
// paths and the default file are taken in startDir, since the program changes directory.
PrinterDestination DestinationFor(int port, const char* value, const std::string& startDir);

// The destination as the user names it: the path, or "|" and the command.
std::string DestinationLabel(const PrinterDestination& destination);

class HostPrinterPort : public PrinterPort {
 public:
  // A destination that takes no byte this long is a printer time-out.
  static constexpr std::chrono::milliseconds kStallLimit{30000};
  // Large enough that writing is a small part of a print to a file (a 9-pin job is some 40 times
  // its input): with 4 KB blocks a sixth of a two-column 9-pin print went in writes. Well below
  // what a pipe holds, so that a stalled printer still shows soon.
  static constexpr std::size_t kBufferSize = 16384;
  // What a file or command destination keeps back at the start of a run, so that a run that
  // fails at once leaves the old file as it was and starts no command.
  static constexpr std::size_t kFileStartHold = 65536;

  explicit HostPrinterPort(PrinterDestination destination, std::chrono::milliseconds stallLimit = kStallLimit);
  std::string Label() const override { return DestinationLabel(destination_); }
  ~HostPrinterPort() override;
  HostPrinterPort(const HostPrinterPort&) = delete;
  HostPrinterPort& operator=(const HostPrinterPort&) = delete;

  void BeginRun() override;
  std::uint8_t PrintChar(std::uint8_t byte) override;
  std::size_t PrintChars(std::span<const std::uint8_t> bytes, std::uint8_t& status) override;
  std::uint8_t Flush() override;
  void Abandon() override;
  void Cancel() override;
  void DiscardIfNothingWritten() override;
  // A command's end waits until it has read every byte and ended: one that ends with bytes
  // unread, or fails, is an I/O error. After a cancel the command is ended instead.
  std::uint8_t EndRun() override;
  PrinterFault LastFault() const override;
  // Called while the program waits for the destination (at least every 50 ms), so that the
  // screen shows where the program stands and the user can stop the run (Cancel).
  void SetWaitHook(std::function<void()> hook) { onWait_ = std::move(hook); }

 private:
  std::uint8_t Open();
  std::uint8_t OpenPath();
  int OpenOwnLink(const char* path, int flags);
  std::uint8_t StartCommand();
  std::uint8_t MakeRoom();
  std::uint8_t EmptyOldFile();
  std::uint8_t WriteUnwritten(bool waitForDestination);
  std::uint8_t Write(bool waitForDestination);
  std::uint8_t WriteBlock(std::span<const std::uint8_t> bytes, bool waitForDestination, std::size_t& written);
  // The bytes the run has handed over so far: written, kept back or held.
  std::uint64_t JobBytes() const { return written_ + unwritten_.size() + heldCount_; }
  std::uint8_t AwaitCommandInput();
  std::uint8_t AwaitCommandExit();
  void EndCommand();
  std::uint8_t DeviceStatus() const;
  std::uint64_t UnreadByCommand() const;
  std::string CommandTook(bool wholeJob) const;
  std::uint8_t Fault(std::uint8_t status, std::string reason);
  std::chrono::steady_clock::duration Wait() const;

  PrinterDestination destination_;
  std::chrono::milliseconds stallLimit_;
  int fd_ = -1;
  bool isCharacterDevice_ = false;
  bool isRegularFile_ = false;
  pid_t command_ = -1;
  bool emptyBeforeFirstWrite_ = false;  // an old file stays until the run writes its first byte
  bool abandoned_ = false;
  bool runEnding_ = false;  // the last flush of a run: the job's length is known
  bool stopped_ = false;
  std::uint64_t written_ = 0;  // bytes the destination took in this run
  // Taken, not yet written: a fixed block, so that taking bytes is a plain copy.
  std::array<std::uint8_t, kBufferSize> held_{};
  std::size_t heldCount_ = 0;
  std::vector<std::uint8_t> unwritten_;  // the start of a file run, kept back (MakeRoom)
  std::string faultReason_;
  std::function<void()> onWait_;
};

class HostPrinterPorts : public PrinterPorts {
 public:
  // The destinations named by VEMTRAX_LPT1..VEMTRAX_LPT3.
  explicit HostPrinterPorts(const std::string& startDir);
  explicit HostPrinterPorts(std::array<PrinterDestination, 3> destinations,
                            std::chrono::milliseconds stallLimit = HostPrinterPort::kStallLimit);
  // A number outside 0..2 (a damaged parameter file) is LPT1.
  PrinterPort& Port(int port) override;
  void SetWaitHook(const std::function<void()>& hook);

 private:
  std::array<std::unique_ptr<HostPrinterPort>, 3> ports_;
};
