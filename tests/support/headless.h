#pragma once
// A program context without a terminal or a printer, for benchmarks and fuzzing: nothing is
// shown, every question gets the same answer (Enter unless told otherwise), time stands still,
// and printed bytes are counted and dropped, or written to a file.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "drivers/ninepin/xfg_font.h"
#include "drivers/twentyfourpin/qfg_font.h"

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

// Loads a dot-matrix chess font of R rows (1..4) with arbitrary pictures for the printer of
// printerType (9-pin: N 9R; 24-pin: N 8R); false if the loader refuses it.
inline bool LoadDotFont(Program& program, int rows) {
  const bool ninePin = program.parameters.printerType == NinePin;
  const int columns = ninePin ? rows * 9 : rows * 8;
  std::vector<std::uint8_t> file(static_cast<std::size_t>(25 * rows * columns));
  for (std::size_t i = 0; i < file.size(); ++i) file[i] = static_cast<std::uint8_t>(i * 37 + 11);
  const bool loaded = ninePin ? DecodeXfgFont(file, program.chessFont)
                              : DecodeQfgFont(file, program.parameters.printerType, program.chessFont);
  if (loaded) SetDiagramSize(program);
  return loaded;
}

}  // namespace headless
