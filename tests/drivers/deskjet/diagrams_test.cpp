// DeskJet diagrams in the text and on a diagram sheet, read back as the printer would draw them.
#include "drivers/deskjet/diagrams.h"

#include <gtest/gtest.h>

#include "deskjet_fixture.h"
#include "drivers/dispatch.h"
#include "drivers/laserjet/init_hp.h"
#include "support/bytes_readable.h"

namespace {

using namespace deskjet_test;

constexpr int kSquare = 16;  // dots across a square
constexpr int kAscent = 20;  // rows of a board row: board row 8 in a band of 20 and an empty one

// A different pattern for each code, so that a square in the wrong place shows.
std::vector<std::string> Pattern(int code, int height) {
  std::vector<std::string> rows = Block(kSquare, height, '.');
  for (int r = 0; r < height; ++r)
    for (int c = 0; c < kSquare; ++c)
      if ((r * 3 + c + code) % 7 == 0) rows[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)] = '#';
  return rows;
}
// Pawns are 14 rows high and stand on the square's bottom; the rest fill the square. "b" (a
// white pawn on a light square) sticks out one dot to the left. The light square (space) is
// absent from the font and prints no dots.
struct Shape {
  int height, hoff, voff;
};
Shape ShapeOf(int code) {
  if (code == 'b') return {14, 1, 14};
  if (code >= 'c' && code <= 'e') return {14, 0, 14};
  return {kAscent, 0, kAscent};
}

Diagram Position(int i) {
  Diagram d;
  ClearDiagram(d);
  SetSquare(d, 4, 0, true, King);
  SetSquare(d, i % 8, 7, false, King);
  SetSquare(d, (i + 3) % 8, 3, true, Rook);
  SetSquare(d, 7 - i % 8, 6, false, Pawn);
  SetSquare(d, i % 8, 1, true, Pawn);
  SetSquare(d, 1, 4, true, Knight);
  return d;
}

struct DiagramFont : DeskJetProgram {
  explicit DiagramFont(int queued = 1) {
    std::vector<PkGlyph> glyphs;
    for (int code = 'a'; code <= 'y'; ++code) {
      const Shape s = ShapeOf(code);
      glyphs.push_back(Glyph(code, Pattern(code, s.height), s.hoff, s.voff));
    }
    LoadChessmen(glyphs);
    for (int i = 0; i < queued; ++i) t->diagramQueue.slots[static_cast<std::size_t>(i)] = Position(i);
    t->diagramQueue.count = static_cast<std::uint8_t>(queued);
    t->diagramQueue.diagramNumber = static_cast<std::uint16_t>(queued);
  }
};

// The frame with its top-left corner at (x, y) and the diagram's squares inside it.
void DrawDiagram(std::set<std::pair<int, int>>& dots, const Diagram& d, int x, int y) {
  DrawFrame(dots, x, y, kSquare, kAscent);
  for (int rank = 7; rank >= 0; --rank)
    for (int file = 0; file < 8; ++file) {
      const int code = d.squares[static_cast<std::size_t>(file * 8 + rank)];
      if (code == 0) continue;
      const int ch = 'a' + code - 1;
      const Shape s = ShapeOf(ch);
      DrawRows(dots, Pattern(ch, s.height), x + 14 + file * kSquare - s.hoff, y + 14 + (7 - rank) * kAscent + kAscent - s.voff);
    }
}

TEST(DeskJetDiagramHere, DrawsTheFramedBoardFromTwentyEightDotsAboveTheLine) {
  DiagramFont p(3);
  ASSERT_EQ(p.t->chessFont.glyphColumns, kSquare);
  PrintDiagramHereDeskJet(*p.t, 2, 100);
  EXPECT_EQ(p.bytes().substr(0, 13), Esc("*p-28y100X") + Esc("*"));
  const PclPage page = ReadPcl(Esc("*p500Y") + p.bytes());
  EXPECT_TRUE(page.unknown.empty());
  std::set<std::pair<int, int>> expected;
  DrawDiagram(expected, Position(2), 100, 472);
  EXPECT_EQ(page.dots, expected);
  EXPECT_TRUE(page.texts.empty());
}

TEST(DeskJetDiagramHere, NegativeColumnCountsAsTheLeftEdge) {
  DiagramFont p;
  PrintDiagramHereDeskJet(*p.t, 0, -40);
  std::set<std::pair<int, int>> expected;
  DrawDiagram(expected, Position(0), 0, 22);
  EXPECT_EQ(ReadPcl(Esc("*p50Y") + p.bytes()).dots, expected);
}

// Page output sends LF before the diagram only for centred numbers; for every other setting the
// print run took the number line off diagramLines and the diagram stands beside that line. In
// every case the text goes on below the number line and diagramLines lines of 50 dots: with
// numbers off but centred too, where no LF went before.
TEST(DeskJetDiagramHere, PaperEndsBelowTheRoomKeptForTheDiagram) {
  const struct {
    bool numbers;
    std::uint8_t align;
    int lines;  // diagramLines as the print run leaves it
    int lineFeedBefore;
  } cases[] = {
      {true, AlignCenter, 5, 1}, {true, AlignLeft, 4, 0}, {true, AlignRight, 4, 0}, {false, AlignCenter, 4, 0}, {false, AlignLeft, 4, 0},
  };
  for (const auto& c : cases) {
    DiagramFont p;
    ASSERT_EQ(p.t->diagramLines, 5);
    p.t->parameters.diagramNumbers = c.numbers;
    p.t->parameters.diagramNumberAlign = c.align;
    p.t->diagramLines = static_cast<std::uint16_t>(c.lines);
    PrintDiagramHereDeskJet(*p.t, 0, 210);
    const PclPage page = ReadPcl(Esc("*p400Y") + p.bytes());
    EXPECT_EQ(page.y + 50 * c.lineFeedBefore, 400 + 50 + c.lines * 50) << c.numbers << " " << int{c.align};
    EXPECT_EQ(page.x, 0);
  }
}

TEST(DeskJetDiagramHere, NothingForASlotWithoutAQueuedDiagram) {
  for (const auto& [queued, slot] : {std::pair{0, 0}, std::pair{2, 2}, std::pair{2, -1}}) {
    DiagramFont p(queued);
    PrintDiagramHereDeskJet(*p.t, slot, 100);
    EXPECT_EQ(p.t.port().attempts, 0) << queued << " queued, slot " << slot;
  }
}

struct Sheet : DiagramFont {
  Sheet() : DiagramFont(5) {
    t->diagramQueue.diagramNumber = 7;  // slots 0..4 hold diagrams 3..7
    t->fileName = "games.txt";
    t->print.printText = false;
    t->print.printDiagrams = true;
    t->print.pureText = false;
    ComputeDiagramSheetPositions(t->chessFont, t->diagramColumns, t->diagramLines,
                                 t->diagramQueue.queueLimit, t->print.diagramPositions);
  }
};

TEST(DeskJetDiagramSheet, FiveDiagramsAtFourToARowAllNumbered) {
  Sheet p;
  ASSERT_EQ(p.t->chessFont.diagramsPerRow, 4);
  PrintDiagramSheetDeskJet(*p.t);
  EXPECT_TRUE(p.bytes().starts_with(p.t->printerStrings.boldOff + Esc("*p70Y")));
  const PclPage page = ReadPcl(p.bytes());
  EXPECT_TRUE(page.unknown.empty());
  std::set<std::pair<int, int>> expected;
  std::vector<PclPage::Text> texts;
  for (int s = 0; s < 5; ++s) {
    const DiagramPosition at = p.t->print.diagramPositions[static_cast<std::size_t>(s)];
    DrawDiagram(expected, Position(s), at.x, at.y);
    // centred over the frame: 4 squares and the frame's 14 dots in, less half a cell a digit
    texts.push_back({at.x + 4 * kSquare + 14 - 15, at.y - 30, std::to_string(3 + s)});
  }
  EXPECT_EQ(p.t->print.diagramPositions[4].y, 500);  // the second row, 5 lines and 3 more below
  EXPECT_EQ(page.dots, expected);
  texts.push_back({0, 500 + 28 + 5 * 50 + 2 + 100, "Diagrams of games.txt"});
  EXPECT_EQ(page.texts, texts);
  EXPECT_EQ(page.formFeeds, 1);
  EXPECT_TRUE(p.bytes().ends_with("games.txt\r\f"));
  EXPECT_EQ(p.t->diagramQueue.count, 0);
}

TEST(DeskJetDiagramSheet, CaptionsGoUnderTheirBoardsAndMoveNothingElse) {
  Sheet plain, puzzles;
  puzzles.t->diagramQueue.captions[1] = Caption::WhiteToMove;
  puzzles.t->diagramQueue.captions[4] = Caption::BlackToMove;
  // Boards 6 cells apart: the captions go at 16.66 characters per inch, 9 dots half a character.
  ASSERT_LT(puzzles.t->diagramColumns * 30 + puzzles.t->chessFont.diagramGapDots, 14 * 30);
  PrintDiagramSheetDeskJet(*plain.t);
  PrintDiagramSheetDeskJet(*puzzles.t);
  const PclPage without = ReadPcl(plain.bytes()), with = ReadPcl(puzzles.bytes());
  EXPECT_TRUE(with.unknown.empty());
  EXPECT_EQ(with.dots, without.dots);
  std::vector<PclPage::Text> texts = without.texts;
  for (const auto& [slot, caption] : {std::pair{1, "White to move"}, std::pair{4, "Black to move"}}) {
    const DiagramPosition at = puzzles.t->print.diagramPositions[static_cast<std::size_t>(slot)];
    // The board at the left edge is narrower than its caption, which starts at the paper's edge.
    const PclPage::Text text{std::max(0, at.x + 4 * kSquare + 14 - 13 * 9), at.y + 8 * kAscent + 28 + 40, caption};
    // After the row's numbers, before the diagram sheet's last line.
    texts.insert(std::find(texts.begin(), texts.end(), without.texts[slot == 1 ? 4 : 5]), text);
  }
  EXPECT_EQ(with.texts, texts);
}

// The file's name without its directories, in Roman-8, shortened to the sheet's width.
TEST(DeskJetDiagramSheet, TheFileNameIsPrintedInRoman8) {
  const struct {
    std::string fileName;
    std::string line;
  } cases[] = {
      // ü is 0xCF and ß 0xDE in Roman-8; the dash is in neither character set.
      {"/home/ann/Zürich – Straße.pgn", "Diagrams of Z\xCF" "rich ? Stra\xDE" "e.pgn"},
      {"/p/" + std::string(50, 'a') + std::string(50, 'z') + ".pgn",
       "Diagrams of " + std::string(21, 'a') + "..." + std::string(40, 'z') + ".pgn"},
  };
  for (const auto& c : cases) {
    Sheet p;
    p.t->fileName = c.fileName;
    PrintDiagramSheetDeskJet(*p.t);
    EXPECT_TRUE(p.bytes().ends_with(c.line + "\r\f")) << p.bytes().substr(p.bytes().size() - 90);
    EXPECT_LE(c.line.size(), 80u);
  }
}

TEST(DeskJetDiagramSheet, TwoDigitNumbersStartHalfACellFurtherLeft) {
  Sheet p;
  p.t->diagramQueue.diagramNumber = 13;  // 9 .. 13
  PrintDiagramSheetDeskJet(*p.t);
  const PclPage page = ReadPcl(p.bytes());
  ASSERT_GE(page.texts.size(), 2u);
  EXPECT_EQ(page.texts[0], (PclPage::Text{11 + 78 - 15, 70, "9"}));
  EXPECT_EQ(page.texts[1], (PclPage::Text{221 + 78 - 30, 70, "10"}));
}

// The boards keep what they made of the chessmen font for the run. A font loaded between two
// prints is the one drawn: one of the same sizes whose bitmaps take the old ones' places, and
// one of larger squares (and frame).
TEST(DeskJetDiagrams, AFontLoadedBetweenTwoPrintsIsTheOneDrawn) {
  const auto shifted = [](int square) {
    std::vector<PkGlyph> glyphs;
    for (int code = 'a'; code <= 'y'; ++code) {
      const Shape s = square == kSquare ? ShapeOf(code) : Shape{square, 0, square};
      std::vector<std::string> rows = Block(square, s.height, '.');
      for (int r = 0; r < s.height; ++r)
        for (int c = 0; c < square; ++c)
          if ((r * 3 + c + code) % 5 == 0) rows[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)] = '#';
      glyphs.push_back(Glyph(code, rows, s.hoff, s.voff));
    }
    return glyphs;
  };
  const auto print = [](Sheet& p, bool sheet) {
    p.t.port().bytes.clear();
    p.t->diagramQueue.count = 5;
    if (sheet) PrintDiagramSheetDeskJet(*p.t);
    else PrintDiagramHereDeskJet(*p.t, 1, 100);
    return p.bytes();
  };
  for (const int square : {kSquare, 24}) {
    for (const bool sheet : {false, true}) {
      Sheet again, fresh;
      const std::string before = print(again, sheet);
      again.LoadChessmen(shifted(square));
      fresh.LoadChessmen(shifted(square));
      EXPECT_NE(print(again, sheet), before);
      EXPECT_TRUE(BytesMatch(again.bytes(), print(fresh, sheet))) << square << (sheet ? " sheet" : " here");
    }
  }
}

TEST(DeskJetDispatch, DiagramsAndSymbolsGoToTheDeskJetDriver) {
  const DriverOperations& ops = DriverFor(DeskJet);
  EXPECT_EQ(ops.initPrinter, &InitHpDeskJet);
  EXPECT_EQ(ops.printQueuedDiagrams, &PrintDiagramSheetDeskJet);
  EXPECT_EQ(ops.printDiagramHereAt, &PrintDiagramHereDeskJet);
  EXPECT_NE(ops.printSymbol, nullptr);
  EXPECT_EQ(ops.printDiagramHere, nullptr);

  Sheet p;
  PrintQueuedDiagrams(*p.t);
  EXPECT_EQ(ReadPcl(p.bytes()).formFeeds, 1);
  EXPECT_EQ(p.t->diagramQueue.count, 0);
}

}  // namespace
