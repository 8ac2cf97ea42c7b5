/*
 * Checks the bytes and the run state left behind when a composed page is printed: margins,
 * headline, footline, page number, weights, column breaks, diagrams and page ranges. A test
 * usually fills the page records with Rows, queues diagrams with Queue, calls PrintPage or
 * PrintPageInline and compares the port's bytes, where driver commands stand in braces, such as
 * {b} for bold and {n} for normal. Prepare has to follow a change of the side margins, and
 * ClearBytes comes before each comparison when a test prints several times. Page number, queue and
 * bytes live on in the fixture, so one print affects the next.
 */
#include "print/page_output.h"

#include <gtest/gtest.h>

#include "support/page_script.h"
#include "support/print_fixture.h"

namespace {

// One-character strings rather than plain characters, so that a line's text can be put together
// with +.
const std::string kOpen(1, static_cast<char>(control::CommentOpen));
const std::string kClose(1, static_cast<char>(control::CommentClose));

// A diagram mark with its slot byte and number.
std::string Mark(int slot, const char* digits) {
  // The slot byte counts from 1: Mark(1, "7") comes out as diagram 0 of the queue. The same
  // control byte ends the mark, so the number may have one digit or more.
  std::string mark(1, static_cast<char>(control::DiagramMark));
  mark += static_cast<char>(slot);
  mark += digits;
  mark += static_cast<char>(control::DiagramMark);
  return mark;
}

// Starts each test with a page of three lines, no top margin and centred diagram numbers. The
// constructor's Prepare works with these values, so a test that changes the left or right margin
// calls it again; others put the values they need into print by hand.
class PageOutputTest : public ::testing::Test {
 protected:
  PageOutputTest() {
    Parameters& params = p().parameters;
    params.linesPerPage = 3;
    params.topMargin = 0;
    params.movesBold = true;
    params.diagramNumbers = true;
    params.diagramNumberAlign = AlignCenter;
    f.Prepare();
  }
  Program& p() { return f.program(); }
  // Body rows of the page; the rest of the page is Empty.
  void Rows(std::initializer_list<std::pair<LineKind, std::string>> rows) {
    // Every record is reset first, so that no row of an earlier call stays on the page below the
    // new ones.
    for (PageLine& line : p().lines.pageLines) line = PageLine{};
    int i = 0;
    for (const auto& [kind, text] : rows) {
      PageLine& line = p().lines.pageLines[static_cast<std::size_t>(i++)];
      line.kind = kind;
      line.SetText(text);
      // A split column one past the last character makes the whole text the left part: "abc" gets
      // 4. A test that wants a right part sets its own value after Rows.
      line.splitColumn = static_cast<std::uint8_t>(line.length + 1);
    }
  }
  // diagramNumber is the number of the last diagram queued, so for diagrams numbered from 1 it
  // equals the count.
  void Queue(int count) {
    p().diagramQueue.count = static_cast<std::uint8_t>(count);
    p().diagramQueue.diagramNumber = static_cast<std::uint16_t>(count);
  }

  PrintFixture f;
};

TEST_F(PageOutputTest, TopMarginBodyAndFootlineWithThePageNumber) {
  Parameters& params = p().parameters;
  params.topMargin = 2;
  params.footline = "Foot";
  params.footlineAlign = AlignLeft;
  params.pageNumberPosition = PageNumberBottom;
  params.pageNumberAlign = AlignRight;
  params.leftMargin = 2;
  params.rightMargin = 70;  // a text width of 8
  f.Prepare();
  Rows({{LineKind::TextBold, "abc"}, {LineKind::Empty, ""}, {LineKind::TextNormal, "d"}});
  PrintPage(p(), p().lines);
  // Two line ends make the top margin. The empty row gets neither a weight nor an indent, and two
  // blank lines part the body from the footline, which fills 80 - 2 - 70 = 8 characters: "Foot",
  // three blanks and the 1.
  EXPECT_EQ(f.Bytes(), "CR LF CR LF{b}  abc CR LF CR LF{n}  d CR LF CR LF CR LF{n}  Foot   1 CR FF");
  // PrintPage counts the number on by itself; the double-sided test relies on this to reach an
  // even page.
  EXPECT_EQ(p().print.pageNumber, 2);
}

// A long export goes past page 65,535; the numbers count on, up to the widest there is.
TEST_F(PageOutputTest, PageNumbersCountOnPastSixteenBits) {
  Parameters& params = p().parameters;
  params.footline = "Foot";
  params.pageNumberPosition = PageNumberBottom;
  params.pageNumberAlign = AlignRight;
  f.Prepare();
  // Sets the number before each print, since PrintPage changes it, and clears the port so that the
  // ending compared belongs to this page alone.
  const auto printPage = [this](std::uint32_t number) {
    p().print.pageNumber = number;
    f.ClearBytes();
    Rows({{LineKind::TextNormal, "x"}});
    PrintPage(p(), p().lines);
    return f.Bytes();
  };
  EXPECT_TRUE(printPage(65535).ends_with(" 65535 CR FF"));
  EXPECT_EQ(p().print.pageNumber, 65536u);
  EXPECT_TRUE(printPage(65536).ends_with(" 65536 CR FF"));
  EXPECT_EQ(p().screen.RowText(2).substr(0, 25), "    Printing page 65536 .");
  // 4294967295 is the largest value a 32-bit number can hold, ten digits that must still fit into
  // the footline.
  EXPECT_TRUE(printPage(4294967295u).ends_with(" 4294967295 CR FF"));
}

TEST_F(PageOutputTest, ThePageNumberTakesThePlaceOfHeadlineCharacters) {
  Parameters& params = p().parameters;
  params.linesPerPage = 1;
  params.headline = "Chess";
  params.headlineAlign = AlignCenter;
  params.pageNumberPosition = PageNumberTop;
  params.leftMargin = 6;
  params.rightMargin = 6;  // a text width of 68
  // In 68 columns "Chess" starts after 32 blanks and has 31 behind it, so the odd blank goes to
  // the left. The number overwrites characters and shifts none: two digits at the left leave 30
  // blanks before "Chess", and the centred 9 falls on column 34, counted from 0, which is the "e".
  // Double-sided even pages swap left and right.
  const struct {
    std::uint8_t align;
    bool doubleSided;
    int page;
    std::string headline;  // what stands in the headline line after the indent
  } cases[] = {
      {AlignLeft, false, 12, std::string("12") + std::string(30, ' ') + "Chess" + std::string(31, ' ')},
      {AlignRight, true, 13, std::string(32, ' ') + "Chess" + std::string(29, ' ') + "13"},
      {AlignLeft, true, 14, std::string(32, ' ') + "Chess" + std::string(29, ' ') + "14"},  // even: at the right
      {AlignRight, true, 14, std::string("14") + std::string(30, ' ') + "Chess" + std::string(31, ' ')},
      {AlignCenter, false, 9, std::string(32, ' ') + "Ch9ss" + std::string(31, ' ')},
  };
  for (const auto& c : cases) {
    params.pageNumberAlign = c.align;
    params.doubleSided = c.doubleSided;
    params.firstPageNumber = static_cast<std::uint8_t>(c.page);
    // Prepare runs in every round because the page number that is printed comes from the new
    // firstPageNumber.
    f.Prepare();
    ASSERT_EQ(p().print.headlineText[1].size(), 68u);
    f.ClearBytes();
    Rows({});
    PrintHeadline(p());
    // An even page of a double-sided print is indented by the right margin less one, 6 - 1 = 5;
    // other pages take the left margin.
    const std::string indent(c.doubleSided && c.page % 2 == 0 ? 5 : 6, ' ');
    EXPECT_EQ(f.test.port().bytes, "{n}" + indent + c.headline + "\r\n\r\n\r\n") << c.page;
  }
}

TEST_F(PageOutputTest, DoubleSidedPagesSwapTheMargins) {
  Parameters& params = p().parameters;
  params.linesPerPage = 1;
  params.doubleSided = true;
  params.leftMargin = 7;
  params.rightMargin = 5;
  f.Prepare();
  Rows({{LineKind::TextNormal, "x"}});
  PrintPage(p(), p().lines);
  Rows({{LineKind::TextNormal, "y"}});
  PrintPage(p(), p().lines);
  // Page 1 is indented by the left margin of 7, page 2 by the right margin less one, 5 - 1 = 4.
  EXPECT_EQ(f.Bytes(), "{n}       x CR LF CR FF{n}    y CR LF CR FF");
}

TEST_F(PageOutputTest, AnnotationsAreBracketedAndSwitchTheWeight) {
  Rows({{LineKind::TextNormal, kOpen + "a" + kClose + " b"}});
  PrintHeadline(p());
  f.ClearBytes();
  p().parameters.linesPerPage = 1;
  PrintPage(p(), p().lines);
  // The opening byte gives "[" and then normal weight, the closing byte gives bold and then "]".
  // The text behind the annotation is therefore bold, though its line began in normal weight; the
  // fixture has movesBold on.
  EXPECT_EQ(f.Bytes(), "{n}  [{n}a{b}] b CR LF CR FF");
}

TEST_F(PageOutputTest, DiagramNumbersAtEveryAlignment) {
  // A one-digit number takes four characters at every alignment, blanks alone when numbers are
  // off; the last blank before CR is put there by Bytes. Only the centred number that is shown
  // ends its line with CR LF. In the other cases a bare CR lets the diagram begin on the same
  // line.
  const struct {
    std::uint8_t align;
    bool numbers;
    std::int8_t printer;
    const char* bytes;
  } cases[] = {
      {AlignCenter, true, NinePin, "{n}  {n}  7  CR LF{here 0 3+5}"},
      {AlignLeft, true, NinePin, "{n}  {n}7    CR{here 0 3+5}"},
      {AlignRight, true, NinePin, "{n}  {n}   7 CR{here 0 3+5}"},
      {AlignCenter, false, NinePin, "{n}  {n}     CR{here 0 3+5}"},
      {AlignLeft, true, DeskJet, "{n}  {n}7    CR{at 0 x=120}"},
  };
  for (const auto& c : cases) {
    p().parameters.diagramNumberAlign = c.align;
    p().parameters.diagramNumbers = c.numbers;
    p().parameters.printerType = c.printer;
    p().parameters.linesPerPage = 2;
    p().print.inlineDiagrams = true;
    // The 9-pin output places the diagram by the two offsets and the DeskJet output by the x
    // position. Both are set, so the expected bytes tell which one was used.
    p().print.diagramOffset[1] = {3, 5};
    p().print.diagramX[1] = 120;
    p().diagramLines = 1;
    // Filled again in each round, because printing the page takes the diagram out of the queue.
    Queue(1);
    Rows({{LineKind::TextNormal, Mark(1, "7")}, {LineKind::Empty, ""}});
    f.ClearBytes();
    PrintPageInline(p(), p().lines);
    EXPECT_EQ(f.Bytes(), std::string(c.bytes) + " CR FF") << int(c.align) << c.numbers << int(c.printer);
    EXPECT_EQ(p().diagramQueue.count, 0);  // the page's diagram left the queue
  }
}

TEST_F(PageOutputTest, PrintPageSwitchesBoldOnAfterTheNumberAndHandlesColumnBreaks) {
  p().parameters.linesPerPage = 1;
  p().parameters.columnDistance = 4;
  // Set by hand, as Prepare does not run again after columnDistance has changed.
  p().print.columnGapText = "    ";
  std::string line = "ab";
  line += static_cast<char>(control::ColumnBreakNormal);
  line += "cd";
  line += Mark(1, "12");
  line += static_cast<char>(control::ColumnBreakBold);
  line += "ef";
  Rows({{LineKind::TextBold, line}});
  Queue(1);
  PrintPage(p(), p().lines);
  // A break to normal switches the weight before the gap, a break to bold after it. The number is
  // printed in normal weight and the line's bold returns right behind it, so the bold break that
  // follows writes a second {b} after its gap.
  EXPECT_EQ(f.Bytes(), "{b}  ab{n}    cd{n}  12 {b}    {b}ef CR LF CR FF");
}

// Each body line begins with its weight's command and the indent, and a column break switches
// the weight on the right side of the gap, however wide the margin and the gap.
TEST_F(PageOutputTest, PrintPageBeginsEachLineWithItsWeightAndTheIndent) {
  p().parameters.linesPerPage = 2;
  std::string columns = "ab";
  columns += static_cast<char>(control::ColumnBreakBold);
  columns += "cd";
  columns += static_cast<char>(control::ColumnBreakNormal);
  columns += "ef";
  // Width 0 leaves only the commands in place, and 200 is longer than the 96 characters a record
  // can hold, so neither indent nor gap may depend on the record's size.
  for (const std::size_t width : {0, 3, 200}) {
    p().print.indentText[1].assign(width, ' ');
    p().print.columnGapText.assign(width, ' ');
    Rows({{LineKind::TextBold, "ab"}, {LineKind::TextNormal, columns}});
    f.ClearBytes();
    PrintPage(p(), p().lines);
    const std::string blanks(width, ' ');
    EXPECT_EQ(f.Bytes(), "{b}" + blanks + "ab CR LF{n}" + blanks + "ab" + blanks + "{b}cd{n}" + blanks + "ef CR LF CR FF")
        << width;
  }
}

// The text of a line is copied by blocks of the record: whatever the record holds past the
// text's length (or past the left part, in a left-column pass) stays out of the line, wherever
// the text ends and wherever a byte that is not plain stands.
TEST_F(PageOutputTest, ALineTakesOnlyItsOwnTextFromTheRecord) {
  const struct {
    // The lengths lie around 16, 80 and the full 96 of a record; the opening byte stands first,
    // inside, last or not at all.
    std::size_t length, openAt;  // openAt == length: no annotation
  } cases[] = {{1, 1}, {7, 0}, {15, 15}, {16, 8}, {17, 16}, {40, 39}, {80, 80}, {81, 79}, {95, 88}, {96, 95}, {96, 96}};
  p().parameters.linesPerPage = 1;
  for (const bool leftPass : {false, true}) {
    for (const auto& c : cases) {
      std::string text(c.length, 'a');
      std::string shown = text;
      if (c.openAt < c.length) {
        text[c.openAt] = static_cast<char>(control::CommentOpen);
        shown.replace(c.openAt, 1, "[{n}");
      }
      Rows({{LineKind::TextBold, text}});
      PageLine& line = p().lines.pageLines[0];
      // With Z behind the text, a single character copied too many shows in the bytes.
      std::fill(line.chars.begin() + static_cast<std::ptrdiff_t>(c.length), line.chars.end(), 'Z');
      std::string expected = "{b}  " + shown;
      p().print.inlineDiagrams = leftPass;
      if (leftPass) {  // the left part ends two before the record's text
        // The length now takes in two of the Z characters, one at 95 and none at 96, where the
        // record ends. Only the split column, one past the left part, keeps them out of the line.
        line.length = static_cast<std::uint8_t>(std::min<std::size_t>(c.length + 2, kLineTextCapacity));
        line.splitColumn = static_cast<std::uint8_t>(c.length + 1);
      }
      f.ClearBytes();
      if (leftPass)
        PrintPageInline(p(), p().lines);
      else
        PrintPage(p(), p().lines);
      EXPECT_EQ(f.Bytes(), expected + " CR LF CR FF") << c.length << " " << c.openAt << " " << leftPass;
    }
  }
}

TEST_F(PageOutputTest, CharactersAndSymbolsByPrinter) {
  const std::string text = std::string("\x82") + "\xB4" + "x";  // 130, symbol 180
  // The 9-pin printer gets byte 130 as it stands, the other two get \xC5. After the symbol the
  // LaserJet line switches back to bold, while the 9-pin line simply goes on. The DeskJet leaves a
  // blank in the symbol's place and adds the symbol after the text; @3 is its column counted from
  // 0, behind two blanks of indent and one character.
  const struct {
    std::int8_t printer;
    const char* bytes;
  } cases[] = {
      {NinePin, "{b}  \\x82{s}180x CR LF CR FF"},
      {LaserJet, "{b}  \\xC5{s}180{b}x CR LF CR FF"},
      {DeskJet, "{b}  \\xC5 x{symbol 180 @3} CR LF CR FF"},
  };
  for (const auto& c : cases) {
    p().parameters.printerType = c.printer;
    p().parameters.linesPerPage = 1;
    Rows({{LineKind::TextBold, text}});
    f.ClearBytes();
    PrintPage(p(), p().lines);
    EXPECT_EQ(f.Bytes(), c.bytes) << int(c.printer);
  }
}

// The body goes to the port in blocks: a fault inside one is retried at the failed byte, and
// after Esc nothing more of the page goes out, not even the footline.
TEST_F(PageOutputTest, AFaultInTheBodyIsRetriedOrCancelledAtTheFailedByte) {
  // Prints the same three rows in the fixture it is given. Each run takes a fresh one, since page
  // number, bytes and abortFlag would carry over; a negative failAt means no fault.
  auto print = [](PrintFixture& g, int failAt, KeyCode answer) {
    g.program().parameters.linesPerPage = 3;
    g.Prepare();
    for (PageLine& line : g.program().lines.pageLines) line = PageLine{};
    const std::pair<LineKind, std::string> rows[] = {{LineKind::TextBold, "abc"}, {LineKind::Empty, ""}, {LineKind::TextNormal, "def"}};
    for (std::size_t i = 0; i < std::size(rows); ++i) {
      g.program().lines.pageLines[i].kind = rows[i].first;
      g.program().lines.pageLines[i].SetText(rows[i].second);
    }
    if (failAt >= 0) {
      g.test.port().FailAttempt(failAt, printer_status::OutOfPaper);
      g.test.keys.Push(answer);
    }
    PrintPage(g.program(), g.program().lines);
    return g.test.port().bytes;
  };
  PrintFixture clean;
  const std::string whole = print(clean, -1, keys::Enter);
  // Up to the first fault each byte takes one attempt, so a position in the whole output is also
  // the number of the attempt that must fail.
  const int failAt = static_cast<int>(whole.find('e'));
  ASSERT_GT(failAt, 0);
  PrintFixture retried;
  // Equal output means that the retry neither drops the failed byte nor sends a byte before it
  // twice.
  EXPECT_EQ(print(retried, failAt, keys::Enter), whole);
  EXPECT_FALSE(retried.program().abortFlag);
  PrintFixture cancelled;
  EXPECT_EQ(print(cancelled, failAt, keys::Esc), whole.substr(0, static_cast<std::size_t>(failAt)));
  EXPECT_TRUE(cancelled.program().abortFlag);
}

// The reading window shows the page being composed, then the page being printed.
TEST_F(PageOutputTest, TheStatusLineNamesThePageBeingComposedAndPrinted) {
  p().print.pageNumber = 12;
  std::string composing;
  // The observer is called once the page is composed but before it is printed, so row 2 still
  // holds the formatting message.
  p().print.pageObserver = [&composing](const PrintRun& driver, const LineBuffers&) { composing = driver.console.screen().RowText(2); };
  FeedDocument(p(), "F t01\n");
  FlushDocument(p());
  // The whole row of 26 + 54 = 80 columns is compared, so remains of a longer message would be
  // noticed.
  EXPECT_EQ(composing, "    Formatting page 12 ..." + std::string(54, ' '));
  p().print.pageNumber = 345;
  Rows({{LineKind::TextBold, "abc"}});
  PrintPage(p(), p().lines);
  EXPECT_EQ(p().screen.RowText(2), "    Printing page 345 ..." + std::string(55, ' '));
}

TEST_F(PageOutputTest, TheRightColumnPassPrintsOnlyRightParts) {
  Parameters& params = p().parameters;
  params.linesPerPage = 3;
  params.topMargin = 1;
  params.headline = "H";
  p().print.leftColumnPass = false;
  p().print.inlineDiagrams = true;
  p().print.columnWidth = 4;
  p().print.indentText[1] = "         ";
  std::string two = "ab  ";
  two += static_cast<char>(control::ColumnBreakBold);
  two += "cd";
  Rows({{LineKind::TextNormal, two}, {LineKind::TextBold, "ef"}, {LineKind::Empty, ""}});
  // Rows has set the split to 8, one past the seven characters. The column break is the fifth,
  // after "ab  ", so 5 makes "cd" the right part.
  p().lines.pageLines[0].splitColumn = 5;
  PrintPageInline(p(), p().lines);
  // Four line ends stand for the top margin and the three lines of the headline: its text is left
  // out but its room is kept, so that the right column meets the rows of the left one. "ef" has no
  // right part and leaves only {n}, the indent and a line end, though its record is bold.
  EXPECT_EQ(f.Bytes(), "CR LF CR LF CR LF CR LF{b}         cd CR LF{n}          CR LF CR LF CR FF");
}

TEST_F(PageOutputTest, LaserJetRecordsWhereEachDiagramGoes) {
  Parameters& params = p().parameters;
  params.printerType = LaserJet;
  params.linesPerPage = 12;
  params.headline = "Games";
  params.diagramNumberAlign = AlignCenter;
  f.Prepare();
  p().print.diagramX[1] = 300;
  Queue(3);
  // Blanks fill the left column completely, so the mark of slot 2 lies in the right column.
  std::string right(static_cast<std::size_t>(p().print.columnWidth), ' ');
  right += static_cast<char>(control::ColumnBreakBold);
  right += Mark(2, "2");
  Rows({{LineKind::TextBold, "t"}, {LineKind::Heading, right}});
  p().lines.pageLines[10].kind = LineKind::Heading;
  p().lines.pageLines[10].SetText(Mark(1, "1"));
  PrintPage(p(), p().lines);
  // Positions are stored by slot and not by the order on the page: slot 1 stands on row 10, below
  // slot 2 on row 1. The sum given for row 1 also yields this value, 10 * 50 - 20 + 35 + 50 + 150
  // = 715.
  EXPECT_EQ(p().print.diagramPositions[0].y, 715);
  EXPECT_EQ(p().print.diagramPositions[0].x, 300);
  EXPECT_EQ(p().print.diagramPositions[1].y, 1 * 50 - 20 + 35 + 50 + 150);
  // The right column begins one column width and one gap further on, at 30 units a character.
  EXPECT_EQ(p().print.diagramPositions[1].x, 300 + (params.columnDistance + p().print.columnWidth) * 30);
  // The two diagrams of the page went to the driver as a queue of two numbered 1 and 2; the
  // third stays queued with its number.
  EXPECT_NE(f.Bytes().find("{page diagrams 2 #2}"), std::string::npos) << f.Bytes();
  EXPECT_EQ(p().diagramQueue.count, 1);
  EXPECT_EQ(p().diagramQueue.diagramNumber, 3);
}

TEST_F(PageOutputTest, PageDiagramsHandTheFirstDiagramsToTheDriver) {
  Queue(5);
  // Each diagram carries its old slot index in its first square, so the checks can see which ones
  // moved up.
  for (int i = 0; i < 5; ++i) p().diagramQueue.slots[static_cast<std::size_t>(i)].squares[0] = static_cast<SquareCode>(i);
  PrintPageDiagrams(p(), 2);
  EXPECT_EQ(f.Bytes(), "{page diagrams 2 #2}");
  EXPECT_EQ(p().diagramQueue.count, 3);
  // The number still names the last diagram queued, so the three that remain are 3 to 5, and the
  // two that left went out under #2.
  EXPECT_EQ(p().diagramQueue.diagramNumber, 5);
  EXPECT_EQ(p().diagramQueue.slots[0].squares[0], 2);
  EXPECT_EQ(p().diagramQueue.slots[2].squares[0], 4);
}

// A document of 8 pages; pages 3 to 5 are wanted.
TEST_F(PageOutputTest, APageRangePrintsOnlyItsPages) {
  for (const bool inlineOutput : {false, true}) {
    PrintFixture g;
    Program& q = g.program();
    q.parameters.linesPerPage = 2;
    q.parameters.pageNumberPosition = PageNumberBottom;
    q.parameters.footline = "";
    q.diagramLines = 0;
    g.Prepare();
    q.print.inlineDiagrams = inlineOutput;
    q.print.pageRangeOn = true;
    q.print.fromPage = 3;
    q.print.toPage = 5;
    std::string script;
    // With two lines to a page, page n holds t(2n - 1) and t(2n); pages 3 to 5 are therefore t5 to
    // t10.
    for (int i = 1; i <= 16; ++i) script += "F t" + std::to_string(i) + "\n";
    // The reader stops at pageRangeDone; until it notices, pages may still be composed.
    FeedDocument(q, script);
    FlushDocument(q);
    const std::string bytes = g.Bytes();
    const std::string& raw = g.test.port().bytes;
    EXPECT_EQ(bytes.find("t4 "), std::string::npos) << bytes;
    for (const char* wanted : {"t5 ", "t6 ", "t9 ", "t10 "}) EXPECT_NE(bytes.find(wanted), std::string::npos) << wanted;
    for (const char* unwanted : {"t11 ", "t12 ", "t13 ", "t16 "}) EXPECT_EQ(bytes.find(unwanted), std::string::npos) << unwanted;
    // Pages outside the range must not send a form feed either: 5 - 3 + 1 = 3.
    EXPECT_EQ(std::count(raw.begin(), raw.end(), '\f'), 3);
    EXPECT_TRUE(q.print.pageRangeDone);
  }
}

}  // namespace
