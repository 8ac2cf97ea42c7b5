#pragma once
// Until the host printer ports are in place: each port writes the file LPT1.PRN (LPT2.PRN,
// LPT3.PRN) in the directory that was current at start, created anew for every print run.
#include <array>
#include <cstdio>
#include <string>

#include "platform/services.h"

class FilePrinterPort : public PrinterPort {
 public:
  explicit FilePrinterPort(std::string path) : path_(std::move(path)) {}
  ~FilePrinterPort() override { EndRun(); }
  void BeginRun() override;
  std::uint8_t PrintChar(std::uint8_t byte) override;
  void EndRun() override;

 private:
  std::string path_;
  std::FILE* file_ = nullptr;
};

class FilePrinterPorts : public PrinterPorts {
 public:
  explicit FilePrinterPorts(const std::string& directory);
  PrinterPort& Port(int port) override;

 private:
  std::array<FilePrinterPort, 3> ports_;
};
