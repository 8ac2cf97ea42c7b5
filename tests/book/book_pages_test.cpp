// Composition of book pages, read back from the PDF's text with its positions: headings stay
// with their text, a board that does not fit moves on and leaves "(diagram n)", the last
// two-column page is balanced, the page range draws only its pages.
#include "book/book_pages.h"

#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "book/book_document.h"
#include "book/book_support.h"
#include "book/hyphenation.h"

namespace {

using book_test::TempDirectory;
using book_test::ToolOutput;

struct Word {
  int page;
  double x, y;
  std::string text;
};

struct Pages {
  Pages() {
    std::string problem;
    fonts = BookFonts::Load(problem);
    EXPECT_TRUE(fonts) << problem;
    shaper = std::make_unique<TextShaper>(*fonts);
    setter = std::make_unique<ParagraphSetter>(*shaper, nullptr, BookTextOptions{});
    layout.boardHeight = 100;
    layout.headline.clear();
    layout.footline.clear();
    layout.pageNumberPosition = 2;
  }
  BookPages& Start() {
    layout.Fit();
    document = book_test::PdfInto(bytes);
    pages = std::make_unique<BookPages>(*document, layout, *setter, [this](cairo_t*, double, double, const BookBoard& board) {
      boardsDrawn.push_back(board.number);
    });
    return *pages;
  }
  void Lines(int from, int to) {
    for (int n = from; n <= to; ++n) pages->AddLine(setter->SetSingle("line" + std::to_string(n), TextStyle::Roman));
  }
  void Heading(const std::string& text) { pages->AddHeading(setter->SetSingle(text, TextStyle::Bold), text); }
  void Board(int number) {
    pages->AddEmpty();
    pages->AddBoard({Diagram{}, false, SideToMove::White, number});
    pages->AddEmpty();
  }
  // Every word of the finished document with its page and position.
  std::vector<Word> Words() {
    pages->Finish();
    EXPECT_TRUE(document->Finish());
    book_test::WriteFile(dir / "pages.pdf", bytes);
    const std::string html = ToolOutput("pdftotext -bbox " + dir / "pages.pdf" + " -");
    std::vector<Word> words;
    int page = 0;
    const std::regex word(R"re(<word xMin="([\d.]+)" yMin="([\d.]+)"[^>]*>([^<]*)</word>)re");
    for (std::size_t at = 0; at < html.size();) {
      const std::size_t next = html.find('\n', at);
      const std::string line = html.substr(at, next - at);
      at = next == std::string::npos ? html.size() : next + 1;
      if (line.find("<page ") != std::string::npos) ++page;
      std::smatch m;
      if (std::regex_search(line, m, word)) words.push_back({page, std::stod(m[1]), std::stod(m[2]), m[3]});
    }
    return words;
  }
  static const Word* Find(const std::vector<Word>& words, const std::string& text) {
    for (const Word& w : words)
      if (w.text == text) return &w;
    ADD_FAILURE() << text << " not on any page";
    return nullptr;
  }

  std::unique_ptr<BookFonts> fonts;
  std::unique_ptr<TextShaper> shaper;
  std::unique_ptr<ParagraphSetter> setter;
  PageLayout layout;
  TempDirectory dir;
  std::vector<unsigned char> bytes;
  std::unique_ptr<BookDocument> document;
  std::unique_ptr<BookPages> pages;
  std::vector<int> boardsDrawn;
};

TEST(BookPages, AHeadingNeverEndsAColumn) {
  Pages p;
  p.Start();
  const int lines = p.layout.linesPerColumn;
  p.Lines(1, lines - 1);  // one line left on the page: the heading would stand there alone
  p.pages->AddEmpty();
  p.Heading("Title");
  p.Lines(100, 103);
  const std::vector<Word> words = p.Words();
  const Word* title = Pages::Find(words, "Title");
  const Word* last = Pages::Find(words, "line" + std::to_string(lines - 1));
  const Word* after = Pages::Find(words, "line100");
  ASSERT_TRUE(title && last && after);
  EXPECT_EQ(last->page, 1);
  EXPECT_EQ(title->page, 2);
  EXPECT_EQ(after->page, 2);
  EXPECT_LT(title->y, after->y);
  // It begins the page: the empty line before it is not carried over.
  for (const Word& w : words) {
    if (w.page == 2) { EXPECT_GE(w.y, title->y) << w.text; }
  }
}

TEST(BookPages, ABoardThatDoesNotFitMovesOnAndLeavesItsNumber) {
  Pages p;
  p.Start();
  const int lines = p.layout.linesPerColumn;
  ASSERT_GT(p.layout.boardLines, 4);
  p.Lines(1, lines - 4);
  p.Board(7);
  p.Lines(200, 210);
  const std::vector<Word> words = p.Words();
  const Word* reference = Pages::Find(words, "7)");
  const Word* number = nullptr;
  for (const Word& w : words)
    if (w.text == "7" && w.page == 2) number = &w;
  ASSERT_TRUE(reference && number);
  EXPECT_EQ(reference->page, 1);
  // The text goes on under the reference to the page's foot, the board heads the next page.
  EXPECT_EQ(Pages::Find(words, "line200")->page, 1);
  EXPECT_LT(number->y, Pages::Find(words, "line210")->y);
  EXPECT_EQ(p.boardsDrawn, std::vector<int>{7});
}

// A column short of its foot spreads its free lines over its empty lines, but not over the two
// beside a moved board's reference: it keeps one empty line each side.
TEST(BookPages, AReferenceStandsInNoHole) {
  Pages p;
  p.Start();
  const int lines = p.layout.linesPerColumn;
  p.Lines(1, lines - 6);
  p.Board(7);
  p.Lines(200, 201);
  p.pages->AddEmpty();
  p.Heading("Next");  // does not fit under them: the column ends a line short
  p.Lines(300, 303);
  const std::vector<Word> words = p.Words();
  const Word* before = Pages::Find(words, "line" + std::to_string(lines - 6));
  const Word* reference = Pages::Find(words, "7)");
  const Word* after = Pages::Find(words, "line200");
  ASSERT_TRUE(before && reference && after);
  ASSERT_EQ(reference->page, 1);
  EXPECT_NEAR(reference->y - before->y, after->y - reference->y, 0.5);
  EXPECT_NEAR(after->y - reference->y, 2 * p.layout.leading, 0.5);
  EXPECT_EQ(Pages::Find(words, "Next")->page, 2);
}

TEST(BookPages, ABoardAfterItsHeadingMovesOnWithIt) {
  Pages p;
  p.Start();
  const int lines = p.layout.linesPerColumn;
  p.Lines(1, lines - 4);
  p.pages->AddEmpty();
  p.Heading("Puzzle");
  p.Board(3);
  p.Lines(300, 302);
  const std::vector<Word> words = p.Words();
  EXPECT_EQ(Pages::Find(words, "Puzzle")->page, 2);
  for (const Word& w : words) EXPECT_NE(w.text, "(diagram") << "a board after its heading is not deferred";
}

TEST(BookPages, TheLastTwoColumnPageIsBalanced) {
  Pages p;
  p.layout.columns = 2;
  p.Start();
  p.Lines(1, 20);
  const std::vector<Word> words = p.Words();
  const double middle = p.layout.paperWidth / 2;
  int left = 0, right = 0;
  for (const Word& w : words) (w.x < middle ? left : right) += 1;
  EXPECT_EQ(left, 10);
  EXPECT_EQ(right, 10);
  EXPECT_EQ(Pages::Find(words, "line11")->x, Pages::Find(words, "line12")->x);
  EXPECT_GT(Pages::Find(words, "line11")->x, middle);
}

TEST(BookPages, OnlyThePagesOfTheRangeAreDrawn) {
  Pages p;
  p.layout.pageRange = true;
  p.layout.fromPage = 2;
  p.layout.toPage = 2;
  p.Start();
  const int lines = p.layout.linesPerColumn;
  p.Lines(1, 3 * lines);
  EXPECT_TRUE(p.pages->RangeDone());
  const std::vector<Word> words = p.Words();
  EXPECT_EQ(p.pages->PagesDrawn(), 1);
  ASSERT_FALSE(words.empty());
  EXPECT_EQ(words.front().text, "line" + std::to_string(lines + 1));
  EXPECT_EQ(words.back().text, "line" + std::to_string(2 * lines));
}

}  // namespace
