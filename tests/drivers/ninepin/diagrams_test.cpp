// 9-pin diagrams in the text and on diagram sheets, read back as commands and as dot pictures.
#include "drivers/ninepin/diagrams.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "drivers/ninepin/xfg_font.h"
#include "support/bytes_readable.h"
#include "support/dot_matrix_fonts.h"
#include "support/test_platform.h"

namespace {

const TestFrame kFrame{
    .side = {0xFF, 0x00, 0xFF, 0x00, 0x00, 0x00, 0x00, 0x00, 0xFF},
    .top = {0x7F, 0x00, 0x7F, 0x50, 0x50, 0x50, 0x50, 0x50, 0x50},
    .bottom = {0xFF, 0x00, 0xFF, 0x05, 0x05, 0x05, 0x05, 0x05, 0x85},
    .topEdge = 0x50,
    .bottomEdge = 0x85,
};

// The glyphs the loader holds: the test font's, and its own empty light square (code 0).
std::uint8_t LoadedGlyph(int code, int j, int k) {
  if (code == 0) return k == 1 ? 0xFF : j == 1 ? 0x80 : 0x00;
  return DistinctGlyphByte(code, j, k);
}

// A different position for every slot, so that a mixed-up slot shows.
Diagram Position(int i) {
  Diagram d;
  ClearDiagram(d);
  SetSquare(d, 4, 0, true, King);
  SetSquare(d, i % 8, 7, false, King);
  SetSquare(d, (i + 3) % 8, 3, true, Rook);
  SetSquare(d, 7 - i % 8, 6, false, Pawn);
  SetSquare(d, 0, 1, true, Knight);
  return d;
}

std::vector<std::uint8_t> Squares(const Diagram& d) { return {d.squares.begin(), d.squares.end()}; }

struct NinePinSetup {
  explicit NinePinSetup(int rows, int columns, int queued = 1) {
    t->parameters.printerType = NinePin;
    const std::string file = MakeDotFontFile(rows, columns);
    EXPECT_TRUE(DecodeXfgFont({reinterpret_cast<const std::uint8_t*>(file.data()), file.size()}, t->chessFont));
    SetDiagramSize(*t);
    t->printerStrings.boldOff = "\x1B" "F";
    for (int i = 0; i < queued; ++i) t->diagramQueue.slots[static_cast<std::size_t>(i)] = Position(i);
    t->diagramQueue.count = static_cast<std::uint8_t>(queued);
    t->diagramQueue.diagramNumber = static_cast<std::uint16_t>(queued);
    t->lastKey() = keys::Enter;
  }
  const std::string& bytes() { return t.port().bytes; }
  TestProgram t;
};

std::vector<std::string> Feeds(const std::vector<std::string>& commands) {
  std::vector<std::string> feeds;
  for (const std::string& c : commands)
    if (c.rfind("J:", 0) == 0) feeds.push_back(c.substr(2));
  return feeds;
}

std::vector<std::string> Repeat(std::vector<std::string> part, int times) {
  std::vector<std::string> all;
  for (int i = 0; i < times; ++i) all.insert(all.end(), part.begin(), part.end());
  return all;
}

TEST(NinePinDiagramHere, DrawsTheBoardAtItsOffsetForEveryRowRemainder) {
  struct Case { int rows, columns; };
  for (const Case c : {Case{1, 9}, Case{2, 18}, Case{3, 27}}) {  // R mod 3 = 1, 2, 0
    NinePinSetup s(c.rows, c.columns, 3);
    PrintDiagramHere9Pin(*s.t, 2, DiagramOffset{2, 5});
    DotPicture expected;
    DrawExpectedDiagram(expected, kFrame, c.rows, c.columns, Squares(Position(2)), LoadedGlyph, 2 * 24 + 5, 0);
    EXPECT_TRUE(PicturesMatch(NinePinPicture(s.bytes()), expected)) << "R " << c.rows;
  }
}

TEST(NinePinDiagramHere, SmallestFontSendsFourBandsOfThreePasses) {
  NinePinSetup s(1, 9);  // 225 bytes: 89 dots wide, 79/216 inch high, 3 lines
  ASSERT_EQ(s.t->diagramLines, 3);
  PrintDiagramHere9Pin(*s.t, 0, DiagramOffset{1, 4});
  const std::vector<std::string> pass1 = {"T: ", "G:93", "CR", "J:1"}, pass3 = {"T: ", "G:93", "CR", "J:22"};
  std::vector<std::string> expected = {"U1"};
  for (int band = 0; band < 4; ++band)
    for (const auto* pass : {&pass1, &pass1, &pass3}) expected.insert(expected.end(), pass->begin(), pass->end());
  expected.insert(expected.end(), {"J:12", "U0"});  // 3 lines of 36 less 4 bands of 24
  EXPECT_EQ(StreamCommands(s.bytes()), expected);
}

TEST(NinePinDiagramHere, FeedsTheDiagramsLinesWhetherOrNotTheNumberStandsAbove) {
  struct Case {
    bool numbers;
    std::uint8_t align;
    int lines;  // as the print run leaves diagramLines: one less unless the numbers stand centred above
  };
  // The paper always ends 6 lines (216/216 inch) below: 9 bands of 24, no final feed.
  for (const Case c : {Case{true, AlignCenter, 6}, Case{false, AlignCenter, 5}, Case{true, AlignLeft, 5}, Case{false, AlignRight, 5}}) {
    NinePinSetup s(3, 27);
    s.t->parameters.diagramNumbers = c.numbers;
    s.t->parameters.diagramNumberAlign = c.align;
    s.t->diagramLines = static_cast<std::uint16_t>(c.lines);
    PrintDiagramHere9Pin(*s.t, 0, DiagramOffset{});
    EXPECT_EQ(Feeds(StreamCommands(s.bytes())), Repeat({"1", "1", "22"}, 9)) << c.numbers << " " << int{c.align};
  }
}

TEST(NinePinDiagramHere, BudgetRunningOutStillFeedsThePassesButNothingMore) {
  NinePinSetup s(3, 27);
  s.t->parameters.diagramNumbers = false;
  s.t->diagramLines = 2;  // (2 + 1) x 36 = 108: four bands and 12 more
  PrintDiagramHere9Pin(*s.t, 0, DiagramOffset{});
  std::vector<std::string> expected = Repeat({"1", "1", "22"}, 4);
  for (const auto& f : std::vector<std::string>{"1", "1", "10"}) expected.push_back(f);
  for (const auto& f : Repeat({"1", "1", "0"}, 4)) expected.push_back(f);
  const std::vector<std::string> commands = StreamCommands(s.bytes());
  EXPECT_EQ(Feeds(commands), expected);
  EXPECT_EQ(commands.back(), "U0");
}

TEST(NinePinDiagramHere, AFaultAnywhereInABandIsRetriedOrCancelledAtTheRefusedByte) {
  NinePinSetup clean(2, 18);
  PrintDiagramHere9Pin(*clean.t, 0, DiagramOffset{3, 5});
  const std::string& all = clean.bytes();
  // A blank before a pass, its graphics command and count, its dots, its CR and its feed.
  const std::size_t blank = 4, command = 7, count = 9, dots = 40, carriageReturn = all.find('\r'), feed = carriageReturn + 3;
  for (const std::size_t at : {blank, command, count, dots, carriageReturn, feed}) {
    for (const KeyCode answer : {keys::Enter, keys::Esc}) {
      NinePinSetup s(2, 18);
      s.t.port().FailAttempt(static_cast<int>(at), printer_status::TimeOut);
      s.t.keys.Push(answer);
      PrintDiagramHere9Pin(*s.t, 0, DiagramOffset{3, 5});
      const bool retried = answer == keys::Enter;
      EXPECT_EQ(s.bytes(), retried ? all : all.substr(0, at)) << "byte " << at;
      EXPECT_EQ(s.t->abortFlag, !retried) << "byte " << at;
    }
  }
}

TEST(NinePinDiagramHere, EveryPassStartsAfterTheOffsetsBlanks) {
  NinePinSetup flush(2, 18);
  PrintDiagramHere9Pin(*flush.t, 0, DiagramOffset{0, 5});
  for (const int chars : {3, 200}) {  // a narrow offset, and one wider than any line
    std::string expected = flush.bytes();
    for (std::size_t at = expected.find("\x1B*\x03"); at != std::string::npos; at = expected.find("\x1B*\x03", at + chars + 3))
      expected.insert(at, static_cast<std::size_t>(chars), ' ');
    NinePinSetup s(2, 18);
    PrintDiagramHere9Pin(*s.t, 0, DiagramOffset{static_cast<std::uint8_t>(chars), 5});
    EXPECT_EQ(s.bytes(), expected) << chars;
  }
}

TEST(NinePinDiagramHere, SlotWithoutAQueuedDiagramLeavesItsRoomBlank) {
  NinePinSetup s(3, 27, 2);
  PrintDiagramHere9Pin(*s.t, 2, DiagramOffset{});
  EXPECT_EQ(StreamCommands(s.bytes()), (std::vector<std::string>{"U1", "J:216", "U0"}));
}

TEST(NinePinDiagramSheet, NineDiagramsAtSevenPerRow) {
  NinePinSetup s(3, 27, 9);
  s.t->diagramQueue.diagramNumber = 12;  // the queued diagrams are 4 .. 12
  s.t->fileName = "/home/ann/games/ECO-B12.TXT";  // the sheet shows no directories
  PrintDiagramSheet9Pin(*s.t);

  // Each number centred over its 10 cells; 0 gap cells between the diagrams.
  std::string firstNumbers;
  for (int n = 4; n <= 9; ++n) firstNumbers += "     " + std::to_string(n) + "    ";
  firstNumbers += "    10";
  std::vector<std::string> expected = {"U1", "ESCF", "T:" + firstNumbers, "CR", "LF"};
  for (const auto& c : Repeat({"G:1760", "CR", "J:1", "G:1760", "CR", "J:1", "G:1760", "CR", "J:22"}, 9)) expected.push_back(c);
  for (const auto& c : std::vector<std::string>{"CR", "LF", "T:    11        12", "CR", "LF"}) expected.push_back(c);
  for (const auto& c : Repeat({"G:490", "CR", "J:1", "G:490", "CR", "J:1", "G:490", "CR", "J:22"}, 9)) expected.push_back(c);
  for (const auto& c : std::vector<std::string>{"CR", "LF", "T:Diagrams of ECO-B12.TXT", "U0", "FF"}) expected.push_back(c);
  EXPECT_TRUE(CommandsMatch(StreamCommands(s.bytes()), expected));
  EXPECT_EQ(s.t->diagramQueue.count, 0);

  // Row 1 below its number line, row 2 below the blank line and its own number line.
  DotPicture picture;
  for (int i = 0; i < 9; ++i) {
    const std::size_t x = 3 + static_cast<std::size_t>(i % 7) * (233 + 21);
    const std::size_t y = i < 7 ? 36 : 36 + 216 + 36 + 36;
    DrawExpectedDiagram(picture, kFrame, 3, 27, Squares(Position(i)), LoadedGlyph, x, y);
  }
  EXPECT_TRUE(PicturesMatch(NinePinPicture(s.bytes()), picture));
}

TEST(NinePinDiagramSheet, CaptionsTakeTheLineUnderTheBoardsCondensedWhereTheyWouldTouch) {
  struct Case {
    int rows, columns;
    bool condensed;
    const char* line;
  };
  // 27 dots: 7 boards to a row, 254 dots apart, narrower than a caption and a blank at 24 dots a
  // character; the middles 119.5 and 373.5 dots in give columns 2 and 20 of 14 dots. 45 dots: 4
  // to a row, 470 dots apart; the middles 191.5 and 661.5 give columns 1 and 21 of 24 dots.
  for (const Case c : {Case{3, 27, true, "  White to move     Black to move"}, Case{5, 45, false, " White to move       Black to move"}}) {
    NinePinSetup s(c.rows, c.columns, 3);
    s.t->diagramQueue.captions[0] = Caption::WhiteToMove;
    s.t->diagramQueue.captions[1] = Caption::BlackToMove;
    s.t->fileName = "puzzles.pgn";
    PrintDiagramSheet9Pin(*s.t);
    std::vector<std::string> tail = {"T:" + std::string(c.line), "CR", "LF", "T:Diagrams of puzzles.pgn", "U0", "FF"};
    if (c.condensed) tail = {"SI", "T:" + std::string(c.line), "DC2", "CR", "LF", "T:Diagrams of puzzles.pgn", "U0", "FF"};
    const std::vector<std::string> commands = StreamCommands(s.bytes());
    ASSERT_GT(commands.size(), tail.size());
    EXPECT_EQ(commands[commands.size() - tail.size() - 1], "J:22") << "right after the last band";
    EXPECT_TRUE(CommandsMatch({commands.end() - static_cast<std::ptrdiff_t>(tail.size()), commands.end()}, tail)) << c.columns;
  }
}

}  // namespace
