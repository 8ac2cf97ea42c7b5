#include "drivers/port.h"

#include <algorithm>
#include <cstring>
#include <span>
#include <string>
#include <utility>

#include "drivers/print_run.h"
#include "ui/error_dialog.h"  // the error codes

namespace {

constexpr int kPortCount = 3;

// The first fault bit that is set, as an error code; 0 when the byte was delivered.
std::uint8_t ErrorForStatus(std::uint8_t status) {
  if (status & printer_status::TimeOut) return error_code::PrinterTimeOut;
  if (status & printer_status::IoError) return error_code::PrinterIoError;
  if (status & printer_status::OutOfPaper) return error_code::PrinterOutOfPaper;
  return 0;
}

// A damaged parameter file can hold any port number; the printer service knows only three.
PrinterPort& CurrentPort(PrintRun& driver) {
  const int number = driver.parameters.printerPort;
  return driver.ports.Port(number < kPortCount ? number : 0);
}

// Repeats an attempt while it reports a fault and the user answers the error dialog with
// another key than Esc. Esc drops what the port still holds. True when the attempt succeeded.
template <typename Attempt>
bool RetryWhileFaulty(PrintRun& driver, PrinterPort& port, Attempt attempt) {
  for (;;) {
    const std::uint8_t error = ErrorForStatus(attempt());
    if (error == 0) return true;
    const bool again = driver.faults.AskRetry(error, port.LastFault());
    driver.abortFlag = true;  // the fault stops the run unless the attempt succeeds after all
    if (!again) {
      driver.cancelled = true;
      port.Abandon();
      return false;
    }
  }
}

}  // namespace

void SendByte(PrintRun& driver, std::uint8_t byte) {
  if (driver.cancelled) return;
  PrinterPort& port = CurrentPort(driver);
  RetryWhileFaulty(driver, port, [&] { return port.PrintChar(byte); });
  driver.abortFlag = driver.cancelled;
}

// The bytes go to the port as a block; the first one it refuses gets the fault dialog, retry
// and cancel of SendByte, and the rest follow.
void SendString(PrintRun& driver, std::string_view text) {
  if (driver.cancelled) return;
  PrinterPort& port = CurrentPort(driver);
  std::span<const std::uint8_t> rest(reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
  while (!rest.empty()) {
    std::uint8_t status = printer_status::Ok;
    rest = rest.subspan(port.PrintChars(rest, status));
    if (rest.empty()) break;
    bool refused = true;  // the first attempt is the one that just failed
    const bool delivered = RetryWhileFaulty(driver, port, [&] {
      if (!std::exchange(refused, false)) status = port.PrintChar(rest.front());
      return status;
    });
    if (!delivered) break;
    rest = rest.subspan(1);
  }
  driver.abortFlag = driver.cancelled;
}

void SendNumber(PrintRun& driver, std::int32_t value) { SendString(driver, std::to_string(value)); }

void SendWord(PrintRun& driver, std::uint16_t value) {
  SendByte(driver, static_cast<std::uint8_t>(value >> 8));
  if (!driver.abortFlag) SendByte(driver, static_cast<std::uint8_t>(value & 0xFF));
}

void PortBlock::Put(std::string_view bytes) {
  if (bytes.size() > kCapacity - length_) Flush();
  if (bytes.size() > kCapacity) return SendString(driver_, bytes);
  std::memcpy(bytes_.data() + length_, bytes.data(), bytes.size());
  length_ += bytes.size();
}

void PortBlock::PutRepeated(std::uint8_t byte, std::size_t count) {
  while (count > 0) {
    const std::size_t part = std::min(count, kCapacity);
    std::memset(Room(part), byte, part);
    Commit(part);
    count -= part;
  }
}

void PortBlock::Flush() {
  if (length_ == 0) return;
  SendString(driver_, std::string_view(reinterpret_cast<const char*>(bytes_.data()), length_));
  length_ = 0;
}

void BeginPrinterRun(PrintRun& driver) { CurrentPort(driver).BeginRun(); }

void BeginSheetPass(PrintRun& driver, SheetPass pass) { CurrentPort(driver).BeginSheetPass(pass); }

void FlushPrinter(PrintRun& driver) {
  PrinterPort& port = CurrentPort(driver);
  const bool wasAborted = driver.abortFlag;
  if (!RetryWhileFaulty(driver, port, [&] { return port.Flush(); })) return;  // cancelled: abortFlag is set
  driver.abortFlag = wasAborted;
}

void EndPrinterRun(PrintRun& driver) {
  PrinterPort& port = CurrentPort(driver);
  // A run that failed before its first page or diagram (an input file whose header is wrong)
  // leaves the destination as it was, when nothing has reached it yet.
  const bool failedAtStart = driver.abortFlag && driver.print.pageNumber == driver.parameters.firstPageNumber &&
                             driver.diagramQueue.diagramNumber == 0;
  if (failedAtStart) port.DiscardIfNothingWritten();
  FlushPrinter(driver);
  // Nothing is left to send again here: the fault is only shown.
  const std::uint8_t error = ErrorForStatus(port.EndRun());
  if (error != 0) {
    driver.faults.Show(error, port.LastFault());
    driver.abortFlag = true;
  }
}

std::string DestinationOf(PrintRun& driver) { return CurrentPort(driver).Label(); }

void StopPrinting(PrintRun& driver) {
  driver.cancelled = true;
  driver.console.lastKey = keys::Esc;  // as the fault dialog's Esc leaves it for the dialogs after the run
  driver.abortFlag = true;
  CurrentPort(driver).Cancel();
}
