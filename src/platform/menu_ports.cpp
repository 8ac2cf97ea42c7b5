/*
 * Picks the port for a print job from two sets built once in the constructor, falling back to the
 * host's own port. The environment is read only then, while printsPdf_ is asked again at each Port
 * call.
 */
#include "platform/menu_ports.h"

#include <cstdlib>
#include <utility>

namespace {
constexpr const char* kVariables[] = {"VEMTRAX_LPT1", "VEMTRAX_LPT2", "VEMTRAX_LPT3"};
constexpr int kPortCount = 3;

// Case counts, and something must precede the suffix: "a.pdf" passes, ".pdf" and "a.PDF" do not.
bool EndsWithPdf(const std::string& path) { return path.size() > 4 && path.compare(path.size() - 4, 4, ".pdf") == 0; }
}  // namespace

MenuPrinterPorts::MenuPrinterPorts(HostPrinterPorts& host, const std::string& startDir,
                                   std::function<std::int8_t()> printerType, std::function<bool()> printsPdf)
    : host_(host), printsPdf_(std::move(printsPdf)) {
  for (int n = 0; n < kPortCount; ++n) {
    const char* value = std::getenv(kVariables[n]);
    const PrinterDestination destination = DestinationFor(n, value, startDir);
    const auto slot = static_cast<std::size_t>(n);
    if (!destination.isCommand && EndsWithPdf(destination.path))
      pdfPorts_[slot] = std::make_unique<PreviewPort>(destination.path, printerType, true);
    // An empty variable counts as unset.
    if (value == nullptr || *value == '\0') {
      PrinterDestination pdfFile = destination;
      pdfFile.path.replace(pdfFile.path.size() - 4, 4, ".pdf");  // LPTn.PRN
      pdfFilePorts_[slot] = std::make_unique<HostPrinterPort>(std::move(pdfFile));
    }
  }
}

PrinterPort& MenuPrinterPorts::Port(int port) {
  // A number outside 0 to 2 falls back to the first port.
  const auto n = static_cast<std::size_t>(port >= 0 && port < kPortCount ? port : 0);
  // Tested before pdfPorts_, so that bytes which are already PDF are not taken for printer
  // commands and drawn.
  if (printsPdf_()) return pdfFilePorts_[n] ? *pdfFilePorts_[n] : host_.Port(static_cast<int>(n));
  if (pdfPorts_[n]) return *pdfPorts_[n];
  return host_.Port(static_cast<int>(n));
}
