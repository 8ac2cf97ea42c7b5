#pragma once
// Every byte for the printer leaves through these four operations. They own the handling of
// printer faults: asking the user (the error dialog), sending the failed byte again, cancelling.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/services.h"

struct PrintRun;

void SendByte(PrintRun& driver, std::uint8_t byte);
// Stops early once abortFlag is set.
void SendString(PrintRun& driver, std::string_view text);
// Decimal digits, a minus sign for a negative value, no leading zeros or blanks.
void SendNumber(PrintRun& driver, std::int32_t value);
// High byte, then low byte (not sent when abortFlag is set after the high byte).
void SendWord(PrintRun& driver, std::uint16_t value);

// Bytes gathered for the port and handed to SendString as one block, so that a band of a
// diagram goes out in one call rather than command by command: the same bytes in the same
// order, a fault met at the same byte. What the block held when the run was cancelled is
// dropped, as SendString drops it. The destructor hands over what is left.
class PortBlock {
 public:
  static constexpr std::size_t kCapacity = 8192;
  explicit PortBlock(PrintRun& driver) : driver_(driver) {}
  ~PortBlock() { Flush(); }
  PortBlock(const PortBlock&) = delete;
  PortBlock& operator=(const PortBlock&) = delete;

  void Put(std::string_view bytes);
  void Put(std::uint8_t byte) { *Room(1) = byte; Commit(1); }
  void PutRepeated(std::uint8_t byte, std::size_t count);
  // Room for count bytes (at most kCapacity) after those put, handing the block over first when
  // it has not that much left; Commit(n) keeps the first n bytes written there.
  std::uint8_t* Room(std::size_t count) {
    if (kCapacity - length_ < count) Flush();
    return bytes_.data() + length_;
  }
  void Commit(std::size_t count) { length_ += count; }
  void Flush();

 private:
  PrintRun& driver_;
  std::size_t length_ = 0;
  std::array<std::uint8_t, kCapacity> bytes_;  // only the first length_ bytes are ever read
};

// A print run on the port of printerPort (any number above 2 means LPT1). The port may hold
// bytes back: BeginPrinterRun starts the run (a file destination is created anew),
// FlushPrinter sends what is held back (with the fault dialog, retry and cancel of SendByte;
// call it before asking the user anything in the middle of a run, such as turning the paper),
// EndPrinterRun flushes and closes the destination.
void BeginPrinterRun(PrintRun& driver);
// The bytes sent from now on print a pass of the run whose sheets meet the paper so.
void BeginSheetPass(PrintRun& driver, SheetPass pass);
void FlushPrinter(PrintRun& driver);
void EndPrinterRun(PrintRun& driver);

// The user stops the run: as Esc in the fault dialog, nothing more is sent and the run ends
// after its current pass.
void StopPrinting(PrintRun& driver);
// Where the current port's bytes go ("/home/ann/LPT1.PRN", "|lp -d laser"); empty when unknown.
std::string DestinationOf(PrintRun& driver);
