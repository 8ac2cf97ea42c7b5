/*
 * Shows print progress text at a fixed place on the console.
 */
#include "drivers/status_line.h"

#include "ui/console.h"

namespace {
constexpr int kStatusColumn = 5;
constexpr int kStatusRow = 2;
}  // namespace

void ShowPrintStatus(Console& console, std::string_view text) {
  console.screen().WriteAt(kStatusColumn, kStatusRow, text);
  // Removes the tail of a longer earlier text.
  console.screen().ClearToEndOfLine();
  console.Pulse();
}
