#include "drivers/dot_bands.h"

#include <algorithm>
#include <charconv>

#include "drivers/port.h"
#include "drivers/print_run.h"

namespace {
constexpr int kMaxNumberBlanks = 80;
}

Strip SubRowState::At(int subRow) const {
  const int strip = firstStrip + subRow;
  if (strip == 0) return {StripKind::TopEdge};
  const int glyphIndex = strip - 1;  // counted from row 1 of board row 8
  if (glyphRows > 0 && glyphIndex < 8 * glyphRows)
    return {StripKind::Glyph, 8 - glyphIndex / glyphRows, glyphIndex % glyphRows + 1};
  if (glyphIndex == 8 * glyphRows) return {StripKind::BottomEdge};
  return {StripKind::Blank};
}

void SendBlanks(PrintRun& driver, int count) {
  static constexpr std::string_view kBlanks = "                                                                ";
  while (count > 0 && !driver.abortFlag) {
    const int part = std::min(count, static_cast<int>(kBlanks.size()));
    SendString(driver, kBlanks.substr(0, static_cast<std::size_t>(part)));
    count -= part;
  }
}

void SendLittleEndian(PrintRun& driver, int value) {
  const char bytes[] = {static_cast<char>(value & 0xFF), static_cast<char>((value >> 8) & 0xFF)};
  SendString(driver, std::string_view(bytes, sizeof bytes));
}

void SendFeed(PrintRun& driver, std::string_view feed, int dots) {
  do {
    const int step = std::min(dots, 255);
    SendString(driver, feed);
    if (!driver.abortFlag) SendByte(driver, static_cast<std::uint8_t>(step));
    dots -= step;
  } while (dots > 0 && !driver.abortFlag);
}

void SendSheetNumber(PrintRun& driver, int slot, int last, int gapChars) {
  const DiagramQueue& queue = driver.diagramQueue;
  const int number = queue.diagramNumber + 1 - queue.count + slot;
  char text[12];
  const auto end = std::to_chars(text, text + sizeof text, number).ptr;
  const int length = static_cast<int>(end - text);
  const int columns = driver.fonts.diagramColumns;
  const int pad = (columns + 1 - length) / 2;
  SendBlanks(driver, pad);
  if (!driver.abortFlag) SendString(driver, std::string_view(text, static_cast<std::size_t>(length)));
  if (slot < last) SendBlanks(driver, std::min(kMaxNumberBlanks, gapChars + columns - length - pad));
}

int InTextFeed(const PrintRun& driver, int dotsPerLine) {
  const Parameters& parameters = driver.parameters;
  const bool numberLineAbove = parameters.diagramNumbers && parameters.diagramNumberAlign == AlignCenter;
  return (driver.fonts.diagramLines + (numberLineAbove ? 0 : 1)) * dotsPerLine;
}
