#include "drivers/port.h"

#include <string>

#include "program.h"
#include "ui/error_dialog.h"

namespace {

// The first fault bit that is set, as an error code; 0 when the byte was delivered.
std::uint8_t ErrorForStatus(std::uint8_t status) {
  if (status & printer_status::TimeOut) return error_code::PrinterTimeOut;
  if (status & printer_status::IoError) return error_code::PrinterIoError;
  if (status & printer_status::OutOfPaper) return error_code::PrinterOutOfPaper;
  return 0;
}

}  // namespace

void SendByte(Program& program, std::uint8_t byte) {
  if (program.lastKey() == keys::Esc) return;
  PrinterPort& port = program.platform.ports.Port(program.parameters.printerPort);
  for (;;) {
    const std::uint8_t error = ErrorForStatus(port.PrintChar(byte));
    if (error == 0) break;
    ShowError(program, error);
    if (program.lastKey() == keys::Esc) break;  // the byte is given up
  }
  program.abortFlag = program.lastKey() == keys::Esc;
}

void SendString(Program& program, std::string_view text) {
  for (char c : text) {
    SendByte(program, static_cast<std::uint8_t>(c));
    if (program.abortFlag) return;
  }
}

void SendNumber(Program& program, std::int32_t value) { SendString(program, std::to_string(value)); }

void SendWord(Program& program, std::uint16_t value) {
  SendByte(program, static_cast<std::uint8_t>(value >> 8));
  if (!program.abortFlag) SendByte(program, static_cast<std::uint8_t>(value & 0xFF));
}
