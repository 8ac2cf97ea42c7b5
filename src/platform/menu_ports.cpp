/*
 * Routes each printer port to a PDF drawing port of its own or to the host's port. The constructor
 * chooses once, from the environment variables, and Port only looks whether a PDF port exists. The
 * host object is held by reference and must outlive this one.
 */
#include "platform/menu_ports.h"

#include <cstdlib>

namespace {
constexpr const char* kVariables[] = {"VEMTRAX_LPT1", "VEMTRAX_LPT2", "VEMTRAX_LPT3"};
constexpr int kPortCount = 3;

// Case matters: "A.PDF" stays with the host's port.
bool EndsWithPdf(const std::string& path) { return path.size() > 4 && path.compare(path.size() - 4, 4, ".pdf") == 0; }
}  // namespace

MenuPrinterPorts::MenuPrinterPorts(HostPrinterPorts& host, const std::string& startDir,
                                   std::function<std::int8_t()> printerType)
    : host_(host) {
  for (int n = 0; n < kPortCount; ++n) {
    const PrinterDestination destination = DestinationFor(n, std::getenv(kVariables[n]), startDir);
    if (!destination.isCommand && EndsWithPdf(destination.path))
      pdfPorts_[static_cast<std::size_t>(n)] = std::make_unique<PreviewPort>(destination.path, printerType, true);
  }
}

PrinterPort& MenuPrinterPorts::Port(int port) {
  // A number outside 0 to 2 is taken as port 0.
  const int n = port >= 0 && port < kPortCount ? port : 0;
  if (const auto& pdf = pdfPorts_[static_cast<std::size_t>(n)]) return *pdf;
  return host_.Port(n);
}
