// The reader, the formatter, page composition and page output together, with diagrams that
// pages print.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <numeric>
#include <vector>

#include "drivers/port.h"
#include "input/reader.h"
#include "input/reader_harness.h"
#include "print/composition.h"
#include "print/formatter.h"
#include "print/layout.h"
#include "support/print_fixture.h"

namespace {

// The square of the white king, a1 = 0 .. h8 = 63, or -1.
int WhiteKing(const Diagram& diagram) {
  for (int square = 0; square < 64; ++square)
    if (diagram.squares[static_cast<std::size_t>(square)] / 2 == 11) return square;
  return -1;
}

// The drivers name the board they are asked to print by its white king.
void Here(PrintRun& driver, int slot, DiagramOffset) {
  char text[24];
  std::snprintf(text, sizeof text, "{K%d}", WhiteKing(driver.diagramQueue.slots[static_cast<std::size_t>(slot)]));
  SendString(driver, text);
}
void Sheet(PrintRun& driver) {
  SendString(driver, "{sheet}");
  driver.diagramQueue.count = 0;
}
void PageDiagrams(PrintRun& driver) {
  for (int slot = 0; slot < driver.diagramQueue.count; ++slot) Here(driver, slot, {});
  driver.diagramQueue.count = 0;
}

// 40 diagrams one after the other, diagram i with the white king on square i.
std::string FortyDiagrams() {
  std::string text;
  for (int i = 0; i < 40; ++i) {
    const int square = i < 63 ? i : 62;
    text += "(wK";
    text += static_cast<char>('a' + square / 8);
    text += static_cast<char>('1' + square % 8);
    text += ",sKh8)\r\n";
  }
  return text + "end\r\n";
}

// What the drivers printed, in order.
std::string PrintedKings(const std::string& bytes) {
  std::string kings;
  for (std::size_t at = bytes.find("{K"); at != std::string::npos; at = bytes.find("{K", at + 1))
    kings += bytes.substr(at, bytes.find('}', at) - at + 1);
  return kings;
}

// Reads the diagrams as a pass of the print run does, then empties the pending list.
std::string RunPass(PrintFixture& f) {
  Program& program = f.program();
  reader_test::TempFile file(FortyDiagrams());
  program.reader.input.Open(file.path());
  FormatterSink sink(program, program.lines);
  ReadNextLine(program);
  while (TryDiagram(program, sink)) {
  }
  while (program.lines.pendingCount > 0 && !program.print.pageRangeDone) FormatPage(program, program.lines, true);
  program.reader.input.Close();
  return f.test.port().bytes;
}

// Kings in the order printed, as numbers.
std::vector<int> KingNumbers(const std::string& kings) {
  std::vector<int> numbers;
  for (std::size_t at = kings.find("{K"); at != std::string::npos; at = kings.find("{K", at + 1))
    numbers.push_back(std::stoi(kings.substr(at + 2)));
  return numbers;
}

// A small font on pages of 66 lines in two columns: more than 20 diagrams wait in the queue
// for the page that prints them. Inside the text, the left columns and the right columns are
// printed in two passes over the same input.
TEST(ReaderToPages, EveryDiagramIsPrintedOnceAndInOrderWhenTheQueueRunsFull) {
  const struct {
    std::int8_t printer;
    bool inlineDiagrams;
  } cases[] = {{NinePin, true}, {LaserJet, false}};
  for (const auto& c : cases) {
    PrintFixture f;
    Program& program = f.program();
    static const DriverOperations drivers{.printQueuedDiagrams = &Sheet, .printDiagramHere = &Here};
    static const DriverOperations laser{.printQueuedDiagrams = &PageDiagrams};
    program.print.drivers = c.inlineDiagrams ? &drivers : &laser;
    program.parameters.printerType = c.printer;
    program.parameters.linesPerPage = 66;
    program.parameters.doubleColumns = true;
    program.parameters.diagramNumbers = true;
    program.parameters.diagramNumberAlign = AlignCenter;
    program.chessFont.glyphRows = 24;
    program.diagramLines = 3;
    program.diagramQueue.queueLimit = kQueueCapacity;
    f.Prepare();
    program.print.inlineDiagrams = c.inlineDiagrams;
    std::string bytes = RunPass(f);
    std::vector<int> kings = KingNumbers(PrintedKings(bytes));
    EXPECT_TRUE(std::is_sorted(kings.begin(), kings.end())) << PrintedKings(bytes);
    if (c.inlineDiagrams) {
      program.diagramQueue.count = 0;
      program.diagramQueue.diagramNumber = 0;
      ResetPrintPass(program);
      program.print.leftColumnPass = false;
      f.ClearBytes();
      const std::string right = RunPass(f);
      const std::vector<int> more = KingNumbers(PrintedKings(right));
      EXPECT_TRUE(std::is_sorted(more.begin(), more.end())) << PrintedKings(right);
      kings.insert(kings.end(), more.begin(), more.end());
      bytes += right;
    }
    std::sort(kings.begin(), kings.end());
    std::vector<int> all(40);
    std::iota(all.begin(), all.end(), 0);
    EXPECT_EQ(kings, all) << int(c.printer);
    EXPECT_EQ(bytes.find("{sheet}"), std::string::npos) << int(c.printer);
    EXPECT_EQ(program.diagramQueue.count, 0);
    EXPECT_EQ(program.diagramQueue.diagramNumber, 40);
  }
}

}  // namespace
