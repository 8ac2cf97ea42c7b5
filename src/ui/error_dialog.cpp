#include "ui/error_dialog.h"

#include "platform/cp437.h"
#include "ui/desk.h"

namespace {

// Columns 5 to 59 of the popup's last row: a character in column 60 would scroll it.
constexpr std::size_t kFaultLineWidth = 55;

const char* MessageFor(std::uint8_t code) {
  switch (code) {
    case 1: return "There is something wrong in the identification header!";
    case 2: return "Header not found!";
    case 3: return "I expected an empty line!";
    case 4: return "Cannot figure out diagram!";
    case 5: return "This move cannot be played!";
    case 6: return "Gamefile ended unexpectedly!";
    case 7: return "This position cannot arise!";
    case 11: return "Printer took a Timeout!";
    case 12: return "There is something wrong with the printer!";
    case 13: return "What can I do without paper?";
    case 20: return "Missing my CBSYM.DPK!";
    case 23: return "The book cannot be typeset!";
    case 25: return "Parameters can't be saved!";
    case 30: return "What happened to my parameter file??";
    case 100: return "I need more memory!";
    default: return "";
  }
}

}  // namespace

ErrorText ErrorTextFor(std::uint8_t code, std::uint32_t lineNumber, std::string_view fileName) {
  ErrorText text;
  if (code == error_code::UnplayableMove || code == error_code::ImpossiblePosition) {
    text.heading = "... not a valid PGN game:";
  } else if (code <= 9) {
    text.heading = "... not a valid ChessBase file:";
  } else if (code <= 19) {
    text.heading = "Output problems:";
    text.footer = "Press button to continue or [ESC] to cancel";
  } else if (code <= 49) {
    text.heading = "Input problems:";
    if (code == 20) text.footer = "Select a new one or cancel [ESC]";
  } else {
    text.heading = "Fatal errors make me nervous:";
  }

  // The name is the file system's (UTF-8); the screen shows code page 437.
  if (code == error_code::FileMissing)
    text.message = "What happened to " + Utf8ToCp437(fileName) + "?";
  else if (code == error_code::InvalidFont)
    text.message = Utf8ToCp437(fileName) + " is not a valid font file!";
  else
    text.message = MessageFor(code);
  if (code < 10) text.message = "Line " + std::to_string(lineNumber) + ": " + text.message;
  return text;
}

std::string FaultLine(const PrinterFault& fault, std::size_t width) {
  if (fault.reason.empty()) return fault.destination.substr(0, width);
  constexpr std::string_view kSeparator = ": ", kCut = "...";
  if (fault.reason.size() + kSeparator.size() + kCut.size() >= width) {
    // A reason too long for the row: a command's name before it ("/opt/.../spool: command not
    // found") loses its start, so that what went wrong stays; other reasons lose their end.
    const std::size_t named = fault.reason.rfind(": ");
    if (named != std::string::npos && fault.reason.size() - named + kCut.size() <= width)
      return std::string(kCut) + fault.reason.substr(fault.reason.size() - (width - kCut.size()));
    return fault.reason.substr(0, width);
  }
  std::string destination = fault.destination;
  const std::size_t room = width - fault.reason.size() - kSeparator.size();
  if (destination.size() > room) {
    // A command keeps its name at the start, a path its file name at the end.
    const std::size_t kept = room - kCut.size();
    if (destination.front() == '|')
      destination = destination.substr(0, kept) + std::string(kCut);
    else
      destination = std::string(kCut) + destination.substr(destination.size() - kept);
  }
  return destination + std::string(kSeparator) + fault.reason;
}

void ShowError(Desk& desk, std::uint8_t code, const ErrorPlace& place, const PrinterFault& fault) {
  Console& console = desk.console;
  Screen& screen = desk.screen;
  const ErrorText text = ErrorTextFor(code, place.lineNumber, place.fileName);

  const ColorSet saved = console.colors;
  console.colors.windowForeground = console.colors.fieldForeground;
  console.colors.windowBackground = screen_attr::ErrorBackground;

  console.OpenWindow(10, 12, 60, 5, "Hey! - What's wrong?", text.footer);
  screen.WriteAt(5, 2, text.heading);
  // A long message (a deep file name) wraps onto row 5; it is cut where it would scroll the popup.
  screen.WriteAt(5, 4, std::string_view(text.message).substr(0, 56 + 59));
  if (!fault.destination.empty() || !fault.reason.empty())
    screen.WriteAt(5, 5, FaultLine({Utf8ToCp437(fault.destination), Utf8ToCp437(fault.reason)}, kFaultLineWidth));
  console.Beep();
  if (desk.errorObserver) desk.errorObserver(code, place, fault);
  console.ReadKeyCode(0);
  console.CloseWindow();

  console.colors = saved;
  console.UseWindowColors();

  if (code >= error_code::OutOfMemory) {
    console.SetCursorShape(3);
    console.UseColors(7, 0);
    screen.SetWindow(TextWindow{});
    screen.ClearWindow();
    console.Present();
    throw ProgramExit{0};
  }
}

bool FaultDialog::AskRetry(std::uint8_t error, const PrinterFault& fault) {
  ShowError(desk_, error, {}, fault);
  return desk_.console.lastKey != keys::Esc;
}

void FaultDialog::Show(std::uint8_t error, const PrinterFault& fault) { ShowError(desk_, error, {}, fault); }
