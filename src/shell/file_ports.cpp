/*
 * Writes printer bytes to a plain file per port, opened at the start of a run or by the first
 * byte, and closed by EndRun.
 */
#include "shell/file_ports.h"

#include <cerrno>
#include <filesystem>

namespace {
std::string PortFile(const std::string& directory, int n) {
  return (std::filesystem::path(directory) / ("LPT" + std::to_string(n) + ".PRN")).string();
}
}  // namespace

void FilePrinterPort::BeginRun() {
  // Closes a run still open, so its handle is not lost.
  EndRun();
  file_ = std::fopen(path_.c_str(), "wb");
}

std::uint8_t FilePrinterPort::PrintChar(std::uint8_t byte) {
  if (file_ == nullptr) BeginRun();
  if (file_ == nullptr) return printer_status::IoError;
  if (std::fputc(byte, file_) == EOF) {
    // errno is read at once, before another library call can change it.
    const bool full = errno == ENOSPC;
    std::clearerr(file_);
    return full ? printer_status::OutOfPaper : printer_status::IoError;
  }
  return printer_status::Ok;
}

void FilePrinterPort::EndRun() {
  if (file_ != nullptr) std::fclose(file_);
  file_ = nullptr;
}

FilePrinterPorts::FilePrinterPorts(const std::string& directory)
    : ports_{FilePrinterPort(PortFile(directory, 1)), FilePrinterPort(PortFile(directory, 2)), FilePrinterPort(PortFile(directory, 3))} {}

// Port 0 is LPT1; at() throws for numbers outside 0 to 2.
PrinterPort& FilePrinterPorts::Port(int port) { return ports_.at(static_cast<std::size_t>(port)); }
