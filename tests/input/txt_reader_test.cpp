/*
 * Feeds chess game exports to ReadTxtFile and single titles to AddTitle, then compares what
 * reaches the text sink with an expected transcript, one line per event. Errors land in the same
 * transcript as paragraphs, headings and text, so their place among the output is checked along
 * with their wording. A full game in the texts built here is a title, an empty line, a source, two
 * empty lines, the notation, an empty line and the result. Each case gets its own ReaderRun, which
 * holds the program state and the sink.
 */
#include <gtest/gtest.h>

#include "input/reader.h"
#include "input/reader_harness.h"

namespace {

using reader_test::Crlf;
using reader_test::DataPath;
using reader_test::ReaderRun;

TEST(ReadTxtFile, ReadsAWholeExport) {
  ReaderRun run;
  run.test->chessFont.glyphRows = 24;
  EXPECT_EQ(run.TxtFile(DataPath("games.txt")),
            "paragraph\n"
            "heading Weiss - Schwarz\n"
            "heading Hamburg 1990\n"
            "text! \n"
            "diagram\n"
            "text 1.e4 e5 2.Nf3 Nc6 3.Bb5 a6\n"
            "text <[>\n"
            "text The Spanish opening.\n"
            "text (\n"
            "text 3...Nf6 4.O-O\n"
            "text [\n"
            "text the Berlin wall\n"
            "text ]\n"
            "text 4...Nxe4\n"
            "text )\n"
            "text is the main line.\n"
            "text <]>\n"
            "text 4.Ba4 Nf6 5.O-O Be7 {185}\n"
            "text! 1-0\n"
            "paragraph\n"
            "heading Figurines\n"
            "heading Correspondence\n"
            "text 1.d4 d5\n"
            "text! \n"
            "diagram\n"
            "text 2.c4 {183} e6 {214}\n"
            "text <[>\n"
            "text Queen's gambit declined.\n"
            "text <]>\n"
            "text! 1/2-1/2\n"
            // No notation: the line after the source's empty line is the next title.
            "paragraph\n"
            "heading Anonymous -\n"
            "heading Source\n"
            "paragraph\n"
            "heading Next - Player\n"
            "heading Blitz\n"
            "text 1.e4 c5\n"
            "text! 0-1\n");
  Program& program = *run.test;
  EXPECT_FALSE(program.abortFlag);
  ASSERT_EQ(program.diagramQueue.count, 2);
  // The index into squares is file * 8 + rank, both counted from 0: g1 is 6 * 8 + 0 = 48 and d8 is
  // 3 * 8 + 7 = 31.
  EXPECT_EQ(program.diagramQueue.slots[0].squares[6 * 8 + 0], 23) << "white king on g1";
  EXPECT_EQ(program.diagramQueue.slots[1].squares[3 * 8 + 7], 23) << "white king turned to d8";
  // "Next-Player" has 11 characters, so the twelfth column must be blank: this proves that the
  // text ends there and nothing of a longer, earlier title is left on the row. The next check ends
  // in a blank for the same reason.
  EXPECT_EQ(program.screen.RowText(4).substr(19, 12), "Next-Player ");
  EXPECT_EQ(program.screen.RowText(6).substr(19, 20), "User: second export ");
}

// An error does not take back what was already sent: when the empty line after the source is
// missing, the paragraph and both headings still precede the message. The abort flag must be set
// even where the game is read on to its result.
TEST(ReadTxtFile, ErrorReportsWithLineNumbers) {
  const struct {
    const char* file;
    const char* transcript;
  } cases[] = {
      {"error1_header_two_empty_lines.txt",
       "error Line 4: There is something wrong in the identification header!\n"
       "error Line 4: Header not found!\n"},
      {"error2_no_header.txt", "error Line 1: Header not found!\n"},
      {"error3_source_without_empty_line.txt",
       "paragraph\nheading Weiss - Schwarz\nheading Hamburg 1990\nerror Line 8: I expected an empty line!\n"},
      // The block's line is kept as text; the game ends, and the pass with it.
      {"error4_block_without_diagram.txt",
       "paragraph\nheading Weiss - Schwarz\nheading Hamburg 1990\ntext 1.e4 e5\ntext <[>\n"
       "error Line 11: Cannot figure out diagram!\n"
       "text <]>\ntext (3.Bb5 a6)\ntext! 1-0\n"},
      // Both the notation and the closing line try to read past the end.
      {"error6_no_result.txt",
       "paragraph\nheading Weiss - Schwarz\nheading Hamburg 1990\ntext 1.e4 e5\n"
       "error Line 10: Gamefile ended unexpectedly!\n"
       "error Line 10: Gamefile ended unexpectedly!\n"
       "text! \n"},
  };
  for (const auto& c : cases) {
    ReaderRun run;
    EXPECT_EQ(run.TxtFile(DataPath(c.file)), c.transcript) << c.file;
    EXPECT_TRUE(run.test->abortFlag) << c.file;
  }
}

TEST(ReadTxtFile, IdentificationHeaders) {
  const std::string game = Crlf({"A-B", "", "S", "", "", "1.e4", "", "1-0"});
  const struct {
    std::string file;
    const char* transcript;
  } cases[] = {
      {Crlf({"", "", "User: Test", "", "", ""}) + game, "paragraph\nheading A - B\nheading S\ntext 1.e4\ntext! 1-0\n"},
      {Crlf({"ChessBase", "", "", ""}) + game, "paragraph\nheading A - B\nheading S\ntext 1.e4\ntext! 1-0\n"},
      // A further header between games.
      {Crlf({"ChessBase", "", "", ""}) + game + Crlf({"", "ChessBase", "", "", ""}) + game,
       "paragraph\nheading A - B\nheading S\ntext 1.e4\ntext! 1-0\n"
       "paragraph\nheading A - B\nheading S\ntext 1.e4\ntext! 1-0\n"},
      // A title that looks like a header is taken for one; the pass then ends at the next game.
      {Crlf({"ChessBase", "", "", ""}) + Crlf({"ChessBase - User:", "", "Hamburg", "", "", "1.e4", "", "1-0"}),
       "error Line 7: There is something wrong in the identification header!\n"
       "paragraph\nheading Hamburg\nheading 1.e4\n"},
  };
  for (const auto& c : cases) {
    ReaderRun run;
    EXPECT_EQ(run.Txt(c.file), c.transcript) << c.file;
  }
}

// The empty line after a closing bracket still has to end the notation; if the block swallowed it,
// the result would be read as moves and the next title would be lost. The first game ends in a
// comment, the second in a position. This run leaves glyphRows alone and expects just the empty
// flushed text for the position, without a "diagram" line.
TEST(ReadTxtFile, ABlockEndingTheNotationLeavesTheNextGameWhole) {
  ReaderRun run;
  const std::string text = Crlf({"ChessBase", "", "", "",
                                 "A-B", "", "Here", "", "", "1.e4 e5", "[a comment]", "", "1-0", "",
                                 "C-D", "", "There", "", "", "1.d4", "(wKe1,sKe8)", "", "0-1"});
  EXPECT_EQ(run.Txt(text),
            "paragraph\nheading A - B\nheading Here\ntext 1.e4 e5\ntext <[>\ntext a comment\ntext <]>\ntext! 1-0\n"
            "paragraph\nheading C - D\nheading There\ntext 1.d4\ntext! \ntext! 0-1\n");
  EXPECT_FALSE(run.test->abortFlag);
}

// Neighbouring blocks of one kind share a single pair of brackets, with ";" between their texts.
// The marks depend on the nesting: <[> for a comment in the main line, ( for a variation, [ for a
// comment inside a variation. The move 1...e5 separates the quoted comment from the block before
// it, so that one opens a new pair.
TEST(ReadTxtFile, ConsecutiveBlocksAreJoined) {
  ReaderRun run;
  const std::string text = Crlf({"ChessBase", "", "", "", "A-B", "", "S", "", "", "1.e4",
                                 "[first]", "[second", "(1.d4)", "(1.c4", "{an English}", "{or a Reti}", "1...e5)",
                                 "end]", "1...e5", "\"said\"", "", "1-0"});
  EXPECT_EQ(run.Txt(text),
            "paragraph\nheading A - B\nheading S\ntext 1.e4\n"
            "text <[>\ntext first\ntext ;\ntext second\n"
            "text (\ntext 1.d4\ntext ;\ntext 1.c4\n"
            "text [\ntext an English\ntext ;\ntext or a Reti\ntext ]\n"
            "text 1...e5\ntext )\ntext end\ntext <]>\n"
            "text 1...e5\ntext <[>\ntext said\ntext <]>\ntext! 1-0\n");
}

TEST(ReadTxtFile, EndsCleanlyAfterAClosingLine) {
  // The result may be the very last byte, or be followed by a line end, by empty lines, or by
  // Ctrl-Z, the DOS end-of-file mark, after which the remaining bytes must not count as another
  // game.
  for (const char* tail : {"1-0", "1-0\r\n", "1-0\r\n\r\n\r\n", "1-0\x1A garbage"}) {
    ReaderRun run;
    run.Txt(Crlf({"ChessBase", "", "", "", "A-B", "", "S", "", "", "1.e4", ""}) + tail);
    EXPECT_FALSE(run.test->abortFlag) << tail;
    EXPECT_EQ(run.errors, 0) << tail;
  }
}

TEST(ReadTxtFile, StopsAtTheEndOfThePageRange) {
  ReaderRun run;
  const std::string game = Crlf({"A-B", "", "S", "", "", "1.e4", "", "1-0", ""});
  // Raises pageRangeDone from inside the flushing AddText call, as if the last wanted page had
  // just been filled. The text is recorded first, so the closing line is still in the transcript;
  // of the second game not even the paragraph may follow.
  struct StopAfterFirstGame : reader_test::RecordingSink {
    explicit StopAfterFirstGame(Program& p) : program(p) {}
    void AddText(std::string_view text, bool flush) override {
      RecordingSink::AddText(text, flush);
      if (flush) program.print.pageRangeDone = true;
    }
    Program& program;
  } sink(*run.test);
  reader_test::TempFile file(Crlf({"ChessBase", "", "", ""}) + game + game);
  // Opened and read in two steps because the reader has to write to the local sink here, not to
  // run.sink.
  run.Open(file.path());
  ReadTxtFile(*run.test, sink);
  EXPECT_EQ(sink.transcript, "paragraph\nheading A - B\nheading S\ntext 1.e4\ntext! 1-0\n");
}

// Just the first dash separates the players, so the one in "Karpov,A-Moscow" stays. With nothing
// on one side of the dash the line is kept as it is. Each name is cut to 64 characters: two of 70
// give a heading of 64 + 3 + 64 = 131.
TEST(AddTitle, SplitsThePlayersAtTheFirstDash) {
  const struct {
    std::string line, heading;
  } cases[] = {
      {"Weiss-Schwarz", "Weiss - Schwarz"},
      {"  Kasparov,G  -  Karpov,A-Moscow ", "Kasparov,G - Karpov,A-Moscow"},
      {"No dash here", "No dash here"},
      {"-Schwarz", "-Schwarz"},
      {"Weiss -", "Weiss -"},
      {std::string(70, 'w') + "-" + std::string(70, 'b'), std::string(64, 'w') + " - " + std::string(64, 'b')},
  };
  for (const auto& c : cases) {
    ReaderRun run;
    // AddTitle takes the title from reader.currentLine, so the line is put there directly and no
    // file is needed.
    run.test->reader.currentLine = c.line;
    TrimBlanks(run.test->reader.currentLine);
    AddTitle(*run.test, run.sink);
    EXPECT_EQ(run.sink.transcript, "paragraph\nheading " + c.heading + "\n") << c.line;
  }
}

}  // namespace
