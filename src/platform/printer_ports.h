#pragma once
// The host's printer ports. Each of LPT1..LPT3 leads to a destination named by VEMTRAX_LPT1..3:
// unset or empty, the file LPTn.PRN in the directory current at start; a path, that file or
// device; "|command args", the standard input of that command, run without a shell.
//
// Bytes are held back in a small buffer and written in blocks; a write fault is reported by the
// PrintChar or Flush whose write failed, and the bytes not yet written stay for the retry, so a
// byte is never lost or written twice.
#include <array>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <sys/types.h>
#include <vector>

#include "platform/services.h"

struct PrinterDestination {
  bool isCommand = false;
  std::string path;                  // a file or device
  std::vector<std::string> command;  // the program and its arguments
};

// The destination of port (0..2) for the value of its variable (null when unset). Relative
// paths and the default file are taken in startDir, since the program changes directory.
PrinterDestination DestinationFor(int port, const char* value, const std::string& startDir);

class HostPrinterPort : public PrinterPort {
 public:
  // A write that cannot proceed this long is a printer time-out.
  static constexpr std::chrono::milliseconds kStallLimit{30000};
  static constexpr std::size_t kBufferSize = 4096;

  explicit HostPrinterPort(PrinterDestination destination, std::chrono::milliseconds stallLimit = kStallLimit);
  ~HostPrinterPort() override;
  HostPrinterPort(const HostPrinterPort&) = delete;
  HostPrinterPort& operator=(const HostPrinterPort&) = delete;

  void BeginRun() override;
  std::uint8_t PrintChar(std::uint8_t byte) override;
  std::size_t PrintChars(std::span<const std::uint8_t> bytes, std::uint8_t& status) override;
  std::uint8_t Flush() override;
  void Abandon() override;
  std::uint8_t EndRun() override;
  // Called when the destination stops taking bytes and the program is about to wait for it,
  // so that the screen can show where the program stands meanwhile.
  void SetWaitHook(std::function<void()> hook) { onWait_ = std::move(hook); }

 private:
  std::uint8_t Open();
  std::uint8_t OpenPath();
  std::uint8_t StartCommand();
  std::uint8_t WaitForCommand();
  std::uint8_t DeviceStatus() const;
  void ReapLateCommands();

  PrinterDestination destination_;
  std::chrono::milliseconds stallLimit_;
  int fd_ = -1;
  bool isCharacterDevice_ = false;
  pid_t command_ = -1;
  bool createAnew_ = true;  // the next opening of a file destination truncates it
  bool abandoned_ = false;
  // Taken, not yet written: a fixed block, so that taking bytes is a plain copy.
  std::array<std::uint8_t, kBufferSize> held_{};
  std::size_t heldCount_ = 0;
  std::vector<pid_t> lateCommands_;
  std::function<void()> onWait_;  // still running when their run ended; reaped later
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
