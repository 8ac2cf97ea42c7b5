#pragma once
// Every failure the program reports goes through ShowError: a red popup with the heading of
// the code's range and its message; it beeps, waits for a key and sets abortFlag. Codes of
// 100 and above end the program after the key.
#include <cstdint>
#include <string>

#include "platform/services.h"

struct Program;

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
ErrorText ErrorTextFor(std::uint8_t code, std::uint32_t lineNumber, const std::string& fileName);

void ShowError(Program& program, std::uint8_t code);
// With a second line under the message that names the destination and the system's reason.
void ShowError(Program& program, std::uint8_t code, const PrinterFault& fault);

// "destination: reason" in at most width characters: the destination gives way first (a path
// loses its start, a command its end), then the reason's end.
std::string FaultLine(const PrinterFault& fault, std::size_t width);
