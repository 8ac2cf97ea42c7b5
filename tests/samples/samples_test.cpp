// The sample files under samples/ read through their readers without a complaint.
#include <gtest/gtest.h>

#include <algorithm>

#include "input/puzzle_reader.h"
#include "input/reader_harness.h"
#include "records/diagram.h"

namespace {

using reader_test::ReaderRun;

int Count(const std::string& transcript, const std::string& entry) {
  int count = 0;
  for (std::size_t at = transcript.find(entry); at != std::string::npos; at = transcript.find(entry, at + 1))
    if (at == 0 || transcript[at - 1] == '\n') ++count;
  return count;
}

// Pieces on the board of each queued diagram, and the square code on one square of the first.
std::vector<int> PieceCounts(const DiagramQueue& queue) {
  std::vector<int> counts;
  for (int i = 0; i < queue.count; ++i)
    counts.push_back(static_cast<int>(std::count_if(queue.slots[i].squares.begin(), queue.slots[i].squares.end(),
                                                    [](SquareCode code) { return code > 1; })));
  return counts;
}

SquareCode At(const Diagram& diagram, char file, int rank) { return diagram.squares[static_cast<std::size_t>((file - 'a') * 8 + rank - 1)]; }

std::string Sample(const char* name) { return std::string(VEMTRAX_SAMPLES) + "/" + name; }

TEST(Samples, TheTxtExportReadsWithItsThreeGamesAndDiagrams) {
  ReaderRun run;
  run.test->chessFont.glyphRows = 3;
  const std::string transcript = run.TxtFile(Sample("classics.txt"));
  EXPECT_EQ(Count(transcript, "error "), 0) << transcript;
  EXPECT_EQ(Count(transcript, "heading "), 6) << transcript;  // three titles, three sources
  EXPECT_EQ(Count(transcript, "diagram\n"), 3) << transcript;
  EXPECT_NE(transcript.find("heading Morphy,P - Duke of Brunswick and Count Isouard"), std::string::npos);
  // German letters, then figurines: the immortal game's end, the evergreen before 19...Qxf3,
  // the opera game before 15.Bxd7+.
  const DiagramQueue& queue = run.test->diagramQueue;
  EXPECT_EQ(PieceCounts(queue), (std::vector<int>{23, 26, 23}));
  EXPECT_EQ(At(queue.slots[0], 'e', 7), 2 + 4 * Bishop + 0 + 1);  // white bishop, dark square
  EXPECT_EQ(At(queue.slots[1], 'h', 5), 2 + 4 * Queen + 2 + 0);   // black queen, light square
  EXPECT_EQ(At(queue.slots[2], 'b', 3), 2 + 4 * Queen + 0 + 0);
}

TEST(Samples, TheDocExportReadsWithItsThreeGamesAndDiagrams) {
  ReaderRun run;
  run.test->chessFont.glyphRows = 3;
  const std::string transcript = run.DocFile(Sample("classics.doc"));
  EXPECT_EQ(Count(transcript, "error "), 0) << transcript;
  EXPECT_EQ(Count(transcript, "heading "), 6) << transcript;
  EXPECT_EQ(Count(transcript, "diagram\n"), 3) << transcript;
  // English letters, German ones and figurines.
  const DiagramQueue& queue = run.test->diagramQueue;
  EXPECT_EQ(PieceCounts(queue), (std::vector<int>{20, 26, 23}));
  EXPECT_EQ(At(queue.slots[0], 'd', 8), 2 + 4 * Rook + 0 + 1);   // white rook, dark square
  EXPECT_EQ(At(queue.slots[2], 'a', 1), 2 + 4 * Queen + 2 + 1); // black queen, dark square
}

// The same games as PGN: the generator plays every move, and the marked positions are the very
// boards that the TXT export's diagram lines give.
TEST(Samples, ThePgnFileReadsWithTheDiagramsOfTheTxtExport) {
  ReaderRun txt;
  txt.test->chessFont.glyphRows = 3;
  txt.TxtFile(Sample("classics.txt"));
  ReaderRun run;
  run.test->chessFont.glyphRows = 3;
  const std::string transcript = run.PgnFile(Sample("classics.pgn"));
  EXPECT_EQ(Count(transcript, "error "), 0) << transcript;
  EXPECT_EQ(Count(transcript, "heading "), 6) << transcript;
  EXPECT_NE(transcript.find("heading Morphy, Paul - Duke of Brunswick and Count Isouard"), std::string::npos);
  ASSERT_EQ(run.test->diagramQueue.count, 3);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(run.test->diagramQueue.slots[i], txt.test->diagramQueue.slots[i]) << "diagram " << i + 1;
}

TEST(Samples, ThePuzzleCollectionHasADozenBoardsForBothSidesOneTurned) {
  ReaderRun run;
  run.Open(Sample("puzzles.pgn"));
  std::vector<Puzzle> puzzles;
  ReadPgnPuzzles(*run.test, [&](const Puzzle& puzzle) { puzzles.push_back(puzzle); });
  EXPECT_EQ(Count(run.sink.transcript, "error "), 0) << run.sink.transcript;
  ASSERT_EQ(puzzles.size(), 12u);
  const auto count = [&](auto test) { return std::count_if(puzzles.begin(), puzzles.end(), test); };
  EXPECT_EQ(count([](const Puzzle& p) { return !p.whiteToMove; }), 5);
  EXPECT_EQ(count([](const Puzzle& p) { return p.rotated; }), 1);
  EXPECT_EQ(count([](const Puzzle& p) { return p.solution.empty() || p.solutionCut; }), 0);
}

}  // namespace
