#include "print/formatter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "support/print_fixture.h"
#include "support/page_script.h"

namespace {

// The pending records, one shown line each (see ShowLine).
std::string Pending(const Program& program) {
  std::string out;
  for (int i = 0; i < program.lines.pendingCount; ++i) out += ShowLine(program.lines.pendingLines[i]) + '\n';
  return out;
}

class FormatterTest : public ::testing::Test {
 protected:
  FormatterTest() {
    p().parameters.linesPerPage = 66;
    p().parameters.movesBold = true;
    f.Prepare();
  }
  Program& p() { return f.program(); }
  void Width(int w) { p().print.columnWidth = static_cast<std::uint16_t>(w); }

  PrintFixture f;
};

TEST_F(FormatterTest, JoinsPiecesWithOrWithoutABlank) {
  struct Case {
    const char* first;
    const char* second;
    const char* joined;
  } cases[] = {
      {"1.e4", "e5", "1.e4 e5"},
      {"<", "good", "<good"},
      {"x", ")", "x)"},
      {"quiet", "]", "quiet]"},  // the end of a comment inside a variation
      {"x", "}", "x}"},
      {"[", "x", "[x"},
      {"(", "x", "(x"},
      {"a", ",b", "a,b"},
      {"<bad", ">", "<bad>"},
  };
  for (const Case& c : cases) {
    p().print.paragraph.clear();
    Width(40);
    FeedDocument(p(), std::string("T ") + c.first + "\nT " + c.second);
    std::string shown = ShowLine([&] {
      PageLine line;
      line.SetText(p().print.paragraph.view());
      return line;
    }());
    EXPECT_EQ(shown, std::string("E|") + c.joined) << c.first << " + " << c.second;
  }
}

TEST_F(FormatterTest, BreaksAndJustifiesAParagraphAtTwentyColumns) {
  Width(20);
  AddText(p(), p().lines, "1.e4 e5 2.Nf3 Nc6 3.Bb5 a6 4.Ba4 Nf6 5.O-O Be7", false);
  EXPECT_EQ(Pending(p()), "B|1.e4 e5 2.Nf3 Nc6 3.\nB|Bb5 a6 4.Ba4 Nf6  5.\n");
  EXPECT_EQ(p().lines.pendingLines[1].length, 20);
  EXPECT_EQ(p().print.paragraph.view(), "O-O Be7");
  EXPECT_EQ(p().lines.linesPending, 2);
  AddText(p(), p().lines, "", true);
  EXPECT_EQ(p().print.paragraph.view(), "");
  EXPECT_EQ(ShowLine(p().lines.pendingLines[2]), "B|O-O Be7");  // the last line is not justified
}

TEST_F(FormatterTest, ALineIsBoldWhenTheLineBeforeEndedOutsideAnAnnotation) {
  // Control bytes anywhere in a line: first, last, either side of an eight-byte step.
  const std::string open(1, static_cast<char>(control::CommentOpen));
  const std::string close(1, static_cast<char>(control::CommentClose));
  const std::string lines[] = {
      "1.e4 e5 2.Nf3 " + open + "a comment",  // B, then inside
      "that goes on and on",                    // N
      "over" + close + " 2...Nc6 3.Bb5 a6",     // N, then outside (byte 4)
      open + "a long line that opens one",      // B, then inside (byte 0)
      "1234567" + close + "89abcdefgh",         // N, then outside (byte 7)
      "12345678" + close + open + "9abcdefg",   // B, then inside (bytes 8 and 9)
      "short" + close,                          // N, then outside (the last byte)
      "3...Nf6",                                // B
  };
  p().print.nextLineBold = true;
  for (const std::string& line : lines) EmitTextLine(p(), p().lines, line);
  std::string kinds;
  for (int i = 0; i < p().lines.pendingCount; ++i) kinds += ShowLine(p().lines.pendingLines[i]).front();
  EXPECT_EQ(kinds, "BNNBNBNB");

  // The same of justified lines, whose control bytes are found sixteen bytes at a time.
  const std::string justified[] = {
      "a b" + open + std::string(12, 'c') + close + " d",     // B, then outside (byte 16)
      std::string(15, 'a') + close + " " + open + "b c",      // B, then inside (bytes 15 and 17)
      open + " x" + std::string(30, 'y') + " z",              // N, still inside (byte 0 of three blocks)
      "p" + open + " q" + close + std::string(29, 'r') + " s",  // N, then outside (bytes 1 and 4 of three blocks)
      "t u",                                                  // B
  };
  Width(50);
  p().lines.pendingCount = 0;
  p().print.nextLineBold = true;
  for (const std::string& line : justified) JustifyLine(p(), p().lines, line);
  kinds.clear();
  for (int i = 0; i < p().lines.pendingCount; ++i) {
    kinds += ShowLine(p().lines.pendingLines[i]).front();
    EXPECT_EQ(p().lines.pendingLines[i].length, 50) << i;
  }
  EXPECT_EQ(kinds, "BBNNB");
}

TEST_F(FormatterTest, JustifiesFromTheRightGapLeftwards) {
  const struct {
    int width;
    const char* text;
    const char* justified;
  } cases[] = {
      {14, "ab cd ef gh", "ab  cd  ef  gh"},
      {16, "ab cd ef gh", "ab  cd   ef   gh"},
      {8, "abcdef", "abcdef"},  // no blank: unchanged
      {9, "a b", "a       b"},
      {30, "1.e4 e5 2.Nf3 Nc6 3.Bb5", "1.e4  e5   2.Nf3   Nc6   3.Bb5"},  // fewer extra blanks than gaps
      {12, "ab  cd ef", "ab   cd   ef"},  // a double blank is one gap
      {6, " a b", "  a  b"},         // blanks at the ends count as gaps
      {6, "a b ", "a  b  "},
      {9, " a b ", "  a   b  "},     // and round the line they are one gap
      // The line is looked at sixteen bytes at a time: a double blank across the edge of two
      // blocks is one gap, and a gap may take more blanks than a block holds.
      {36, "aaaaaaaaaaaaaaa  bbbbbbbbbbbbbb c", "aaaaaaaaaaaaaaa   bbbbbbbbbbbbbb   c"},
      {40, "ab cd", "ab                                    cd"},
  };
  for (const auto& c : cases) {
    Width(c.width);
    p().lines.pendingCount = 0;
    std::string text = c.text;
    JustifyLine(p(), p().lines, text);
    EXPECT_EQ(p().lines.pendingLines[0].text(), c.justified) << c.width;
  }
  // The widest lines that a record holds, and wider ones cut to it.
  for (const int width : {96, 97, 120}) {
    Width(width);
    p().lines.pendingCount = 0;
    const std::string word(40, 'x');
    JustifyLine(p(), p().lines, word + " " + word);
    const std::string justified = word + std::string(static_cast<std::size_t>(width - 80), ' ') + word;
    EXPECT_EQ(p().lines.pendingLines[0].text(), justified.substr(0, kLineTextCapacity)) << width;
  }
}

TEST_F(FormatterTest, SplitsWhereChessNotationAllows) {
  const struct {
    const char* text;
    int width;
    const char* first;
    const char* rest;
  } cases[] = {
      {"abcdefghijklmnopqrstuvwxyzABCD", 20, "abcdefghijklmnopqrst", "uvwxyzABCD"},  // hard cut
      {"1...Nf6 2.c4", 6, "1...", "Nf6 2.c4"},   // after the dots, never between them
      {"12.Nf3 Nc6", 5, "12.", "Nf3 Nc6"},        // after a move number's dot
      {"Nf3-e5xyz", 5, "Nf3-", "e5xyz"},          // a dash before a digit is no break
      {"ab,cdefgh", 5, "ab,", "cdefgh"},          // comma before a letter
      {"a/bcdefg", 4, "a/", "bcdefg"},            // after a slash
      {"ab;Cdefg", 4, "ab;", "Cdefg"},            // semicolon before a capital
      {"ab.\x06" "cdef", 4, "ab.\x06", "cdef"},    // no break between a dot and an annotation's end
      {"ab cd", 5, "ab cd", ""},                  // fits
      {" abcdefg", 4, " abc", "defg"},            // a leading blank is no break
      {"1.e4 e5", 4, "1.e4", "e5"},               // break at the blank that does not fit
  };
  for (const auto& c : cases) {
    std::string out, rest = c.text;
    SplitLine(out, rest, c.width);
    EXPECT_EQ(out, c.first) << c.text;
    EXPECT_EQ(rest, c.rest) << c.text;
  }
}

TEST_F(FormatterTest, TheLastControlByteOfALineSetsTheWeightOfTheNext) {
  Width(10);
  // Line 1 has no control byte, line 2 ends inside an annotation, line 3 closes it.
  FeedDocument(p(), "F 1.e4 e5 <good 2.Nf3 Nc6> 3.Bb5 a6 4.Ba4 Nf6 5.O-O");
  EXPECT_EQ(Pending(p()),
            "B|1.e4    e5\n"
            "B|<good   2.\n"
            "N|Nf3   Nc6>\n"
            "B|3.Bb5   a6\n"
            "B|4.Ba4  Nf6\n"
            "B|5.O-O\n");
  p().parameters.movesBold = false;
  p().lines.pendingCount = 0;
  FeedDocument(p(), "F 1.e4");
  EXPECT_EQ(Pending(p()), "N|1.e4\n");
}

TEST_F(FormatterTest, HeadingsAreCentredAndLongOnesSplit) {
  Width(11);
  FeedDocument(p(), "H abc\nH Kasparov - Karpov");
  EXPECT_EQ(Pending(p()), "H|    abc\nH|Kasparov -\nH|  Karpov\n");
  EXPECT_EQ(p().lines.linesPending, 3);
}

TEST_F(FormatterTest, EndParagraphAddsAnEmptyLineOnlyAfterSomething) {
  Width(20);
  EndParagraph(p(), p().lines);
  EXPECT_EQ(p().lines.pendingCount, 0);
  FeedDocument(p(), "F a\nP");
  EXPECT_EQ(Pending(p()), "B|a\nE|\n");
  EXPECT_EQ(p().lines.linesPending, 2);
}

TEST_F(FormatterTest, DiagramPlaceholderAfterAHeadingOrAfterText) {
  p().parameters.diagramNumbers = true;
  p().parameters.diagramNumberAlign = AlignCenter;
  p().diagramLines = 10;
  Width(20);
  FeedDocument(p(), "H Source\nD\nF 1.e4\nD");
  EXPECT_EQ(Pending(p()),
            "H|       Source\n"
            "R|\n"
            "H|        #1:1#\n"
            "A|\n"
            "R|\n"
            "B|1.e4\n"
            "E|\n"
            "H|        #2:2#\n"
            "A|\n"
            "E|\n");
  // A diagram adds its number line, then its room and one line more; the Reserved or Empty
  // records around it count nothing themselves.
  EXPECT_EQ(p().lines.linesPending, 1 + (1 + 11) + 1 + (1 + 11));
}

TEST_F(FormatterTest, SideNumberLinesStandInTheirField) {
  p().parameters.diagramNumbers = true;
  p().diagramLines = 10;
  Width(30);
  p().print.numberField = 12;
  p().diagramQueue.diagramNumber = 6;
  p().parameters.diagramNumberAlign = AlignLeft;
  FeedDocument(p(), "D");
  EXPECT_EQ(ShowLine(p().lines.pendingLines[1]), "H|        #1:7#");
  EXPECT_EQ(p().lines.pendingLines[1].text().find('\x04'), 8u);

  // A number wider than its field loses leading digits; right alignment stands at the right.
  p().lines.pendingCount = 0;
  p().print.numberField = 5;
  p().diagramQueue.diagramNumber = 1233;
  p().parameters.diagramNumberAlign = AlignRight;
  FeedDocument(p(), "D");
  EXPECT_EQ(ShowLine(p().lines.pendingLines[1]), "H|                         #2:34#");
}

TEST_F(FormatterTest, TextLongerThanARecordIsCut) {
  Width(80);
  std::string line(120, 'x');
  EmitTextLine(p(), p().lines, line);
  EXPECT_EQ(p().lines.pendingLines[0].length, kLineTextCapacity);
}

}  // namespace

namespace {

// A line of the export as long as the reader lets it be, added to a paragraph that already
// holds text: the paragraph's 255 characters must not cut off any of it.
TEST_F(FormatterTest, ALongTextAfterPendingTextLosesNothing) {
  Width(60);
  std::string words;
  for (int n = 1; words.size() < 255; ++n) words += std::to_string(n) + ".e4 e5 ";
  words.resize(255);
  const std::string before = "1.d4 d5 2.c4 c6 3.Nc3 Nf6 4.e3 e6 5.Nf3 Nbd7 6.Bd3";
  AddText(p(), p().lines, before, false);
  AddText(p(), p().lines, words, true);
  // Line breaks and justification move blanks; the other characters must all be there, in order.
  auto withoutBlanks = [](std::string text) {
    text.erase(std::remove(text.begin(), text.end(), ' '), text.end());
    return text;
  };
  std::string printed;
  for (int i = 0; i < p().lines.pendingCount; ++i) printed += p().lines.pendingLines[i].text();
  EXPECT_EQ(withoutBlanks(printed), withoutBlanks(before + words));
}

}  // namespace
