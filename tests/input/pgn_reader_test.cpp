// The PGN reader on small games: what reaches the formatter, the diagrams it queues, the errors
// it reports, and how it copes with files that break the rules.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "chess/position.h"
#include "input/position_diagram.h"
#include "input/reader_harness.h"
#include "print/formatter.h"
#include "program.h"

namespace {

using reader_test::ReaderRun;

// A blank line ends the tag section, so movetext can be appended directly. The first case shows
// what reaches the headings: both players in one, then event, site, round in brackets and only the
// year of the date. The result tag adds nothing there; the 1-0 in the text comes from the moves.
constexpr const char* kTags =
    "[Event \"Candidates\"]\n[Site \"Zurich\"]\n[Date \"1953.09.12\"]\n[Round \"3\"]\n"
    "[White \"Smyslov, V\"]\n[Black \"Keres, P\"]\n[Result \"1-0\"]\n\n";

// The PGN is a std::string because one case holds NUL bytes and passes its length, 41, explicitly;
// built from the bare literal it would end at the first NUL. The transcript is compared after
// Paragraphs has joined it, so it must be written in that joined form.
struct Case {
  const char* name;
  std::string pgn;
  const char* transcript;
};

// The transcript with the text of each paragraph on one line ("text: ..."), however the reader
// cut it into pieces.
std::string Paragraphs(const std::string& transcript) {
  // The paragraph collects text pieces until one arrives marked as the last; out takes finished
  // paragraphs and the other entries.
  std::string out, paragraph;
  std::size_t at = 0;
  while (at < transcript.size()) {
    // Each entry must end in a line end, the last one too: without it find returns npos, and npos
    // + 1 wraps to 0, which would start the loop over from the beginning.
    const std::size_t end = transcript.find('\n', at);
    const std::string entry = transcript.substr(at, end - at);
    at = end + 1;
    // "text! " marks the piece that ends a paragraph. It does not begin with "text ", since its
    // fifth character is the exclamation mark, so it needs its own test and a prefix length of 6
    // instead of 5.
    const bool flush = entry.starts_with("text! ");
    if (entry.starts_with("text ") || flush) {
      const std::string piece = entry.substr(flush ? 6 : 5);
      // A blank goes only between two pieces that both have text. A paragraph flushed with nothing
      // in it therefore comes out as "text: " with nothing after it, which is what the
      // expectations show around diagrams.
      if (!paragraph.empty() && !piece.empty()) paragraph += ' ';
      paragraph += piece;
      if (flush) {
        out += "text: " + paragraph + "\n";
        paragraph.clear();
      }
    } else {
      // Other entries are written at once while the paragraph is still being collected. An error
      // reported in the middle of a paragraph thus stands before that paragraph's text in the
      // result, as in the cases of flawed games.
      out += entry + "\n";
    }
  }
  // Text left unflushed at the end keeps the form "text " without the colon, so a paragraph the
  // reader failed to finish does not match an expected "text: ".
  return out + (paragraph.empty() ? "" : "text " + paragraph + "\n");
}

// Reads one PGN text in a fresh program, so nothing carries over between cases. The letters
// default to the English ones; tests that call run.Pgn themselves leave the program's own letters
// in place and expect 2.Nf3 as 2.Sf3 and Bb5 as Lb5.
std::string Transcript(const std::string& pgn, std::array<char, 6> letters = {'P', 'N', 'B', 'R', 'Q', 'K'}) {
  ReaderRun run;
  run.test->chessFont.glyphRows = 24;
  run.test->parameters.chessmenLetters = letters;
  return Paragraphs(run.Pgn(pgn));
}

TEST(PgnReader, GamesReachTheFormatterAsTheTextExportsDo) {
  // In the transcripts <[> and <]> enclose annotation, and a number in braces is one byte by its
  // value: {129} is 0x81. Black's move gets its number again after annotation, so "1.e4 {best by
  // test} e5" gives 1...e5, while a White move carries its number anyway. The result * prints
  // nothing.
  const Case cases[] = {
      {"tags and moves", std::string(kTags) + "1. e4 e5 2. Nf3 Nc6 3. Bb5 a6 1-0\n",
       "paragraph\nheading Smyslov, V - Keres, P\nheading Candidates, Zurich (3) 1953\n"
       "text: 1.e4 e5 2.Nf3 Nc6 3.Bb5 a6 1-0\n"},
      {"unknown tags, one player, a site within the event",
       "[Event \"Zurich Candidates\"]\n[Site \"Zurich\"]\n[Date \"????.??.??\"]\n[Round \"?\"]\n"
       "[White \"Smyslov\"]\n[Black \"?\"]\n\n1.d4 *\n",
       "paragraph\nheading Smyslov\nheading Zurich Candidates\ntext: 1.d4\n"},
      {"no tags at all", "1.c4 1/2-1/2", "paragraph\ntext: 1.c4 1/2-1/2\n"},
      {"comments, before the first move too, and the numbers after them",
       "{An opening} 1.e4 {best by test} e5 2.Nf3 ; the knight\nNc6 {} 3.Bc4 0-1",
       "paragraph\ntext: <[>An opening<]> 1.e4 <[>best by test<]> 1...e5 2.Nf3 <[>the knight<]> 2...Nc6 3.Bc4 0-1\n"},
      {"variations inside the annotation, nested, with comments in square brackets",
       "1.e4 c5 (1...e5 2.Nf3 (2.f4 {the gambit}) 2...Nc6) (1...e6) 2.Nf3 *",
       "paragraph\ntext: 1.e4 c5 <[>(1...e5 2.Nf3 (2.f4 [the gambit]) 2...Nc6) (1...e6)<]> 2.Nf3\n"},
      {"judgements glued to moves, position signs after them, others left out",
       "1.e4 $1 e5 $2 2.f4 $5 exf4 $6 3.Bc4 $3 Qh4+ $4 4.Kf1 $14 b5 $16 5.Bxb5 $13 $99 Nf6 $18 $19 $7 *",
       "paragraph\ntext: 1.e4! e5? 2.f4!? exf4?! 3.Bc4!! Qh4+?? 4.Kf1 {188} b5 {187} 5.Bxb5 {190} Nf6 +- -+ {201}\n"},
      {"suffix judgements in the moves", "1.e4!? e5 2.Qh5?! ?? *", "paragraph\ntext: 1.e4!? e5 2.Qh5?!??\n"},
      {"lax move numbers and castling with zeros", "1.e4 e5 2 .Nf3 Nc6 3.Bc4 Bc5 4.0-0 Nf6 5.d3 0-0 *",
       "paragraph\ntext: 1.e4 e5 2.Nf3 Nc6 3.Bc4 Bc5 4.0-0 Nf6 5.d3 0-0\n"},
      {"escape lines, CR line ends, several games without blank lines",
       "%skip this\r[White \"A\"]\r[Black \"B\"]\r1.e4 1-0\r[White \"C\"]\r[Black \"D\"]\r1.d4 0-1",
       "paragraph\nheading A - B\ntext: 1.e4 1-0\nparagraph\nheading C - D\ntext: 1.d4 0-1\n"},
      {"a game without its result ends at the next tags", "[White \"A\"]\n1.e4\n[White \"C\"]\n1.d4",
       "paragraph\nheading A\ntext: 1.e4\nparagraph\nheading C\ntext: 1.d4\n"},
      {"a result inside a variation", "1.e4 e5 (1...f6 2.d4 1-0) 2.Nf3 *",
       "paragraph\ntext: 1.e4 e5 <[>(1...f6 2.d4 1-0)<]> 2.Nf3\n"},
      {"tag values with an escaped quote and with a NUL byte, a comment with a NUL byte",
       std::string("[White \"A\\\"B\"]\n[Black \"x\0y\"]\n1.e4 {a\0b} *", 41),
       "paragraph\nheading A\"B - x y\ntext: 1.e4 <[>a b<]>\n"},
      {"a site that is the game's web address is no source",
       "[Event \"Live Chess\"]\n[Site \"https://www.chess.com/game/live/98765432\"]\n[White \"A\"]\n\n1.e4 *\n"
       "[Site \"www.example.org/g/1\"]\n[White \"B\"]\n\n1.d4 *\n",
       "paragraph\nheading A\nheading Live Chess\ntext: 1.e4\nparagraph\nheading B\ntext: 1.d4\n"},
      {"doubled quotes around a name keep it, at the end of a value too",
       "[White \"\"Mephisto\"\"]\n[Black \"Novag \"Super\"\"]\n\n1.d4 *\n",
       "paragraph\nheading \"Mephisto\" - Novag \"Super\"\ntext: 1.d4\n"},
      {"an opening collection's game is headed by its opening, not where it names an event",
       "[ECO \"C20\"]\n[Opening \"King's pawn game\"]\n\n1.e4 e5 *\n"
       "[ECO \"C23\"]\n[Opening \"Bishop's opening\"]\n[Variation \"Philidor variation\"]\n\n1.e4 e5 2.Bc4 Bc5 *\n"
       "[Event \"Training\"]\n[ECO \"A00\"]\n[Opening \"Polish opening\"]\n\n1.b4 *\n",
       "paragraph\nheading C20 King's pawn game\ntext: 1.e4 e5\n"
       "paragraph\nheading C23 Bishop's opening, Philidor variation\ntext: 1.e4 e5 2.Bc4 Bc5\n"
       "paragraph\nheading Training\ntext: 1.b4\n"},
      {"command comments are for other programs", "1.e4 {[%clk 1:59:59]} e5 {[%csl Gd4] central} *",
       "paragraph\ntext: 1.e4 e5 <[>central<]>\n"},
  };
  for (const Case& c : cases) EXPECT_EQ(Transcript(c.pgn), c.transcript) << c.name;
}

// The reader hands the formatter its text in runs; wherever a run ends, the words of a comment
// keep the blanks between them, also before a quote or a comma.
TEST(PgnReader, CommentWordsKeepTheirBlanksWhereverTheTextIsCut) {
  // Growing the first word one letter at a time moves the quote, the comma and the bracket across
  // whatever place the reader ends a run at.
  for (std::size_t length = 1; length <= 56; ++length) {
    // This test looks at the formatter's finished line, not at a transcript: Paragraphs puts a
    // blank between pieces itself and would hide one the reader had lost.
    TestProgram test;
    // The longest text, with a word of 56 letters, has 80 visible characters, so a width of 200
    // leaves it on one line.
    test->print.columnWidth = 200;  // one line for the whole game
    test->lines.pageThreshold = 1000;
    const std::string word(length, 'x');
    reader_test::TempFile file("1.e4 {" + word + " \"q\" , (s) a} e5 *");
    ASSERT_TRUE(test->reader.input.Open(file.path()));
    FormatterSink sink(*test, test->lines);
    ReadPgnFile(*test, sink);
    // This must hold before the line at index 0 is read, and it also shows that the game was not
    // broken into several lines.
    ASSERT_EQ(test->lines.pendingCount, 1);
    EXPECT_EQ(reader_test::Readable(test->lines.pendingLines[0].text()),
              "1.e4 <[>" + word + " \"q\" , (s) a<]> 1...e5")
        << length;
  }
}

TEST(PgnReader, MovesPrintInTheUsersChessmenLetters) {
  // The letters stand in the order pawn, knight, bishop, rook, queen, king. The B here is the
  // pawn's letter, which moves do not print, so 6.Bxd2 becomes 6.Lxd2. The file itself is still
  // read with the English letters.
  EXPECT_EQ(Transcript("1.Nf3 d5 2.e4 dxe4 3.Ng5 Qd4 4.Nxf7 e3 5.Nxh8 exd2+ 6.Bxd2 Qxb2 7.Qe2 Bf5 8.Qxe7+ Bxe7 "
                       "9.Nc3 Qxa1+ 10.Nd1 *",
                       {'B', 'S', 'L', 'T', 'D', 'K'}),
            "paragraph\ntext: 1.Sf3 d5 2.e4 dxe4 3.Sg5 Dd4 4.Sxf7 e3 5.Sxh8 exd2+ 6.Lxd2 Dxb2 7.De2 Lf5 8.Dxe7+ "
            "Lxe7 9.Sc3 Dxa1+ 10.Sd1\n");
  // The letter of a promotion is replaced too: a8=Q prints as a8=d. Numbering starts from the 60
  // in the FEN, and the set-up's diagram comes before any move, hence the empty text in front of
  // it.
  EXPECT_EQ(Transcript("[FEN \"8/P6k/8/8/8/8/8/K7 w - - 0 60\"]\n1.a8=Q Kg6 2.Qg8+ *", {'p', 's', 'l', 't', 'd', 'k'}),
            "paragraph\ntext: \ndiagram\ntext: 60.a8=d kg6 61.dg8+\n");
}

TEST(PgnReader, DiagramsShowTheMarkedPositions) {
  ReaderRun run;
  Program& program = *run.test;
  program.chessFont.glyphRows = 24;
  // Five marks give four diagrams: [#] and $220 both stand after 3.d4 in the variation, and that
  // position is queued once. [#] at the start of a comment places the diagram before the comment's
  // words.
  const std::string transcript = run.Pgn(
      "1.e4 e5 2.Nf3 {[#] The knight attacks} Nc6 $220 (2...d6 3.d4 {[#]} $220) 3.Bb5 $221 *");
  // The annotation opened before the variation's diagram stays open across it and is closed only
  // after the bracket in the next paragraph.
  EXPECT_EQ(Paragraphs(transcript),
            "paragraph\ntext: 1.e4 e5 2.Sf3\ndiagram\ntext: <[>The knight attacks<]> 2...Sc6\ndiagram\n"
            "text: <[>(2...d6 3.d4\ndiagram\ntext: )<]> 3.Lb5\ndiagram\ntext: \n");
  ASSERT_EQ(program.diagramQueue.count, 4);
  EXPECT_EQ(program.diagramQueue.diagramNumber, 4);
  // The result of FromFen is dereferenced unchecked, so each FEN given here must be a valid one.
  const auto board = [](const char* fen) { return DiagramOf(*chess::Position::FromFen(fen)); };
  EXPECT_EQ(program.diagramQueue.slots[0], board("rnbqkbnr/pppp1ppp/8/4p3/4P3/5N2/PPPP1PPP/RNBQKB1R b KQkq - 1 2"));
  EXPECT_EQ(program.diagramQueue.slots[1], board("r1bqkbnr/pppp1ppp/2n5/4p3/4P3/5N2/PPPP1PPP/RNBQKB1R w KQkq - 2 3"));
  // The variation's own position: Black has played d6 in place of Nc6, so the knight is still on
  // b8. The main line then resumes from the position after 2...Nc6.
  EXPECT_EQ(program.diagramQueue.slots[2], board("rnbqkbnr/ppp2ppp/3p4/4p3/3PP3/5N2/PPP2PPP/RNBQKB1R b KQkq - 0 3"));
  // $221 asks for the board seen from Black's side. RotateDiagram turns the expected diagram in
  // place, so it must run before the comparison.
  Diagram fromBlack = board("r1bqkbnr/pppp1ppp/2n5/1B2p3/4P3/5N2/PPPP1PPP/RNBQK2R b KQkq - 3 3");
  RotateDiagram(fromBlack);
  EXPECT_EQ(program.diagramQueue.slots[3], fromBlack);
}

TEST(PgnReader, AGameFromASetUpPositionBeginsWithItsDiagram) {
  ReaderRun run;
  Program& program = *run.test;
  program.chessFont.glyphRows = 24;
  const char* fen = "r1bqkb1r/pppp1ppp/2n2n2/4p2Q/2B1P3/8/PPPP1PPP/RNB1K1NR w KQkq - 4 4";
  // The diagram shows the position before 4.Qxf7#, and comes between the heading and the first
  // move. The paragraph before it is empty.
  EXPECT_EQ(Paragraphs(run.Pgn(std::string("[White \"Scholar\"]\n[SetUp \"1\"]\n[FEN \"") + fen + "\"]\n\n4.Qxf7# 1-0\n")),
            "paragraph\nheading Scholar\ntext: \ndiagram\ntext: 4.Dxf7# 1-0\n");
  ASSERT_EQ(program.diagramQueue.count, 1);
  EXPECT_EQ(program.diagramQueue.slots[0], DiagramOf(*chess::Position::FromFen(fen)));
}

// A flaw (a move that cannot be played, a set-up that cannot arise) is reported once, with the
// move as written and the game; from the flaw to the end of its line the moves print as
// written, without diagrams; the enclosing lines and the rest of the file go on as usual,
// whichever key closes the dialog.
TEST(PgnReader, AFlawedGameGoesOnAsTextToTheEndOfTheFlawedLine) {
  // flaws lists each report, while flawedGames counts games: the third case has two reports and a
  // count of 1. diagrams counts those outside the flawed lines, so the second case has two: one
  // after the variation closes and one after 2...Nc6.
  struct FlawCase {
    const char* name;
    std::string pgn;
    const char* transcript;
    std::vector<std::string> flaws;  // "line written (game)"
    std::uint32_t flawedGames;
    int diagrams;
  };
  const FlawCase cases[] = {
      {"in the main line: the rest of the game is text, the next game as usual",
       "[White \"A\"]\n\n1.e4 e5\n2.Ke3 {[#]} Nc6 $220 3.Bb5 1-0\n[White \"B\"]\n\n1.d4 {[#]} *\n",
       "paragraph\nheading A\nerror Line 4: This move cannot be played!\n"
       "text: 1.e4 e5 2.Ke3 Sc6 3.Lb5 1-0\nparagraph\nheading B\ntext: 1.d4\ndiagram\ntext: \n",
       {"4 2.Ke3 (A)"}, 1, 1},
      {"in a variation: the variation and the one inside it are text, the game goes on",
       "[Event \"Greek Gift: Introduction\"]\n\n1.e4 e5 2.Nf3\n(2.Ke3 {[#]} Nc6 (2...d6 {[#]}) 3.Bb5)\n{[#]} Nc6 $220 *\n",
       "paragraph\nheading Greek Gift: Introduction\nerror Line 4: This move cannot be played!\n"
       "text: 1.e4 e5 2.Sf3 <[>(2.Ke3 Sc6 (2...d6) 3.Lb5)\ndiagram\ntext: <]> 2...Sc6\ndiagram\ntext: \n",
       {"4 2.Ke3 (Greek Gift: Introduction)"}, 1, 2},
      {"two flaws in one game: each reported, the game counted once",
       "[White \"C\"]\n[Black \"D\"]\n\n1.e4 (1.e5) e5 2.Ke2 Ke7\n3.Ke4 {[#]} *\n",
       "paragraph\nheading C - D\nerror Line 4: This move cannot be played!\n"
       "error Line 5: This move cannot be played!\ntext: 1.e4 <[>(1.e5)<]> 1...e5 2.Ke2 Ke7 3.Ke4\n",
       {"4 1.e5 (C - D)", "5 3.Ke4 (C - D)"}, 1, 0},
      {"a set-up that cannot arise: the game is text",
       "[White \"A\"]\n[FEN \"4k3/8/8/8/8/8/8/3KK3 w - - 0 1\"]\n\n1.Kd2 {[#]} 1-0\n",
       "paragraph\nheading A\nerror Line 2: This position cannot arise!\ntext: 1.Kd2 1-0\n",
       {"2 FEN (A)"}, 1, 0},
  };
  for (const FlawCase& c : cases) {
    SCOPED_TRACE(c.name);
    ReaderRun run;
    run.answer = keys::Esc;
    Program& program = *run.test;
    program.chessFont.glyphRows = 24;
    std::vector<std::string> flaws;
    // The observer must be set before the reading starts. It notes the line number and the move
    // during the report, because the reader goes on afterwards and a later flaw would replace
    // them. It holds references to flaws and program, which both outlive the reading.
    program.errorObserver = [&](std::uint8_t, const ErrorPlace&, const PrinterFault&) {
      flaws.push_back(std::to_string(program.lineNumber) + " " + program.reader.flawWritten + " (" +
                      program.reader.flawGame + ")");
    };
    // The reading happens inside this expectation; the ones below look at the state it leaves
    // behind.
    EXPECT_EQ(Paragraphs(run.Pgn(c.pgn)), c.transcript);
    EXPECT_EQ(flaws, c.flaws);
    EXPECT_EQ(program.reader.flawedGames, c.flawedGames);
    EXPECT_EQ(program.diagramQueue.count, c.diagrams);
    EXPECT_FALSE(program.abortFlag);
  }
}

// The command line's --strict: the first flaw ends the reading, as an error does.
TEST(PgnReader, AFlawEndsTheReadingWhenItIsToStopIt) {
  ReaderRun run;
  run.test->reader.stopAtFlaw = true;
  // The transcript is compared unjoined, so it also shows that no text of the flawed game was
  // passed on and that the second game's heading was never reached.
  EXPECT_EQ(run.Pgn("1.e5 e5 2.Nf3 *\n[White \"Later\"]\n1.d4 *"), "paragraph\nerror Line 1: This move cannot be played!\n");
  EXPECT_TRUE(run.test->abortFlag);
}

TEST(PgnReader, TextIsPrintedInCodePage437WhateverTheFileUses) {
  // The literal is split before f3 because a hex escape takes all the hex digits that follow: in
  // one piece, \x98f3 would be read as a single escape.
  const std::string moves = "\n\n1.e4 {\xC2\xB1 \xE2\x99\x98" "f3} *";  // "±" and a white knight
  struct EncodingCase {
    const char* name;
    std::string white;
    const char* heading;
  } cases[] = {
      {"UTF-8", "M\xC3\xBCller", "heading M{129}ller\n"},
      {"Latin-1", "M\xFCller G\xF6tz", "heading M{129}ller G{148}tz\n"},
      {"code page 437", "M\x81ller G\x94tz", "heading M{129}ller G{148}tz\n"},
      // Pictographs are left out, joined ones and their colour selectors too.
      {"UTF-8 with pictographs", "K\xC3\xB6nig \xF0\x9F\x91\x91 \xE2\xAD\x90\xEF\xB8\x8F", "heading K{148}nig\n"},
      {"UTF-8 with a joined pictograph", "\xF0\x9F\x91\xA8\xE2\x80\x8D\xF0\x9F\x92\xBB Ada", "heading Ada\n"},
  };
  // Apart from the name these files are plain ASCII, so the encoding has to be told from the
  // name's few bytes alone.
  for (const EncodingCase& c : cases) {
    const std::string transcript = Transcript("[White \"" + c.white + "\"]\n\n1.e4 *");
    EXPECT_NE(transcript.find(c.heading), std::string::npos) << c.name << "\n" << transcript;
  }
  // 241 is the plus-minus sign in code page 437, and 179 is the byte the white knight is turned
  // into.
  EXPECT_NE(Transcript("[White \"M\xC3\xBCller\"]" + moves).find("<[>{241} {179}f3<]>"), std::string::npos);
  EXPECT_NE(Transcript("\n1.e4 {\xF0\x9F\x94\xA5 burns} *").find("<[>burns<]>"), std::string::npos);
  // The printer type must be set before the reading. On this printer the plus-minus sign comes out
  // as 187 instead of 241, while the knight's byte stays 179.
  ReaderRun laser;
  laser.test->parameters.printerType = LaserJet;
  EXPECT_NE(laser.Pgn("[White \"M\xC3\xBCller\"]" + moves).find("<[>{187} {179}f3<]>"), std::string::npos);
}

// Tokens are taken whole from the read buffer where they fit in it; one that the buffer's end
// cuts must read just the same, with the same line count.
TEST(PgnReader, TokensCutByTheEndOfTheReadBufferReadAsAnyOther) {
  const std::string game =
      "[Event \"Open\"]\n[White \"Sm\\\"ith\"]\n[Black \"\"Kid\"\"]\n\n1. e4 {a comment\nover two lines} e5 $14 (1... c5 2. Nf3)\n"
      "2. Nf3 ; the rest of the line\nNc6 3. Bb5 a6 4. Ba4 Nf6 5. O-O Be7 6. Qxh7 *\n";
  const auto transcript = [](const std::string& pgn) {
    ReaderRun run;
    run.answer = 0x1C0D;
    return Paragraphs(run.Pgn(pgn));
  };
  // The uncut reading is checked against the literal first; a mismatch in the loop below can then
  // come only from the cut or the line ends.
  const std::string expected = transcript(game);
  ASSERT_EQ(expected,
            "paragraph\nheading Sm\"ith - \"Kid\"\nheading Open\nerror Line 8: This move cannot be played!\n"
            "text: 1.e4 <[>a comment over two lines<]> 1...e5 {188} <[>(1...c5 2.Sf3)<]> 2.Sf3 "
            "<[>the rest of the line<]> 2...Sc6 3.Lb5 a6 4.La4 Sf6 5.O-O Le7 6.Dxh7\n");
  // The same with CR LF line ends, whose pairs the buffer's end may part too.
  std::string crlf;
  for (const char c : game) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
  // The blanks in front fill the first buffer load except for its last cut bytes, so the byte at
  // index cut is the first of the next load. They hold no line end and leave the line count alone.
  // The file must stay shorter than the buffer, or the subtraction would wrap.
  for (const std::string& file : {game, crlf})
    for (std::size_t cut = 0; cut < file.size(); ++cut)
      EXPECT_EQ(transcript(std::string(InputFile::kBufferSize - cut, ' ') + file), expected) << "cut at " << cut;
}

TEST(PgnReader, BrokenFilesEndInTextOrAnError) {
  // Ten thousand variations are opened inside one another and none is closed. Each 1.d4 replaces
  // the move before it and can be played.
  std::string deep = "1.e4 ";
  for (int i = 0; i < 10000; ++i) deep += "(1.d4 ";
  std::string binary;
  // The formula gives the same bytes on each run, and the cast keeps the low eight bits: i = 8
  // gives 1048 ^ 1 = 1049, stored as 25.
  for (int i = 0; i < 4096; ++i) binary.push_back(static_cast<char>((i * 131) ^ (i >> 3)));
  const std::string files[] = {
      deep,
      "1.e4 {an endless comment ( [ \"",
      "[White \"Unclosed\n[Black \"B\"]]]]\n1.e4 ) ) } ] e5 *",
      "[FEN \"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKKNR w KQkq - 0 1\"]\n1.e4 *",
      binary,
      "1.e4 e5 $",
      "[",
  };
  // What these files print is left open. The test asks only that the reading comes to an end
  // without an exception and that the queue does not grow beyond its capacity.
  for (const std::string& file : files) {
    ReaderRun run;
    run.answer = 0x1C0D;
    run.test->chessFont.glyphRows = 24;
    EXPECT_NO_THROW(run.Pgn(file));
    EXPECT_LE(run.test->diagramQueue.count, kQueueCapacity);
  }
}

}  // namespace
