#pragma once
// A program context without a terminal or a printer, for benchmarks and fuzzing: nothing is
// shown, every question gets the same answer (Enter unless told otherwise), time stands still,
// and printed bytes are counted and dropped, or written to a file.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/printer_ports.h"
#include "platform/services.h"
#include "program.h"

namespace headless {

class NoScreen : public Presenter {
 public:
  void Present(const Screen&) override {}
  bool IsMonochrome() const override { return false; }
};

class SameAnswer : public KeySource {
 public:
  KeyCode ReadKey() override { return answer; }
  KeyCode answer = keys::Enter;
};

class StillClock : public SoundClock {
 public:
  void Tone(unsigned, unsigned) override {}
  void Delay(unsigned) override {}
  std::uint64_t NowMilliseconds() override { return 0; }
};

class CountingPort : public PrinterPort {
 public:
  std::uint8_t PrintChar(std::uint8_t) override {
    ++bytes;
    return printer_status::Ok;
  }
  std::uint64_t bytes = 0;
};

class CountingPorts : public PrinterPorts {
 public:
  PrinterPort& Port(int) override { return port; }
  CountingPort port;
};

// One program on these services; printing goes to `printerFile` when it is given.
struct Session {
  explicit Session(const std::string& printerFile = std::string()) {
    if (!printerFile.empty())
      filePorts = std::make_unique<HostPrinterPorts>(std::array<PrinterDestination, 3>{
          PrinterDestination{false, printerFile, {}}, PrinterDestination{}, PrinterDestination{}});
    platform = std::make_unique<Platform>(Platform{screen, keys, clock,
                                                   filePorts ? static_cast<PrinterPorts&>(*filePorts) : counting,
                                                   HostPaths{}});
    program = std::make_unique<Program>(*platform);
  }
  NoScreen screen;
  SameAnswer keys;
  StillClock clock;
  CountingPorts counting;
  std::unique_ptr<HostPrinterPorts> filePorts;
  std::unique_ptr<Platform> platform;
  std::unique_ptr<Program> program;
};

}  // namespace headless
