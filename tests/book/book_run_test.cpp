// The book run from the readers to the PDF, read back with the PDF tools: fonts embedded, the
// moves in figurines as text, one bookmark per game, the page range and the columns.
#include "book/book_run.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "book/book_document.h"
#include "book/book_support.h"
#include "support/test_platform.h"

namespace {

using book_test::TempDirectory;
using book_test::ToolOutput;

struct BookPrint {
  TestProgram t;
  TempDirectory dir;
  BookSettings settings;
  BookRunResult result;
  std::string pdf = dir / "book.pdf";

  BookPrint() {
    t->parameters.chessmenLetters = {'P', 'N', 'B', 'R', 'Q', 'K'};
    t->parameters.chessmenSet = 0;
    t->parameters.doubleColumns = false;
    t->print.printText = true;
    t->print.printDiagrams = true;
    t->print.pureText = false;
  }
  // With tools, the run uses them instead of loading its own.
  void Run(const std::string& sample, InputForm form, BookTools* tools = nullptr) {
    t->parameters.inputIsTxt = form;
    std::vector<unsigned char> bytes;
    std::unique_ptr<BookDocument> document = book_test::PdfInto(bytes);
    ASSERT_TRUE(t->reader.input.Open(std::string(VEMTRAX_SAMPLES) + "/" + sample));
    std::unique_ptr<BookTools> own;
    if (!tools) {
      own = LoadBookTools(BookLanguage(t->parameters, settings), result.problem);
      ASSERT_TRUE(own) << result.problem;
      tools = own.get();
    }
    result = RunBookPrint(*t, *document, settings, *tools);
    t->reader.input.Close();
    ASSERT_TRUE(document->Finish()) << document->Problem();
    ASSERT_EQ(result.problem, "");
    book_test::WriteFile(pdf, bytes);
  }
  std::string Text() { return ToolOutput("pdftotext -layout " + pdf + " -"); }
};

TEST(BookRun, ClassicsPgnAsABookPage) {
  BookPrint book;
  book.Run("classics.pgn", InputPgn);
  EXPECT_FALSE(book.t->abortFlag);
  EXPECT_EQ(book.result.games, 3u);
  EXPECT_EQ(book.result.diagrams, 3u);
  EXPECT_GE(book.result.pages, 1);

  // Every font embedded as a subset; a serif for the text, a sans for the figurines. The boards'
  // white bodies are a Type 3 font of their own, which holds only their six shapes.
  const std::string fonts = ToolOutput("pdffonts " + book.pdf);
  EXPECT_NE(fonts.find("Pagella-Bold"), std::string::npos) << fonts;
  EXPECT_NE(fonts.find("DejaVuSans"), std::string::npos) << fonts;
  std::size_t rows = 0;
  for (std::size_t at = fonts.find('\n', fonts.find("---")); at != std::string::npos && at + 1 < fonts.size();
       at = fonts.find('\n', at + 1)) {
    const std::string row = fonts.substr(at + 1, fonts.find('\n', at + 1) - at - 1);
    if (row.empty()) continue;
    ++rows;
    if (row.find(" Type 3 ") != std::string::npos) {
      EXPECT_NE(row.find(" yes no  yes "), std::string::npos) << "not embedded: " << row;
    } else {
      EXPECT_NE(row.find(" yes yes yes "), std::string::npos) << "not embedded as a subset with its text: " << row;
    }
  }
  EXPECT_GE(rows, 4u);

  // The moves come back as text, figurines as their characters; the comments too.
  const std::string text = book.Text();
  for (const char* expected : {"Anderssen, Adolf - Kieseritzky, Lionel", "3.\u2657c4", "\u2655h4+", "4.\u2654f1",
                               "The Bryan counter-gambit", "23.\u2657e7#", "11.\u2656g1!", "18.\u2657d6!!"})
    EXPECT_NE(text.find(expected), std::string::npos) << expected << " not in\n" << text;

  // One bookmark per game, titled with its heading.
  const std::string outline = ToolOutput("qpdf --json --json-key=outlines " + book.pdf);
  int bookmarks = 0;
  for (std::size_t at = outline.find("\"title\""); at != std::string::npos; at = outline.find("\"title\"", at + 1)) ++bookmarks;
  EXPECT_EQ(bookmarks, 3);
  EXPECT_NE(outline.find("Morphy, Paul"), std::string::npos);
}

TEST(BookRun, TxtAndDocInTwoColumnsWithAPageRange) {
  for (const auto& [sample, form] : {std::pair{"classics.txt", InputTxt}, std::pair{"classics.doc", InputDoc}}) {
    BookPrint book;
    // The samples' diagram lines are in German letters.
    book.t->parameters.chessmenLetters = Parameters{}.chessmenLetters;
    book.t->parameters.chessmenSet = Parameters{}.chessmenSet;
    book.t->parameters.doubleColumns = true;
    book.settings.language = "en";  // the German patterns take a second to load
    book.Run(sample, form);
    EXPECT_FALSE(book.t->abortFlag) << sample;
    EXPECT_GE(book.result.games, 1u) << sample;
    EXPECT_GE(book.result.pages, 1) << sample;
    EXPECT_NE(book.Text().find("\u2654"), std::string::npos) << sample << ": no figurine";
  }
  // Only the second page is drawn.
  BookPrint book;
  book.settings.boardSize = 80;
  book.t->print.pageRangeOn = true;
  book.t->print.fromPage = 2;
  book.t->print.toPage = 2;
  book.Run("classics.pgn", InputPgn);
  EXPECT_EQ(book.result.pages, 1);
  EXPECT_EQ(ToolOutput("qpdf --show-npages " + book.pdf), "1\n");
  EXPECT_EQ(book.Text().find("Kieseritzky"), std::string::npos);
}

// The menu program prints one book after another with the same program and the same tools:
// each sets the same pages and counts the same games and diagrams as one printed afresh.
TEST(BookRun, AnotherBookInTheSameProgramIsSetAsTheFirst) {
  BookPrint fresh;
  fresh.Run("classics.pgn", InputPgn);
  std::string problem;
  std::unique_ptr<BookTools> tools = LoadBookTools("en", problem);
  ASSERT_TRUE(tools) << problem;
  BookPrint kept;
  for (const std::string sample : {"puzzles.pgn", "classics.pgn", "classics.pgn"}) {
    kept.Run(sample, InputPgn, tools.get());
    if (sample == "classics.pgn") {
      EXPECT_EQ(kept.Text(), fresh.Text());
      EXPECT_EQ(kept.result.games, fresh.result.games);
      EXPECT_EQ(kept.result.diagrams, fresh.result.diagrams);
    }
  }
}

TEST(BookRun, PuzzlesWithTheirSolutions) {
  BookPrint book;
  book.t->print.puzzles = true;
  book.Run("puzzles.pgn", InputPgn);
  const std::string text = book.Text();
  EXPECT_NE(text.find("Solutions"), std::string::npos) << text;
  EXPECT_NE(text.find("to move"), std::string::npos) << text;
}

}  // namespace
