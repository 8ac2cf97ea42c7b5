/*
 * Feeds short scripted documents to the page composer and checks which rows land on each page and
 * which stay pending for the next. A test sizes the page with Page, attaches a PageRecorder, feeds
 * script lines (F for text, H for a heading, P for a paragraph end, D for a diagram) and calls
 * FlushDocument when the last, unfilled page matters too. Pages are compared as shown rows such as
 * "B|t01", the letter before the bar giving the line kind. Where exact layout is not the point,
 * counting the numbered words shows whether a line was lost or printed twice.
 */
#include "print/composition.h"

#include <gtest/gtest.h>

#include <map>
#include <regex>

#include "support/page_script.h"
#include "support/print_fixture.h"

namespace {

// n one-line paragraphs "<prefix>01", "<prefix>02", ... as script lines.
std::string TextLines(const char* prefix, int first, int count) {
  std::string script;
  for (int i = first; i < first + count; ++i) {
    char line[32];
    std::snprintf(line, sizeof line, "F %s%02d\n", prefix, i);
    script += line;
  }
  return script;
}

// How often each word of the form t07 or h3 stands on the recorded pages.
std::map<std::string, int> WordCounts(const std::vector<std::string>& pages) {
  std::map<std::string, int> counts;
  // The digits match greedily, so h10 is counted as h10 and never as h1. A diagram mark such as
  // #1:7# adds nothing, having no t or h before its digits.
  static const std::regex word("[th][0-9]+");
  for (const std::string& page : pages)
    for (std::sregex_iterator it(page.begin(), page.end(), word), end; it != end; ++it) ++counts[it->str()];
  return counts;
}

// A word that is missing reads as 0 and a doubled one as 2, so both fail with the word's name.
// Words outside the range from first on are not looked at.
void ExpectEachOnce(const std::vector<std::string>& pages, const char* prefix, int first, int count) {
  const std::map<std::string, int> counts = WordCounts(pages);
  for (int i = first; i < first + count; ++i) {
    char name[16];
    std::snprintf(name, sizeof name, "%s%02d", prefix, i);
    const auto it = counts.find(name);
    EXPECT_EQ(it == counts.end() ? 0 : it->second, 1) << name;
  }
}

class CompositionTest : public ::testing::Test {
 protected:
  CompositionTest() {
    Parameters& params = p().parameters;
    params.doubleColumns = false;
    params.diagramNumbers = true;
    params.diagramNumberAlign = AlignCenter;
    // With bold moves, plain text lines show as "B|", which the expected pages rely on.
    params.movesBold = true;
  }
  Program& p() { return f.program(); }
  // Lines per page, lines per diagram, then the layout of the pass.
  void Page(int lines, int diagramLines, bool twoColumns = false) {
    p().parameters.linesPerPage = static_cast<std::uint8_t>(lines);
    p().parameters.doubleColumns = twoColumns;
    p().diagramLines = static_cast<std::uint16_t>(diagramLines);
    // Prepare comes after the parameters are set, and the tests read print.columnWidth only after
    // this call.
    f.Prepare();
  }
  // A left column already composed: rows given as shown lines ("B|t01", "E|"), the rest Empty.
  void LeftColumn(std::initializer_list<const char*> rows) {
    int i = 0;
    for (PageLine& line : p().lines.pageLines) {
      line = PageLine{};
      line.kind = LineKind::Empty;
    }
    for (const char* row : rows) {
      PageLine& line = p().lines.pageLines[static_cast<std::size_t>(i++)];
      line.kind = row[0] == 'E' ? LineKind::Empty : row[0] == 'R' ? LineKind::Reserved : LineKind::TextBold;
      // The first two characters are the kind letter and the bar; the text starts after them.
      line.SetText(row + 2);
      // The split stands one past the text: t01 has length 3, so its split column is 4.
      line.splitColumn = static_cast<std::uint8_t>(line.length + 1);
    }
    p().print.leftColumnDone = true;
    p().print.leftColumnLines = p().parameters.linesPerPage;
  }

  PrintFixture f;
};

// A diagram counts its number line, its room and one line more, here 1 + 14 + 1 = 16. After 48
// text lines that makes 64, over the 58 of the page. The reference with its two empty lines takes
// 3 instead, which leaves 58 - 51 = 7 lines for t49 to t55.
TEST_F(CompositionTest, ADiagramThatDoesNotFitIsDeferredWithAReference) {
  Page(58, 14);
  // The queue holds the last number given, so the next diagram is number 7.
  p().diagramQueue.diagramNumber = 6;
  PageRecorder pages(p());
  FeedDocument(p(), TextLines("t", 1, 48) + "D\n" + TextLines("t", 49, 20));
  ASSERT_EQ(pages.pages.size(), 1u);
  std::string expected;
  for (int i = 1; i <= 48; ++i) expected += "B|t" + std::string(i < 10 ? "0" : "") + std::to_string(i) + "\n";
  const int W = p().print.columnWidth;
  expected += "E|\n";
  expected += "N|" + std::string(static_cast<std::size_t>((W - 11) / 2), ' ') + "(diagram 7)\n";
  expected += "E|\n";  // the empty line after the diagram stays with the reference
  for (int i = 49; i <= 55; ++i) expected += "B|t" + std::to_string(i) + "\n";
  EXPECT_EQ(pages.pages[0], expected);
  // The next page begins with the number line (slot 1 now), the diagram, a Reserved and an
  // Empty line, then the text that did not fit.
  const std::string mid(static_cast<std::size_t>((W - 4) / 2), ' ');
  EXPECT_EQ(pages.pendingAfter[0], "H|" + mid + "#1:7#\nA|\nR|\nE|\n");
  EXPECT_EQ(ShowLine(p().lines.pendingLines[4]), "B|t56");

  // Without numbers, or without room for them, the reference has no number.
  p().parameters.diagramNumbers = false;
  Page(58, 14);
  PageRecorder unnumbered(p());
  FeedDocument(p(), TextLines("t", 1, 48) + "D\n" + TextLines("t", 49, 20));
  ASSERT_EQ(unnumbered.pages.size(), 1u);
  EXPECT_NE(unnumbered.pages[0].find("N|" + std::string(static_cast<std::size_t>((W - 9) / 2), ' ') + "(diagram)\n"),
            std::string::npos);
}

// Eight text lines, the empty line and Title would fill the ten rows exactly and leave a heading
// last. The page is cut back to the text, and the headings wait for the next one.
TEST_F(CompositionTest, AHeadingOrEmptyLineNeverEndsAPage) {
  Page(10, 0);
  PageRecorder pages(p());
  FeedDocument(p(), TextLines("t", 1, 8) + "P\nH Title\nH Source\n" + TextLines("t", 9, 3));
  ASSERT_EQ(pages.pages.size(), 1u);
  EXPECT_EQ(pages.pages[0], "B|t01\nB|t02\nB|t03\nB|t04\nB|t05\nB|t06\nB|t07\nB|t08\n");
  EXPECT_NE(pages.pendingAfter[0].find("Title"), std::string::npos);
}

TEST_F(CompositionTest, TitleSourceAndTheirDiagramMoveOnTogether) {
  Page(58, 14);
  PageRecorder pages(p());
  FeedDocument(p(), TextLines("t", 1, 40) + "P\nH Title\nH Source\nD\n" + TextLines("t", 41, 20));
  ASSERT_EQ(pages.pages.size(), 1u);
  // The page ends after the text, not stretched.
  EXPECT_EQ(std::count(pages.pages[0].begin(), pages.pages[0].end(), '\n'), 40);
  EXPECT_NE(pages.pendingAfter[0].find("Title"), std::string::npos);
}

// A diagram too tall to follow its title even on a page of its own keeps its number line.
TEST_F(CompositionTest, ATitleWithADiagramTooTallForThemBothStaysTogether) {
  // The headings and the diagram need 2 + 1 + 17 + 1 = 21 lines, one more than even an empty page
  // offers, so moving them on again could never help.
  Page(20, 17);
  PageRecorder pages(p());
  FeedDocument(p(), "F t01\nP\nH Title\nH Source\nD\nF t02\n");
  FlushDocument(p());
  ASSERT_EQ(pages.pages.size(), 3u);
  EXPECT_EQ(pages.pages[0], "B|t01\n");
  const std::string mid(static_cast<std::size_t>((p().print.columnWidth - 4) / 2), ' ');
  // In this case the line after Source is Empty instead of Reserved, and the number line is bold
  // text instead of a Heading.
  EXPECT_NE(pages.pages[1].find("Source\nE|\nB|" + mid + "#1:1#\n"), std::string::npos) << pages.pages[1];
  EXPECT_EQ(pages.pages[2], "B|t02\n");
}

// The six headings do not fit behind the text and may not end the page, so they all move on with
// the empty line before them. That leaves 14 rows on a page of 20. The 6 free rows over 4 gaps
// give 1 each, and the remainder of 2 goes to the last two gaps.
TEST_F(CompositionTest, FreeLinesAreSharedOverTheEmptyLinesRemainderLast) {
  Page(20, 0);
  PageRecorder pages(p());
  FeedDocument(p(), "F t01\nF t02\nP\nF t03\nF t04\nP\nF t05\nF t06\nP\nF t07\nF t08\nP\nF t09\nF t10\nP\n"
                    "H h1\nH h2\nH h3\nH h4\nH h5\nH h6\n");
  ASSERT_EQ(pages.pages.size(), 1u);
  EXPECT_EQ(pages.pages[0],
            "B|t01\nB|t02\nE|\nE|\n"            // 1 extra
            "B|t03\nB|t04\nE|\nE|\n"            // 1 extra
            "B|t05\nB|t06\nE|\nE|\nE|\n"        // 2 extra
            "B|t07\nB|t08\nE|\nE|\nE|\n"        // 2 extra
            "B|t09\nB|t10\n");
}

TEST_F(CompositionTest, TheLastPageOfAOneColumnPrintIsNotStretched) {
  Page(20, 0);
  PageRecorder pages(p());
  FeedDocument(p(), "F t01\nF t02\nP\nF t03\nF t04\nP\nF t05\n");
  FlushDocument(p());
  ASSERT_EQ(pages.pages.size(), 1u);
  EXPECT_EQ(pages.pages[0], "B|t01\nB|t02\nE|\nB|t03\nB|t04\nE|\nB|t05\n");
  EXPECT_EQ(p().lines.pendingCount, 0);
}

// Thirty lines would fit in the left column alone, but at the end of the document they are halved,
// so t16 starts the right column beside t01.
TEST_F(CompositionTest, TheLastTextOfALeftColumnIsSplitIntoTwoColumns) {
  Page(58, 0, true);
  PageRecorder pages(p());
  FeedDocument(p(), TextLines("t", 1, 30));
  FlushDocument(p());
  ASSERT_EQ(pages.pages.size(), 1u);
  const std::string& page = pages.pages[0];
  const int W = p().print.columnWidth;
  // A shown text is 3 characters, so W - 3 blanks fill the left column up to the break.
  const std::string pad(static_cast<std::size_t>(W - 3), ' ');
  EXPECT_EQ(page.substr(0, page.find('\n')), "B|t01" + pad + "|B|t16");
  EXPECT_NE(page.find("B|t15" + pad + "|B|t30\n"), std::string::npos);
  EXPECT_EQ(std::count(page.begin(), page.end(), '\n'), 15);
  ExpectEachOnce(pages.pages, "t", 1, 30);
}

// The split is pulled back over stretched empty lines, so the lines that move to the right
// column land on rows at and below the split, and the right column's text has an empty line.
TEST_F(CompositionTest, BalancingTheLastTwoColumnPageLosesNoLine) {
  Page(20, 0, true);
  LeftColumn({"B|t01", "B|t02", "E|", "E|", "E|", "E|", "E|", "E|", "E|", "E|", "E|", "E|", "E|", "E|", "E|",
              "E|", "E|", "B|t03", "B|t04", "B|t05"});
  PageRecorder pages(p());
  FeedDocument(p(), "F t06\nP\nF t07\n");
  FlushDocument(p());
  ASSERT_EQ(pages.pages.size(), 1u);
  ExpectEachOnce(pages.pages, "t", 1, 7);
  // No row holds two right-column parts.
  const std::string& page = pages.pages[0];
  for (std::size_t at = 0; at < page.size();) {
    const std::size_t end = page.find('\n', at);
    const std::string row = page.substr(at, end - at);
    // A full row such as "B|t01 |B|t03" has three bars: one after the left kind and two round the
    // right one. More would mean a second right part.
    EXPECT_LE(std::count(row.begin(), row.end(), '|'), 3) << row;
    at = end + 1;
  }
  const int W = p().print.columnWidth;
  const std::string pad(static_cast<std::size_t>(W - 3), ' ');
  const std::string blank(static_cast<std::size_t>(W), ' ');
  EXPECT_EQ(page, "B|t01" + pad + "|B|t03\nB|t02" + pad + "|B|t04\nB|" + blank + "|B|t05\n" + "B|" + blank +
                      "|B|t06\nE|\nB|" + blank + "|B|t07\n");
}

TEST_F(CompositionTest, ARightColumnOfTheLastPageStretchesNoEmptyLineByMoreThanThree) {
  Page(30, 0, true);
  PageRecorder pages(p());
  // One full left column, then a little text with one empty line for the right column.
  FeedDocument(p(), TextLines("t", 1, 30) + "F t31\nP\nF t32\n");
  FlushDocument(p());
  ASSERT_EQ(pages.pages.size(), 1u);
  ExpectEachOnce(pages.pages, "t", 1, 32);
  // The text searched for is five Empty rows in a row. One empty line with three extra makes four,
  // the most allowed.
  EXPECT_EQ(pages.pages[0].find("E|\nE|\nE|\nE|\nE|"), std::string::npos) << pages.pages[0];
}

TEST_F(CompositionTest, LinesKeptOverAreRenumberedToTheQueueAfterThePage) {
  Page(58, 5);
  PageRecorder pages(p(), 12);
  FeedDocument(p(), "F t01\nD\nF t02\nD\nF t03\nD\n" + TextLines("t", 4, 35) + "D\n");
  ASSERT_EQ(pages.pages.size(), 1u);
  EXPECT_NE(pages.pages[0].find("#1:1#"), std::string::npos);
  EXPECT_NE(pages.pages[0].find("#3:3#"), std::string::npos);
  // The page takes three diagrams out of the queue, so the fourth moves up to slot 1 while its
  // number stays 4.
  EXPECT_NE(pages.pendingAfter[0].find("#1:4#"), std::string::npos) << pages.pendingAfter[0];
}

// Without a text line there is no row where the page may properly end. Composition must still take
// something each time, or the flush would not come to an end.
TEST_F(CompositionTest, APageOfOnlyHeadingsAndEmptyLinesStillMovesOn) {
  Page(10, 0);
  PageRecorder pages(p());
  std::string script;
  for (int i = 1; i <= 25; ++i) script += "H h" + std::to_string(i) + "\nP\n";
  FeedDocument(p(), script);
  FlushDocument(p());
  EXPECT_EQ(p().lines.pendingCount, 0);
  for (int i = 1; i <= 25; ++i) EXPECT_EQ(WordCounts(pages.pages)["h" + std::to_string(i)], 1) << i;
}

TEST_F(CompositionTest, DiagramsTallerThanThePageOrTooManyForTheListKeepEveryLine) {
  // In turn: a diagram taller than the page; one that needs 1 + 19 + 1 = 21 lines on a page of 20;
  // diagrams without room of their own, so that very many fall on one page; and 33 lines for each
  // text and diagram, so that two pairs fill 66 exactly.
  const struct {
    int lines, diagramLines;
  } cases[] = {{20, 30}, {20, 19}, {66, 0}, {66, 30}};
  for (const auto& c : cases) {
    Page(c.lines, c.diagramLines);
    // Diagrams and numbers of the case before must not carry over into this one.
    p().diagramQueue = DiagramQueue{};
    PageRecorder pages(p());
    std::string script;
    for (int i = 1; i <= 60; ++i) script += "F t" + std::to_string(i) + "\nD\n";
    FeedDocument(p(), script);
    FlushDocument(p());
    EXPECT_EQ(p().lines.pendingCount, 0) << c.lines << "/" << c.diagramLines;
    const std::map<std::string, int> counts = WordCounts(pages.pages);
    for (int i = 1; i <= 60; ++i) {
      const auto it = counts.find("t" + std::to_string(i));
      EXPECT_EQ(it == counts.end() ? 0 : it->second, 1) << "t" << i << " at " << c.lines << "/" << c.diagramLines;
    }
  }
}

}  // namespace
