#include "input/input_file.h"

#include <gtest/gtest.h>

#include <vector>

#include "input/reader_harness.h"

namespace {

using reader_test::TempFile;

std::vector<std::string> LinesOf(std::string_view bytes) {
  TempFile file(bytes);
  InputFile input;
  EXPECT_TRUE(input.Open(file.path()));
  std::vector<std::string> lines;
  std::string line;
  // The cap of 100000 lines ends the loop even if Exhausted never turns true; the test then fails
  // on a wrong list and does not hang.
  while (!input.Exhausted() && lines.size() < 100000) {
    input.ReadLine(line);
    lines.push_back(line);
  }
  return lines;
}

struct LineCase {
  const char* name;
  std::string bytes;
  std::vector<std::string> lines;
};

TEST(InputFile, LineEndsAndEndOfInput) {
  // The length 12 is given because the literal holds a NUL, where a plain C string would end. The
  // eight bytes between b and c must come back as eight blanks, one for one.
  const std::string controls("a\0b\x1B\x02\x04\x05\x06\x0E\x0C\tc", 12);
  const std::vector<LineCase> cases = {
      {"CR", "one\rtwo\r", {"one", "two"}},
      {"CR LF", "one\r\ntwo\r\n", {"one", "two"}},
      {"lone LF", "one\ntwo\n", {"one", "two"}},
      {"LF CR is two line ends", "one\n\rtwo", {"one", "", "two"}},
      {"empty lines", "\r\n\r\nx\r\n", {"", "", "x"}},
      {"no line end at all", "only", {"only"}},
      {"Ctrl-Z ends the input", "one\r\ntw\x1Ao\r\nthree\r\n", {"one", "tw"}},
      {"Ctrl-Z at a line start", "one\r\n\x1A", {"one"}},
      {"other bytes below 32 are blanks", controls + "\r\n", {"a b" + std::string(8, ' ') + "c"}},
      {"empty file", "", {}},
  };
  for (const LineCase& c : cases) EXPECT_EQ(LinesOf(c.bytes), c.lines) << c.name;
}

TEST(InputFile, LongLinesAreCutAndTheirRestSkipped) {
  const std::string longLine(10000, 'x');
  // The 256 y's have no line end, so the one byte over the limit must vanish without making a
  // fourth line.
  const auto lines = LinesOf(longLine + "\r\nnext\r\n" + std::string(256, 'y'));
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0], std::string(255, 'x'));
  EXPECT_EQ(lines[1], "next");
  EXPECT_EQ(lines[2], std::string(255, 'y'));
}

TEST(InputFile, LineEndAcrossTheBufferBoundary) {
  // The CR is the last byte of the first buffer load, its LF the first of the next.
  std::string bytes(InputFile::kBufferSize - 1, 'a');
  bytes += "\r\nb\r\n";
  const auto lines = LinesOf(bytes);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[1], "b");
}

TEST(InputFile, LinesCutByTheBufferEnd) {
  // Lines whose bytes the end of the first buffer load cuts, each ended in its own way, with
  // bytes below 32 on both sides of the cut; and a long line across the cut, cut to 255.
  const std::string controls("\x01\t\0", 3);
  const std::string_view ends[] = {"\r", "\n", "\r\n"};
  for (const std::string_view end : ends)
    for (std::size_t before = 1; before < 20; before += 6) {
      std::string bytes(InputFile::kBufferSize - before, 'a');
      bytes += "\r\n" + controls + std::string(before + 10, 'b') + controls + std::string(end);
      bytes += std::string(300, 'c') + std::string(end) + "last";
      const auto lines = LinesOf(bytes);
      const std::string blanks(3, ' ');
      ASSERT_EQ(lines.size(), 4u) << before;
      EXPECT_EQ(lines[1], blanks + std::string(before + 10, 'b') + blanks) << before;
      EXPECT_EQ(lines[2], std::string(255, 'c')) << before;
      EXPECT_EQ(lines[3], "last") << before;
    }
}

TEST(InputFile, RewindReadsTheSameLinesAgain) {
  TempFile file("first\r\nsecond\r\n");
  InputFile input;
  ASSERT_TRUE(input.Open(file.path()));
  std::string line;
  input.ReadLine(line);
  input.ReadLine(line);
  EXPECT_TRUE(input.Exhausted());
  input.Rewind();
  EXPECT_FALSE(input.Exhausted());
  input.ReadLine(line);
  EXPECT_EQ(line, "first");
}

// The offset is where the reader stands in the file, over buffer refills; after a skip the
// next line read is the one at the offset skipped to, and a rewind undoes the skip.
TEST(InputFile, OffsetAndSkipToAgreeWithTheBytesTaken) {
  std::string bytes;
  std::vector<std::uint64_t> starts;
  for (int n = 0; n < 30000; ++n) {
    starts.push_back(bytes.size());
    bytes += "line " + std::to_string(n) + "\r\n";
  }
  starts.push_back(bytes.size());  // where the reader stands after the last line
  TempFile file(bytes);
  InputFile input;
  ASSERT_TRUE(input.Open(file.path()));
  std::string line;
  for (std::size_t n = 0; n <= 30000; ++n) {
    ASSERT_EQ(input.Offset(), starts[n]) << n;
    if (n < 30000) input.ReadLine(line);
  }
  for (const std::size_t n : {20000u, 7u, 29999u, 0u}) {
    input.SkipTo(starts[n]);
    EXPECT_EQ(input.Offset(), starts[n]);
    input.ReadLine(line);
    EXPECT_EQ(line, "line " + std::to_string(n));
    EXPECT_EQ(input.Offset(), starts[n + 1]);
  }
  input.SkipTo(starts[100]);
  input.Rewind();
  input.ReadLine(line);
  EXPECT_EQ(line, "line 0");
}

TEST(InputFile, MissingFileDoesNotOpenAndReadsAsExhausted) {
  InputFile input;
  EXPECT_FALSE(input.Open("/nonexistent/vemtrax/game.txt"));
  EXPECT_TRUE(input.Exhausted());
}

}  // namespace
