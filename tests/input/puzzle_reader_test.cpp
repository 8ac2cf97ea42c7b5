// PGN games read as puzzles: which board, whose move, which way round, and the solution.
#include "input/puzzle_reader.h"

#include <gtest/gtest.h>

#include <vector>

#include "chess/position.h"
#include "input/position_diagram.h"
#include "input/reader_harness.h"

namespace {

using reader_test::ReaderRun;
using reader_test::TempFile;

// The puzzles are copied out while the temporary file still exists, and they outlive it. The run
// belongs to the caller, who can look at its transcript and counters after the reading is over.
std::vector<Puzzle> ReadPuzzles(ReaderRun& run, std::string_view pgn) {
  TempFile file(pgn);
  run.Open(file.path());
  std::vector<Puzzle> puzzles;
  ReadPgnPuzzles(*run.test, [&](const Puzzle& puzzle) { puzzles.push_back(puzzle); });
  return puzzles;
}

// The expected board is built from a FEN and compared square by square with the one read, so the
// FEN has to be valid: the parsed position is dereferenced straight away.
Diagram Board(std::string_view fen, bool rotated) {
  Diagram board = DiagramOf(*chess::Position::FromFen(fen));
  if (rotated) RotateDiagram(board);
  return board;
}

constexpr const char* kStart = "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1";
// The position after 1. f3 e5 2. g4. The move number is still 2, since it goes up only after Black
// has moved.
constexpr const char* kAfterG4 = "rnbqkbnr/pppp1ppp/8/4p3/6P1/5P2/PPPPP2P/RNBQKBNR b KQkq - 0 2";

// The board is taken at the set-up, at the first mark or, with neither, after the last move. The
// solution is whatever the game still plays from there, so a game without mark or set-up has an
// empty one.
TEST(PuzzleReader, BoardSideToMoveTurnAndSolutionOfEachKindOfGame) {
  struct Case {
    const char* name;
    const char* pgn;
    const char* boardFen;
    // The two are independent: in these cases only $221 turns the board, while Black to move alone
    // leaves it as it is.
    bool rotated, whiteToMove;
    // Rd8# is expected as Td8#, Qh4# as Dh4#, Nf3 as Sf3 and Bb5 as Lb5.
    const char* solution;  // in the German letters the settings start with
  };
  // In "only the first mark counts" the [#] after 1. f3 fixes the board with Black to move. The
  // solution therefore opens with "1...e5", and the $220 after 2. g4 neither moves the start nor
  // appears in the text.
  const Case cases[] = {
      {"set-up, White to move", "[FEN \"6k1/5ppp/8/8/8/8/5PPP/3R2K1 w - - 0 27\"]\n\n27. Rd8# 1-0\n",
       "6k1/5ppp/8/8/8/8/5PPP/3R2K1 w - - 0 27", false, true, "27.Td8#"},
      {"set-up, Black to move", "[FEN \"6k1/8/8/8/8/r7/1r6/7K b - - 0 41\"]\n\n41... Ra1# 0-1\n",
       "6k1/8/8/8/8/r7/1r6/7K b - - 0 41", false, false, "41...Ta1#"},
      {"set-up turned by a mark before the first move",
       "[FEN \"6k1/8/8/8/8/r7/1r6/7K b - - 0 41\"]\n\n{From Black's side} $221 41... Ra1# 0-1\n",
       "6k1/8/8/8/8/r7/1r6/7K b - - 0 41", true, false, "41...Ta1#"},
      {"[#] in a comment", "1. f3 e5 2. g4 {[#] and now?} Qh4# 0-1\n", kAfterG4, false, false, "2...Dh4#"},
      {"$221 after a move", "1. f3 e5 2. g4 $221 Qh4# 0-1\n", kAfterG4, true, false, "2...Dh4#"},
      {"only the first mark counts", "1. f3 {[#]} e5 2. g4 $220 Qh4# 0-1\n",
       "rnbqkbnr/pppppppp/8/8/8/5P2/PPPPP1PP/RNBQKBNR b KQkq - 0 1", false, false, "1...e5 2.g4 Dh4#"},
      {"no mark: the position after the last move", "1. e4 e5 2. Nf3 *\n",
       "rnbqkbnr/pppp1ppp/8/4p3/4P3/5N2/PPPP1PPP/RNBQKB1R b KQkq - 1 2", false, false, ""},
      {"no moves at all", "[Event \"Empty\"]\n\n*\n", kStart, false, true, ""},
      {"set-up without moves", "[FEN \"7k/8/6K1/8/8/8/8/1Q6 w - - 0 1\"]\n\n1-0\n", "7k/8/6K1/8/8/8/8/1Q6 w - - 0 1",
       false, true, ""},
      {"variations and comments left out, judgements kept",
       "1. e4 {[#]} e5 (1... c5 2. Nf3 {Sicilian}) 2. Nf3 $1 {good} Nc6? 3. Bb5 $220 a6 1-0\n",
       "rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq - 0 1", false, false, "1...e5 2.Sf3! Sc6? 3.Lb5 a6"},
  };
  for (const Case& c : cases) {
    // A fresh run for each case, because the transcript only grows and an error from one case
    // would be found again in the next.
    ReaderRun run;
    const std::vector<Puzzle> puzzles = ReadPuzzles(run, c.pgn);
    // Stops the test here on a wrong count, as the first puzzle is indexed next.
    ASSERT_EQ(puzzles.size(), 1u) << c.name;
    const Puzzle& p = puzzles[0];
    EXPECT_EQ(p.board, Board(c.boardFen, c.rotated)) << c.name;
    EXPECT_EQ(p.rotated, c.rotated) << c.name;
    EXPECT_EQ(p.whiteToMove, c.whiteToMove) << c.name;
    EXPECT_EQ(p.solution, c.solution) << c.name;
    EXPECT_FALSE(p.solutionCut) << c.name;
    EXPECT_EQ(run.sink.transcript.find("error"), std::string::npos) << c.name << ": " << run.sink.transcript;
  }
}

// Knights out and back: every two moves the start position again.
std::string KnightShuffle(int fullMoves) {
  std::string moves;
  // Odd numbers take the knights out and even ones bring them home: 2 gives "1. Nf3 Nf6 2. Ng1 Ng8
  // ". Any length stays playable.
  for (int n = 1; n <= fullMoves; ++n)
    moves += std::to_string(n) + (n % 2 ? ". Nf3 Nf6 " : ". Ng1 Ng8 ");
  return moves;
}

// 20 moves just fit and 21 are one too many. Both solutions end alike, with Black's reply to move
// 20 included, and only the flag tells them apart.
TEST(PuzzleReader, ASolutionStopsAfterTwentyMovesOfTheSideToMove) {
  for (const int moves : {20, 21}) {
    ReaderRun run;
    // The FEN tag makes the start position a set-up. Without it, and with no mark, the board would
    // be the one after the last move and there would be no solution to cut.
    const std::vector<Puzzle> puzzles = ReadPuzzles(run, "[FEN \"" + std::string(kStart) + "\"]\n\n" + KnightShuffle(moves) + "*\n");
    ASSERT_EQ(puzzles.size(), 1u);
    EXPECT_TRUE(puzzles[0].solution.starts_with("1.Sf3 Sf6 2.Sg1 Sg8 3.Sf3"));
    EXPECT_TRUE(puzzles[0].solution.ends_with(" 20.Sg1 Sg8")) << puzzles[0].solution;
    EXPECT_EQ(puzzles[0].solutionCut, moves > 20);
  }
}

TEST(PuzzleReader, TitlesAreThePlayersOrTheEventWithTheYear) {
  ReaderRun run;
  const std::vector<Puzzle> puzzles = ReadPuzzles(run,
      "[White \"Rinck\"]\n[Black \"?\"]\n[Date \"1917.??.??\"]\n[FEN \"7k/8/6K1/8/8/8/8/1Q6 w - - 0 1\"]\n\n1. Qb8# 1-0\n\n"
      "[Event \"Club training\"]\n[White \"Weiss, A\"]\n[Black \"Schwarz, B\"]\n\n1. e4 *\n\n"
      "[Event \"Club training\"]\n[Date \"????.??.??\"]\n\n1. e4 *\n\n"
      "1. e4 *\n");
  std::vector<std::string> titles;
  for (const Puzzle& p : puzzles) titles.push_back(p.title);
  EXPECT_EQ(titles, (std::vector<std::string>{"Rinck, 1917", "Weiss, A - Schwarz, B", "Club training", ""}));
  EXPECT_EQ(run.test->reader.gamesRead, 4u) << "counted for the progress line";
}

TEST(PuzzleReader, AMoveThatCannotBePlayedKeepsTheBoardBeforeItAndTheRestAsText) {
  ReaderRun run;
  // The harness answers dialogs with Esc unless told otherwise.
  run.answer = keys::Enter;  // go on
  const std::vector<Puzzle> puzzles = ReadPuzzles(run, "1. e4 e5 2. Ke3 Nf6 *\n\n1. d4 *\n");
  ASSERT_EQ(puzzles.size(), 2u);
  EXPECT_NE(run.sink.transcript.find("error Line 1"), std::string::npos) << run.sink.transcript;
  // The king on e1 cannot reach e3, so the board stays as it was after 1. e4 e5. The moves from
  // there on are not played, yet their piece letters are still translated.
  EXPECT_EQ(puzzles[0].board, Board("rnbqkbnr/pppp1ppp/8/4p3/4P3/8/PPPP1PPP/RNBQKBNR w KQkq - 0 2", false));
  EXPECT_TRUE(puzzles[0].whiteToMove);
  EXPECT_EQ(puzzles[0].solution, "2.Ke3 Sf6");
  EXPECT_EQ(puzzles[1].solution, "");  // the next game is followed again
}

}  // namespace
