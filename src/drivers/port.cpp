#include "drivers/port.h"

#include <span>
#include <string>
#include <utility>

#include "program.h"
#include "ui/error_dialog.h"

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
PrinterPort& CurrentPort(Program& program) {
  const int number = program.parameters.printerPort;
  return program.platform.ports.Port(number < kPortCount ? number : 0);
}

// Repeats an attempt while it reports a fault and the user answers the error dialog with
// another key than Esc. Esc drops what the port still holds. True when the attempt succeeded.
template <typename Attempt>
bool RetryWhileFaulty(Program& program, PrinterPort& port, Attempt attempt) {
  for (;;) {
    const std::uint8_t error = ErrorForStatus(attempt());
    if (error == 0) return true;
    ShowError(program, error, port.LastFault());
    if (program.lastKey() == keys::Esc) {
      port.Abandon();
      return false;
    }
  }
}

}  // namespace

void SendByte(Program& program, std::uint8_t byte) {
  if (program.lastKey() == keys::Esc) return;
  PrinterPort& port = CurrentPort(program);
  RetryWhileFaulty(program, port, [&] { return port.PrintChar(byte); });
  program.abortFlag = program.lastKey() == keys::Esc;
}

// The bytes go to the port as a block; the first one it refuses gets the fault dialog, retry
// and cancel of SendByte, and the rest follow.
void SendString(Program& program, std::string_view text) {
  if (program.lastKey() == keys::Esc) return;
  PrinterPort& port = CurrentPort(program);
  std::span<const std::uint8_t> rest(reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
  while (!rest.empty()) {
    std::uint8_t status = printer_status::Ok;
    rest = rest.subspan(port.PrintChars(rest, status));
    if (rest.empty()) break;
    bool refused = true;  // the first attempt is the one that just failed
    const bool delivered = RetryWhileFaulty(program, port, [&] {
      if (!std::exchange(refused, false)) status = port.PrintChar(rest.front());
      return status;
    });
    if (!delivered) break;
    rest = rest.subspan(1);
  }
  program.abortFlag = program.lastKey() == keys::Esc;
}

void SendNumber(Program& program, std::int32_t value) { SendString(program, std::to_string(value)); }

void SendWord(Program& program, std::uint16_t value) {
  SendByte(program, static_cast<std::uint8_t>(value >> 8));
  if (!program.abortFlag) SendByte(program, static_cast<std::uint8_t>(value & 0xFF));
}

void BeginPrinterRun(Program& program) { CurrentPort(program).BeginRun(); }

void FlushPrinter(Program& program) {
  PrinterPort& port = CurrentPort(program);
  const bool wasAborted = program.abortFlag;
  if (!RetryWhileFaulty(program, port, [&] { return port.Flush(); })) return;  // cancelled: abortFlag is set
  program.abortFlag = wasAborted;
}

void EndPrinterRun(Program& program) {
  PrinterPort& port = CurrentPort(program);
  // A run that failed before its first page or diagram (an input file whose header is wrong)
  // leaves the destination as it was, when nothing has reached it yet.
  const bool failedAtStart = program.abortFlag && program.print.pageNumber == program.parameters.firstPageNumber &&
                             program.diagramQueue.diagramNumber == 0;
  if (failedAtStart) port.DiscardIfNothingWritten();
  FlushPrinter(program);
  // Nothing is left to send again here: the fault is only shown.
  const std::uint8_t error = ErrorForStatus(port.EndRun());
  if (error != 0) ShowError(program, error, port.LastFault());
}

void StopPrinting(Program& program) {
  program.lastKey() = keys::Esc;
  program.abortFlag = true;
  CurrentPort(program).Cancel();
}
