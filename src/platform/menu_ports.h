#pragma once
// The printer ports of the menu program: those of HostPrinterPorts, except that a destination
// ending in ".pdf" receives the pages drawn as PDF.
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
  // whose commands they draw.
  MenuPrinterPorts(HostPrinterPorts& host, const std::string& startDir, std::function<std::int8_t()> printerType);
  PrinterPort& Port(int port) override;

 private:
  HostPrinterPorts& host_;
  std::array<std::unique_ptr<PreviewPort>, 3> pdfPorts_;
};
