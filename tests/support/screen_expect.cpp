/*
 * Turns screen rows into UTF-8 and checks them, or the attribute bytes of their cells, against
 * what a test expects. The answer is a gtest result, so a failure carries its own explanation of
 * which rows or which cell differ.
 */
#include "support/screen_expect.h"

#include <sstream>

#include "platform/cp437.h"

namespace {
// Number of code points in a UTF-8 string.
std::size_t CodePoints(const std::string& s) {
  std::size_t n = 0;
  // Continuation bytes look like 10xxxxxx, so counting the others counts characters: a three-byte
  // box-drawing dash adds 1.
  for (char c : s)
    if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++n;
  return n;
}
}  // namespace

std::string ScreenRowUtf8(const Screen& screen, int row) { return Cp437ToUtf8(screen.RowText(row)); }

::testing::AssertionResult RowsMatch(const Screen& screen, int firstRow, const std::vector<std::string>& expected) {
  std::ostringstream diff;
  bool same = true;
  for (std::size_t i = 0; i < expected.size(); ++i) {
    const int row = firstRow + static_cast<int>(i);
    const std::size_t width = CodePoints(expected[i]);
    // The cut comes before the conversion, while one byte is still one column; afterwards a width
    // in columns would no longer be a byte count.
    const std::string actual = Cp437ToUtf8(screen.RowText(row).substr(0, width));
    if (actual != expected[i]) {
      same = false;
      diff << "\n  row " << row << "\n    expected |" << expected[i] << "|\n    actual   |" << actual << "|";
    }
  }
  if (same) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "screen rows differ:" << diff.str();
}

::testing::AssertionResult AttributesAre(const Screen& screen, int row, int from, int to, std::uint8_t attribute) {
  // Both ends are included; with from greater than to nothing is checked and the result is
  // success.
  for (int col = from; col <= to; ++col) {
    if (screen.At(col, row).attr != attribute)
      return ::testing::AssertionFailure() << "row " << row << " column " << col << ": attribute 0x" << std::hex
                                           << int(screen.At(col, row).attr) << ", expected 0x" << int(attribute);
  }
  return ::testing::AssertionSuccess();
}
