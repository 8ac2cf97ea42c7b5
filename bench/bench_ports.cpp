// How fast bytes leave through SendByte: to a port that discards them (the cost of the port
// operations alone) and to a file port of the host (with its block writes).
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>

#include "drivers/port.h"
#include "platform/printer_ports.h"
#include "program.h"

namespace {

struct QuietPresenter : Presenter {
  void Present(const Screen&) override {}
  bool IsMonochrome() const override { return false; }
};
struct NoKeys : KeySource {
  KeyCode ReadKey() override { return keys::Esc; }  // a fault would cancel the run
};
struct StillClock : SoundClock {
  void Tone(unsigned, unsigned) override {}
  void Delay(unsigned) override {}
  std::uint64_t NowMilliseconds() override { return 0; }
};
struct DiscardingPort : PrinterPort {
  std::uint8_t PrintChar(std::uint8_t byte) override {
    sum += byte;
    return printer_status::Ok;
  }
  std::uint64_t sum = 0;
};
struct DiscardingPorts : PrinterPorts {
  PrinterPort& Port(int) override { return port; }
  DiscardingPort port;
};

constexpr std::size_t kMegabyte = 1 << 20;
constexpr std::size_t kChunk = 1920;  // one 9-pin graphics pass

double MegabytesPerSecond(PrinterPorts& ports, std::size_t megabytes) {
  QuietPresenter presenter;
  NoKeys keys;
  StillClock clock;
  Platform platform{presenter, keys, clock, ports, HostPaths{}};
  Program program(platform);
  program.lastKey() = keys::Enter;
  std::string chunk(kChunk, '\0');
  for (std::size_t i = 0; i < kChunk; ++i) chunk[i] = static_cast<char>(i);

  const auto start = std::chrono::steady_clock::now();
  BeginPrinterRun(program);
  for (std::size_t sent = 0; sent < megabytes * kMegabyte && !program.abortFlag; sent += kChunk) SendString(program, chunk);
  EndPrinterRun(program);
  const std::chrono::duration<double> seconds = std::chrono::steady_clock::now() - start;
  return program.abortFlag ? 0.0 : static_cast<double>(megabytes) / seconds.count();
}

}  // namespace

int main() {
  constexpr std::size_t kMegabytes = 64;
  DiscardingPorts discarding;
  std::printf("SendString to a discarding port: %8.1f MB/s\n", MegabytesPerSecond(discarding, kMegabytes));

  const auto file = std::filesystem::temp_directory_path() / "vemtrax-bench-ports.prn";
  PrinterDestination destination{false, file.string(), {}};
  HostPrinterPorts host({destination, destination, destination});
  const double toFile = MegabytesPerSecond(host, kMegabytes);
  std::printf("SendString to a file port:       %8.1f MB/s (%ju bytes written)\n", toFile,
              static_cast<std::uintmax_t>(std::filesystem::file_size(file)));
  std::filesystem::remove(file);
  return 0;
}
