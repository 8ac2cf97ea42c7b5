/*
 * Puts the small pieces that dot-matrix diagrams share into a port block: blanks, two-byte values,
 * paper feeds and sheet numbers. InTextFeed just computes a distance.
 */
#include "drivers/dot_bands.h"

#include <algorithm>
#include <charconv>

#include "drivers/print_run.h"

namespace {
constexpr int kMaxNumberBlanks = 80;
}

void PutBlanks(PortBlock& block, int count) { block.PutRepeated(' ', static_cast<std::size_t>(std::max(count, 0))); }

void PutLittleEndian(PortBlock& block, int value) {
  block.Put(static_cast<std::uint8_t>(value & 0xFF));
  block.Put(static_cast<std::uint8_t>((value >> 8) & 0xFF));
}

// The dot count is one byte, so 600 dots go out as 255, 255 and 90. The loop tests at its end, so
// 0 dots still sends one feed.
void PutFeed(PortBlock& block, std::string_view feed, int dots) {
  do {
    const int step = std::min(dots, 255);
    block.Put(feed);
    block.Put(static_cast<std::uint8_t>(step));
    dots -= step;
  } while (dots > 0);
}

void PutSheetNumber(PortBlock& block, const PrintRun& driver, int slot, int last, int gapChars) {
  const DiagramQueue& queue = driver.diagramQueue;
  // diagramNumber belongs to the last queued diagram: with 12 and a count of 3, slots 0 to 2 get
  // 10, 11 and 12.
  const int number = queue.diagramNumber + 1 - queue.count + slot;
  char text[12];
  const auto end = std::to_chars(text, text + sizeof text, number).ptr;
  const int length = static_cast<int>(end - text);
  const int columns = driver.fonts.diagramColumns;
  // With 20 columns and a two-digit number the pad is 9, and gapChars + 9 blanks follow the
  // number.
  const int pad = (columns + 1 - length) / 2;
  PutBlanks(block, pad);
  block.Put(std::string_view(text, static_cast<std::size_t>(length)));
  if (slot < last) PutBlanks(block, std::min(kMaxNumberBlanks, gapChars + columns - length - pad));
}

int InTextFeed(const PrintRun& driver, int dotsPerLine) {
  const Parameters& parameters = driver.parameters;
  const bool numberLineAbove = parameters.diagramNumbers && parameters.diagramNumberAlign == AlignCenter;
  return (driver.fonts.diagramLines + (numberLineAbove ? 0 : 1)) * dotsPerLine;
}
