#pragma once
// The printer ports of the menu program: those of HostPrinterPorts, except that a destination
// ending in ".pdf" receives the pages drawn as PDF. A printer that makes PDF itself (the book)
// sends its bytes to every destination as they are, and a port without a destination of its
// own writes LPTn.pdf instead of LPTn.PRN.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/preview_port.h"
#include "platform/printer_ports.h"

class MenuPrinterPorts : public PrinterPorts {
 public:
  // The destinations named by VEMTRAX_LPT1..VEMTRAX_LPT3; printerType tells the PDF ports
  // whose commands they draw, printsPdf whether the printer of the run makes PDF itself.
  MenuPrinterPorts(HostPrinterPorts& host, const std::string& startDir, std::function<std::int8_t()> printerType,
                   std::function<bool()> printsPdf = [] { return false; });
  PrinterPort& Port(int port) override;

 private:
  HostPrinterPorts& host_;
  std::function<bool()> printsPdf_;
  std::array<std::unique_ptr<PreviewPort>, 3> pdfPorts_;
  std::array<std::unique_ptr<HostPrinterPort>, 3> pdfFilePorts_;  // LPTn.pdf, where no variable names a destination
};
