#include "drivers/status_line.h"

#include "program.h"

namespace {
constexpr int kStatusColumn = 5;
constexpr int kStatusRow = 2;
}  // namespace

void ShowPrintStatus(Program& program, std::string_view text) {
  program.screen.WriteAt(kStatusColumn, kStatusRow, text);
  program.screen.ClearToEndOfLine();
  program.console.Pulse();
}
