#pragma once
// Every failure the program reports goes through ShowError: a red popup with the heading of
// the code's range and its message; it beeps and waits for a key. Codes of 100 and above end
// the program after the key. What the failure stops is its caller's to decide.
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/services.h"

struct Desk;

// Thrown to end the program at once (a fatal error); main restores the terminal and exits.
struct ProgramExit {
  int status = 0;
};

namespace error_code {
inline constexpr std::uint8_t BadIdentificationHeader = 1;
inline constexpr std::uint8_t HeaderNotFound = 2;
inline constexpr std::uint8_t ExpectedEmptyLine = 3;
inline constexpr std::uint8_t BadDiagram = 4;
inline constexpr std::uint8_t UnplayableMove = 5;
inline constexpr std::uint8_t UnexpectedEnd = 6;
inline constexpr std::uint8_t ImpossiblePosition = 7;
inline constexpr std::uint8_t PrinterTimeOut = 11;
inline constexpr std::uint8_t PrinterIoError = 12;
inline constexpr std::uint8_t PrinterOutOfPaper = 13;
inline constexpr std::uint8_t SymbolFontMissing = 20;
inline constexpr std::uint8_t FileMissing = 21;
inline constexpr std::uint8_t InvalidFont = 22;
inline constexpr std::uint8_t BookCannotStart = 23;  // the reason goes with it
inline constexpr std::uint8_t CannotSaveParameters = 25;
inline constexpr std::uint8_t ParameterFileDamaged = 30;
inline constexpr std::uint8_t OutOfMemory = 100;
}  // namespace error_code

// The heading, footer and message the dialog shows for a code (the message already holds
// the line number or the file name where the code asks for one).
struct ErrorText {
  std::string heading;
  std::string footer;
  std::string message;
};
ErrorText ErrorTextFor(std::uint8_t code, std::uint32_t lineNumber, std::string_view fileName);

// Where a failure was found, for the messages that name it: the input's line (codes below 10)
// and the file (missing or not a valid font).
struct ErrorPlace {
  std::uint32_t lineNumber = 0;
  std::string_view fileName;
};

// A printer fault's second line under the message names the destination and the system's reason.
void ShowError(Desk& desk, std::uint8_t code, const ErrorPlace& place = {}, const PrinterFault& fault = {});

// How a fault of the printer is put to the user during a print run.
class PrinterFaults {
 public:
  // Shows the fault and waits: true when the user wants another attempt, false when they cancel
  // (the key stays in the console's lastKey).
  virtual bool AskRetry(std::uint8_t error, const PrinterFault& fault) = 0;
  // Shows a fault after which there is nothing to send again.
  virtual void Show(std::uint8_t error, const PrinterFault& fault) = 0;

 protected:
  ~PrinterFaults() = default;
};

// The error dialog answers the printer's faults: any key tries again, Esc cancels the run.
class FaultDialog final : public PrinterFaults {
 public:
  explicit FaultDialog(Desk& desk) : desk_(desk) {}
  bool AskRetry(std::uint8_t error, const PrinterFault& fault) override;
  void Show(std::uint8_t error, const PrinterFault& fault) override;

 private:
  Desk& desk_;
};

// "destination: reason" in at most width characters: the destination gives way first (a path
// loses its start, a command its end), then a command's name at the reason's start, then the
// reason's end.
std::string FaultLine(const PrinterFault& fault, std::size_t width);
