#include "print/page_spool.h"

#include <gtest/gtest.h>

#include <string>

#include "program.h"
#include "support/test_platform.h"

namespace {

// Page p's line i: every kind, lengths from 0 to the full 96 with control bytes among the
// text, and split columns inside and beyond the text.
PageLine LineOf(int p, int i) {
  PageLine line;
  line.kind = static_cast<LineKind>((p + i) % 7);
  std::string text;
  const int length = (p * 31 + i * 17) % (kLineTextCapacity + 1);
  for (int k = 0; k < length; ++k) text += static_cast<char>(1 + (p + i + k) % 255);
  line.SetText(text);
  line.splitColumn = static_cast<std::uint8_t>((p + 3 * i) % (kLineTextCapacity + 2));
  return line;
}

// Many pages of the largest size, so that the file holds many blocks and pages cross their
// edges: each comes back as it was kept, with the diagrams its lines name and the progress
// and reading fields of its moment.
TEST(PageSpool, PutsEveryPageBackAsItWasKept) {
  TestProgram t;
  Program& run = *t;
  run.parameters.linesPerPage = kLineBufferRecords;
  constexpr int kPages = 150;
  PageSpool spool(run.reader, OpenTemporaryFile());
  for (int p = 0; p < kPages; ++p) {
    for (int i = 0; i < kLineBufferRecords; ++i) run.lines.pageLines[static_cast<std::size_t>(i)] = LineOf(p, i);
    run.print.pageNumber = static_cast<std::uint32_t>(70000 + p);
    run.print.oddPage = p % 3 == 0;
    run.diagramQueue.count = static_cast<std::uint8_t>(p % (kQueueCapacity + 1));
    run.diagramQueue.diagramNumber = static_cast<std::uint16_t>(65500 + p);  // wraps, as the running number does
    for (int s = 0; s < kQueueCapacity; ++s) run.diagramQueue.slots[static_cast<std::size_t>(s)].squares.fill(static_cast<SquareCode>(p + s));
    run.reader.gamesRead = static_cast<std::uint32_t>(3 * p);
    run.reader.diagramsRead = static_cast<std::uint32_t>(5 * p);
    ShowGameField(run.console, "Game " + std::to_string(p));
    ShowSourceField(run.console, p % 2 ? "" : "Source " + std::to_string(p));
    spool.Keep(run, run.lines, p % 25);
  }
  ASSERT_TRUE(spool.Whole());
  ASSERT_TRUE(spool.StartReplay());

  run.diagramQueue = DiagramQueue{};
  ReadingProgress progress;
  int highestSlot = -1;
  for (int p = 0; p < kPages; ++p) {
    SCOPED_TRACE(p);
    ASSERT_TRUE(spool.Next(run, run.lines, highestSlot, progress));
    EXPECT_EQ(highestSlot, p % 25);
    for (int i = 0; i < kLineBufferRecords; ++i) {
      const PageLine& line = run.lines.pageLines[static_cast<std::size_t>(i)];
      const PageLine kept = LineOf(p, i);
      EXPECT_EQ(line.kind, kept.kind) << i;
      EXPECT_EQ(line.splitColumn, kept.splitColumn) << i;
      EXPECT_EQ(line.text(), kept.text()) << i;
    }
    EXPECT_EQ(run.print.pageNumber, 70000u + p);
    EXPECT_EQ(run.print.oddPage, p % 3 == 0);
    const int count = p % (kQueueCapacity + 1);
    EXPECT_EQ(run.diagramQueue.count, count);
    EXPECT_EQ(run.diagramQueue.diagramNumber, static_cast<std::uint16_t>(65500 + p));
    for (int s = 0; s < std::min(p % 25, count); ++s)
      EXPECT_EQ(run.diagramQueue.slots[static_cast<std::size_t>(s)].squares[63], static_cast<SquareCode>(p + s)) << s;
    EXPECT_EQ(progress.gamesRead, 3u * p);
    EXPECT_EQ(progress.diagramsRead, 5u * p);
    EXPECT_EQ(progress.fields.game, "Game " + std::to_string(p));
    EXPECT_EQ(progress.fields.source, p % 2 ? "" : "Source " + std::to_string(p));
  }
  EXPECT_FALSE(spool.Next(run, run.lines, highestSlot, progress));
  EXPECT_TRUE(spool.Whole()) << "the end of the pages is no failure";
}

}  // namespace
