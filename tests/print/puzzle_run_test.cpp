// A puzzle print from the print run on: sheets of boards with their captions, then the
// solutions as text pages.
#include <gtest/gtest.h>

#include <span>
#include <string>
#include <vector>

#include "drivers/ninepin/xfg_font.h"
#include "print/print_run.h"
#include "support/dot_matrix_fonts.h"
#include "support/test_platform.h"

namespace {

// Games 1, 3, 5, ... have White to move at their board, the others Black; game 4 has no moves.
std::string Collection(int games) {
  std::string pgn;
  for (int g = 1; g <= games; ++g) {
    // Apart from game 4, the odd games mate on move 30 itself, while the even ones open with
    // Black's reply 30... Kf8 and mate on move 31, so the caption and the first printed move
    // change together.
    const bool white = g % 2 == 1;
    pgn += "[Event \"Puzzle " + std::to_string(g) + "\"]\n";
    pgn += std::string("[FEN \"6k1/5ppp/8/8/8/8/5PPP/3R2K1 ") + (white ? "w" : "b") + " - - 0 30\"]\n\n";
    if (g == 4) pgn += "*\n\n";
    else pgn += white ? "30. Rd8# 1-0\n\n" : "30... Kf8 31. Rd8# 1-0\n\n";
  }
  return pgn;
}

// One print job from file to port. The constructor sets printer, page length and font before it
// calls SetDiagramSize, and leaves puzzle mode on, so a test only has to feed games through Run
// and look at Bytes.
struct PuzzlePrint {
  TestProgram t;

  PuzzlePrint() {
    t->parameters.printerType = NinePin;
    t->parameters.inputIsTxt = InputPgn;
    t->parameters.doubleColumns = false;
    t->parameters.linesPerPage = 9;  // 9 div (6 + 3) rows of 7 boards: seven to a sheet
    const std::string font = MakeDotFontFile(3, 27);
    EXPECT_TRUE(DecodeXfgFont({reinterpret_cast<const std::uint8_t*>(font.data()), font.size()}, t->chessFont));
    SetDiagramSize(*t);
    Output(true);
  }
  void Output(bool puzzles) {
    t->print.puzzles = puzzles;
    t->print.printText = false;
    t->print.printDiagrams = true;
    t->print.pureText = false;
  }
  void Run(const std::string& pgn) {
    ASSERT_TRUE(RunPrintOnFile(*t, WriteTempFile("puzzles.pgn", pgn)));
  }
  const std::string& Bytes() { return t.port().bytes; }
};

// The captions in the order they were printed.
std::vector<std::string> Captions(const std::string& bytes) {
  std::vector<std::string> captions;
  // A side's name has five letters and " to move" has eight characters, so a caption starts five
  // bytes before the hit and is 13 bytes long.
  for (std::size_t at = bytes.find(" to move"); at != std::string::npos; at = bytes.find(" to move", at + 1))
    captions.push_back(bytes.substr(at - 5, 13));
  return captions;
}

// Nine boards at seven to a sheet make one sheet of seven and one of two. Game 4 has a board and a
// caption like the others, though it has no moves.
TEST(PuzzlePrint, SheetsWithACaptionUnderEveryBoardThenTheSolutions) {
  PuzzlePrint job;
  job.Run(Collection(9));
  const std::string& bytes = job.Bytes();
  EXPECT_EQ(job.t->diagramQueue.queueLimit, 7);
  EXPECT_EQ(Captions(bytes), (std::vector<std::string>{"White to move", "Black to move", "White to move", "Black to move",
                                                       "White to move", "Black to move", "White to move", "Black to move",
                                                       "White to move"}));
  // Two sheets, then the pages of the solutions.
  const std::size_t solutions = bytes.find("Solutions");
  ASSERT_NE(solutions, std::string::npos);
  EXPECT_GT(solutions, bytes.rfind("Diagrams of "));
  std::size_t at = solutions;
  for (const char* text : {"1. Puzzle 1", "30.Td8#", "2. Puzzle 2", "30...Kf8 31.Td8#", "4. Puzzle 4", "(no solution given)",
                           "9. Puzzle 9", "30.Td8#"}) {
    // Each search starts at the previous hit, so the texts must stand in this order: the second
    // "30.Td8#" has to follow "9. Puzzle 9" and cannot be the one of game 1. The rook is R in the
    // input and T in print.
    at = bytes.find(text, at);
    ASSERT_NE(at, std::string::npos) << text;
  }
  EXPECT_EQ(job.t->diagramQueue.count, 0);
}

TEST(PuzzlePrint, ALongSolutionIsCutAndALaterDiagramsPrintHasNoCaptions) {
  PuzzlePrint job;
  std::string shuffle;
  // Odd moves bring both knights out and even moves take them back, which keeps all 25 moves legal
  // from the starting position.
  for (int n = 1; n <= 25; ++n) shuffle += std::to_string(n) + (n % 2 ? ". Nf3 Nf6 " : ". Ng1 Ng8 ");
  job.Run("[FEN \"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1\"]\n\n" + shuffle + "*\n");
  // The solution ends after move 20 with three dots, and the knights are printed as S.
  EXPECT_NE(job.Bytes().find("20.Sg1 Sg8 ..."), std::string::npos);
  EXPECT_EQ(job.Bytes().find("21."), std::string::npos);

  // The same program prints a second time, so the output of the first job must go, or its caption
  // and its solutions page would be found again below.
  job.t.port().bytes.clear();
  job.Output(false);
  job.t->parameters.inputIsTxt = InputPgn;
  job.Run(Collection(2));
  EXPECT_TRUE(Captions(job.Bytes()).empty());
  EXPECT_EQ(job.Bytes().find("Solutions"), std::string::npos);
  EXPECT_NE(job.Bytes().find("Diagrams of "), std::string::npos);
}

}  // namespace
