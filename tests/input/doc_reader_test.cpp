/*
 * Runs the DOC reader over whole files and compares the transcript its sink records, one line for
 * each heading, piece of text, diagram or error. A game starts with "paragraph" and its title,
 * then the source if wanted, then the body, and ends with "text! ". Annotations in any kind of
 * bracket come out between "<[>" and "<]>". The tests go from a complete export through title
 * lines and body lines to files that stop inside a block, where the abort flag counts as well.
 */
#include <gtest/gtest.h>

#include "input/reader.h"
#include "input/reader_harness.h"

namespace {

using reader_test::Crlf;
using reader_test::DataPath;
using reader_test::ReaderRun;

TEST(ReadDocFile, ReadsAWholeExport) {
  ReaderRun run;
  // Without a font height diagrams get no room and the "diagram" lines below would be missing.
  run.test->chessFont.glyphRows = 24;
  EXPECT_EQ(run.DocFile(DataPath("games.doc")),
            "paragraph\n"
            "heading Weiss - Schwarz\n"
            "heading Hamburg 1990\n"
            "text \n"
            "text! \n"
            "diagram\n"
            "text 1.e4 e5 2.Nf3 Nc6\n"
            "text <[>\ntext good\ntext ;\ntext better\ntext <]>\n"
            "text 12.Nf3\n"
            "text <[>\ntext 12.Bb5 a6\ntext <]>\n"
            "text Nc6\n"
            // An empty line followed by a diagram or a "[" block goes on with the game.
            "text! \n"
            "diagram\n"
            "text <[>\ntext After an empty line the game goes on.\ntext <]>\n"
            // A block left open is closed at the empty line.
            "text <[>\ntext 13.d4 exd4 14.e5\ntext <]>\n"
            "text 15.Qe2 1-0\n"
            "text! \n"
            // 'EDEN - X' has a "D" second, but is a title.
            "paragraph\n"
            "heading EDEN - X\n"
            "heading Source two\n"
            "text 1.d4 d5 0-1\n"
            "text! \n");
  Program& program = *run.test;
  EXPECT_FALSE(program.abortFlag);
  ASSERT_EQ(program.diagramQueue.count, 2);
  // Squares are numbered by file, then rank, so f1 is 5 * 8 + 0 = 40. The code 16 is 2 + 3 * 4 +
  // 2: piece 3 is the rook, and the last 2 makes it black.
  EXPECT_EQ(program.diagramQueue.slots[0].squares[5 * 8 + 0], 16) << "a black rook on f1: German letters";
  EXPECT_EQ(program.diagramQueue.slots[1].squares[0 * 8 + 7], 16) << "a black rook turned from h1 to a8: English";
  EXPECT_EQ(program.screen.RowText(6).substr(19, 34), "ChessBase, Version 3.0 (or later) ");
}

// A "%(...)" or "&(...)" after "^g" is dropped only when its bracket closes, and "A-B" gains
// spaces round the hyphen. With includeSource off the source line is still consumed, so it does
// not turn up as game text.
TEST(ReadDocFile, TitlesAndSources) {
  const struct {
    std::string title, source;
    bool includeSource;
    const char* headings;
  } cases[] = {
      {"^g%(12) Weiss - Schwarz", "^sHamburg", true, "heading Weiss - Schwarz\nheading Hamburg\n"},
      {"^g&(3) A-B", "Plain", true, "heading A - B\nheading Plain\n"},
      {"^g%(12 Weiss - Schwarz", "S", true, "heading %(12 Weiss - Schwarz\nheading S\n"},  // no ")"
      {"^gA (B) - C", "S", true, "heading A (B) - C\nheading S\n"},                    // no "%(" or "&("
      {"A - B", "^sS", false, "heading A - B\n"},
  };
  for (const auto& c : cases) {
    ReaderRun run;
    run.test->parameters.includeSource = c.includeSource;
    EXPECT_EQ(run.Doc(Crlf({c.title, c.source, "1.e4 1-0"})), "paragraph\n" + std::string(c.headings) + "text 1.e4 1-0\ntext! \n")
        << c.title;
  }
}

// In the case with nested brackets the count rises to 3 at "[c", falls to 0 at "f]" and closes the
// block there, so "g" is game text again and the stray "]" after "h" stays as it is. An empty line
// closes an open block, unless a diagram line follows.
TEST(ReadDocFile, BodyLines) {
  const struct {
    std::vector<std::string_view> body;
    const char* transcript;
  } cases[] = {
      {{"12.Nf3 (12.Bb5 a6) Nc6"}, "text 12.Nf3\ntext <[>\ntext 12.Bb5 a6\ntext <]>\ntext Nc6\n"},
      // Brackets nested inside a block stay in the text.
      {{"1.e4 [good (1.d4 [also]) or 1.c4] e5"}, "text 1.e4\ntext <[>\ntext good (1.d4 [also]) or 1.c4\ntext <]>\ntext e5\n"},
      {{"1.e4 {a comment", "going on} e5"}, "text 1.e4\ntext <[>\ntext a comment\ntext going on\ntext <]>\ntext e5\n"},
      // Brackets of the block's own kind are counted over the lines the block goes on in.
      {{"1.e4 [a [b [c", "d] e] f] g", "h]"}, "text 1.e4\ntext <[>\ntext a [b [c\ntext d] e] f\ntext <]>\ntext g\ntext h]\n"},
      {{"^i1.e4 e5"}, "text 1.e4 e5\n"},
      {{"[good]", "[better]"}, "text <[>\ntext good\ntext ;\ntext better\ntext <]>\n"},
      // A numbered annotation starts afresh, without ";".
      {{"[good]", "[12.Nf3 is better]"}, "text <[>\ntext good\ntext 12.Nf3 is better\ntext <]>\n"},
      {{"^d(wKe1,sKe8,Tf1)", "1.Tf8#"}, "text! \ntext 1.Tf8#\n"},
      {{"(no diagram", "", "2.d4", ""}, "text <[>\ntext no diagram\ntext <]>\ntext 2.d4\n"},
      {{"(open", "", "^d(wKe1,sKe8)", "still open)"}, "text <[>\ntext open\ntext! \ntext still open\ntext <]>\n"},
  };
  for (const auto& c : cases) {
    std::string text = Crlf({"A - B", "S"});
    for (std::string_view line : c.body) (text += line) += "\r\n";
    ReaderRun run;
    EXPECT_EQ(run.Doc(text), "paragraph\nheading A - B\nheading S\n" + std::string(c.transcript) + "text! \n") << c.body.front();
    // A block closed by an empty line is no error, unlike one still open when the file ends.
    EXPECT_FALSE(run.test->abortFlag) << c.body.front();
  }
}

TEST(ReadDocFile, TheEndOfTheFile) {
  // A block closed on the last line ends the file cleanly; one left open is reported.
  const struct {
    const char* last;
    int errors;
  } cases[] = {{"[good]", 0}, {"1.e4 (1.d4)", 0}, {"1.e4 1-0", 0}, {"(open", 1}, {"[a", 1}};
  for (const auto& c : cases) {
    ReaderRun run;
    // The last line is added without a line break, so the file ends right behind its last
    // character.
    run.Doc(Crlf({"A - B", "S", "1.e4"}) + c.last);
    EXPECT_EQ(run.errors, c.errors) << c.last;
  }
  ReaderRun run;
  // The open block gets no "<]>": the error stands in its place, and the closing "text! " still
  // follows.
  EXPECT_EQ(run.DocFile(DataPath("error6_open_block.doc")),
            "paragraph\nheading Weiss - Schwarz\nheading Hamburg 1990\ntext 1.e4 e5\n"
            "text <[>\ntext an annotation that never closes\n"
            "error Line 4: Gamefile ended unexpectedly!\n"
            "text! \n");
  EXPECT_TRUE(run.test->abortFlag);
}

}  // namespace
