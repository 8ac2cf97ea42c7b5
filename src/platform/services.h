#pragma once
// The host services the program runs on. Each has a real implementation for the terminal
// (src/platform) and a test implementation (tests/support), so that every dialog and driver
// can be driven by a script.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>

#include "platform/keys.h"

class Screen;

// Shows the cell buffer. The program presents before every wait for a key or a delay.
class Presenter {
 public:
  virtual ~Presenter() = default;
  virtual void Present(const Screen& screen) = 0;
  // The display has no colours: the program then uses its monochrome colour set.
  virtual bool IsMonochrome() const = 0;
};

// A blocking read of one key as a BIOS KeyCode.
class KeySource {
 public:
  virtual ~KeySource() = default;
  virtual KeyCode ReadKey() = 0;
  // A key already typed, without waiting for one; nothing when none is.
  virtual std::optional<KeyCode> PollKey() { return std::nullopt; }
};

// Speaker and clock.
class SoundClock {
 public:
  virtual ~SoundClock() = default;
  virtual void Tone(unsigned frequencyHz, unsigned milliseconds) = 0;
  virtual void Delay(unsigned milliseconds) = 0;
  virtual std::uint64_t NowMilliseconds() = 0;
};

// Printer status bits as the BIOS printer service reports them.
namespace printer_status {
inline constexpr std::uint8_t Ok = 0x00;
inline constexpr std::uint8_t TimeOut = 0x01;
inline constexpr std::uint8_t IoError = 0x08;
inline constexpr std::uint8_t OutOfPaper = 0x20;
}  // namespace printer_status

// A fault as the system tells it: the destination ("/media/usb/book.prn", "|lp -d laser") and
// the reason ("No such file or directory", "lp: command not found").
struct PrinterFault {
  std::string destination;
  std::string reason;
};

// One printer port (LPT1..LPT3). PrintChar hands over one byte and returns the status; a
// byte is taken exactly when no fault bit is set, so a retry sends it again. A port may hold
// taken bytes back and send them later; a fault in sending them is reported by the PrintChar or
// Flush that tried, and the bytes not yet sent stay for the retry.
// How the sheets of a print pass meet the paper. A two-column run with diagrams in the text on
// the dot-matrix printers and the DeskJet prints its left columns, then its right columns onto
// the same sheets fed again.
enum class SheetPass : std::uint8_t {
  Fresh,            // new sheets
  KeptForNextPass,  // new sheets that the next pass prints onto
  OverLastPass,     // the sheets of the pass before
};

class PrinterPort {
 public:
  virtual ~PrinterPort() = default;
  // A print run starts: a file destination is created anew here.
  virtual void BeginRun() {}
  // A pass of the run begins: its bytes follow. Only a picture of the pages needs to know.
  virtual void BeginSheetPass(SheetPass) {}
  virtual std::uint8_t PrintChar(std::uint8_t byte) = 0;
  // Hands over bytes in order until one is not taken; returns how many were taken, and sets
  // status to that of the first byte refused (Ok when all were taken). The same as PrintChar
  // byte by byte, which is what the default does; a port may take a block at once.
  virtual std::size_t PrintChars(std::span<const std::uint8_t> bytes, std::uint8_t& status) {
    for (std::size_t n = 0; n < bytes.size(); ++n)
      if ((status = PrintChar(bytes[n])) != printer_status::Ok) return n;
    status = printer_status::Ok;
    return bytes.size();
  }
  // Sends every byte held back.
  virtual std::uint8_t Flush() { return printer_status::Ok; }
  // The user cancelled after a fault: bytes held back are dropped, as if never taken.
  virtual void Abandon() {}
  // The user stopped the run: what the destination takes at once still goes out, the rest
  // and every later byte of the run are dropped.
  virtual void Cancel() { Abandon(); }
  // The run failed before any byte reached the destination: it is left as it was.
  virtual void DiscardIfNothingWritten() {}
  // Where and why the last fault happened; empty when the port cannot tell.
  virtual PrinterFault LastFault() const { return {}; }
  // Where the bytes go, as a fault names it (a path, or "|command args"); empty when the port
  // cannot tell.
  virtual std::string Label() const { return {}; }
  // A print run ends: the destination is closed. A fault here (a print command that failed
  // after taking its input) can only be reported.
  virtual std::uint8_t EndRun() { return printer_status::Ok; }
};

// The three ports LPT1..LPT3 (printerPort 0..2).
class PrinterPorts {
 public:
  virtual ~PrinterPorts() = default;
  virtual PrinterPort& Port(int port) = 0;
};

// Where the program finds itself, its settings and its data.
struct HostPaths {
  std::string programPath;    // the running executable; empty when the host cannot tell
  std::string configDir;      // $XDG_CONFIG_HOME/vemtrax or ~/.config/vemtrax
  std::string stateDir;       // $XDG_STATE_HOME/vemtrax or ~/.local/state/vemtrax; empty: remember nothing
  std::string dataDir;        // <prefix>/share/vemtrax, beside the bin directory of the program
  std::string homeDir;        // the user's home directory ("[~]" in the file picker)
  std::string startDir;       // the directory current at start (printer files go there)
};

// Everything the program needs from its host, gathered for the program context.
struct Platform {
  Presenter& presenter;
  KeySource& keys;
  SoundClock& sound;
  PrinterPorts& ports;
  HostPaths paths;
};
