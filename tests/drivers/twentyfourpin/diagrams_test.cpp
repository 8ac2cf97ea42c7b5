// 24-pin diagrams in the text and on diagram sheets, on the three models.
#include "drivers/twentyfourpin/diagrams.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "drivers/twentyfourpin/qfg_font.h"
#include "support/bytes_readable.h"
#include "support/dot_matrix_fonts.h"
#include "support/test_platform.h"

namespace {

// Expected frame, eight dots wide on each side. Top and bottom repeat the side's pattern turned
// through the corner: three dots, three blank, one dot, one blank, so 0xE2 at the top and its
// mirror image 0x47 at the bottom. The last corner byte equals the edge byte, so the edge runs on
// from the corner unbroken.
const TestFrame kFrame{
    .side = {0xFF, 0xFF, 0xFF, 0x00, 0x00, 0x00, 0xFF, 0x00},
    .top = {0xFF, 0xFF, 0xFF, 0xE0, 0xE0, 0xE0, 0xE3, 0xE2},
    .bottom = {0xFF, 0xFF, 0xFF, 0x07, 0x07, 0x07, 0xC7, 0x47},
    .topEdge = 0xE2,
    .bottomEdge = 0x47,
};

// The empty light square of a QFG font is blank.
std::uint8_t LoadedGlyph(int code, int j, int k) { return code == 0 ? 0 : DistinctGlyphByte(code, j, k); }

// Slots 0 to 7 all differ, so a wrong slot shows in the picture; slot 8 repeats slot 0. At i = 7
// the queen's square is the one the last king then takes, and only the bishop on file (7 + 5) % 8
// = 4 moves with the slot.
Diagram Position(int i) {
  Diagram d;
  ClearDiagram(d);
  SetSquare(d, 6, 0, true, King);
  SetSquare(d, i % 8, 7, false, Queen);
  SetSquare(d, (i + 5) % 8, 4, true, Bishop);
  SetSquare(d, 7, 7, false, King);
  return d;
}

std::vector<std::uint8_t> Squares(const Diagram& d) { return {d.squares.begin(), d.squares.end()}; }

// A program with a decoded font and a filled queue, ready to print without the printer's
// initialisation; that is why boldOff is set by hand.
struct TwentyFourPinSetup {
  TwentyFourPinSetup(std::int8_t model, int rows, int columns, int queued = 1) {
    t->parameters.printerType = model;
    const std::string file = MakeDotFontFile(rows, columns);
    EXPECT_TRUE(DecodeQfgFont({reinterpret_cast<const std::uint8_t*>(file.data()), file.size()}, model, t->chessFont));
    // Comes after the font is decoded, because the diagram's size follows from the font.
    SetDiagramSize(*t);
    t->printerStrings.boldOff = "\x1B" "F";
    for (int i = 0; i < queued; ++i) t->diagramQueue.slots[static_cast<std::size_t>(i)] = Position(i);
    t->diagramQueue.count = static_cast<std::uint8_t>(queued);
    // Number of the last queued diagram; with it equal to the count, a sheet numbers its diagrams
    // from 1.
    t->diagramQueue.diagramNumber = static_cast<std::uint16_t>(queued);
    t->fileName = "ECO-B12.TXT";
    t->lastKey() = keys::Enter;
  }
  const std::string& bytes() { return t.port().bytes; }
  TestProgram t;
};

// Keeps the ESC J feeds, in 1/180 inch, and drops their prefix: "J:24" gives "24". Line feeds are
// not included.
std::vector<std::string> Feeds(const std::vector<std::string>& commands) {
  std::vector<std::string> feeds;
  for (const std::string& c : commands)
    if (c.rfind("J:", 0) == 0) feeds.push_back(c.substr(2));
  return feeds;
}

TEST(TwentyFourPinDiagramHere, EveryModelDrawsTheSameBoardForEveryRowRemainder) {
  struct Case { int rows, columns; };
  // A board has 8R + 2 rows of bytes with its frame, and a band takes three. The 10, 18 and 26
  // rows leave 1, 3 and 2 rows in the last band, so each way of filling it is drawn.
  for (const std::int8_t model : {IbmProprinter, EpsonLq, Nec24Pin})
    for (const Case c : {Case{1, 8}, Case{2, 16}, Case{3, 24}}) {  // R mod 3 = 1, 2, 0
      TwentyFourPinSetup s(model, c.rows, c.columns, 2);
      PrintDiagramHere24Pin(*s.t, 1, DiagramOffset{3, 5});
      DotPicture expected;
      DrawExpectedDiagram(expected, kFrame, c.rows, c.columns, Squares(Position(1)), LoadedGlyph, 3 * 18 + 5, 0);
      EXPECT_TRUE(PicturesMatch(TwentyFourPinPicture(s.bytes()), expected)) << "model " << int{model} << ", R " << c.rows;
    }
}

// The offset of 3 characters and 5 dots is reached in two ways: the Proprinter gets three blanks
// and five empty columns of three bytes, the Epson one relative move of 59 dots.
TEST(TwentyFourPinDiagramHere, LineStartByModel) {
  TwentyFourPinSetup ibm(IbmProprinter, 3, 24), epson(EpsonLq, 3, 24);
  PrintDiagramHere24Pin(*ibm.t, 0, DiagramOffset{3, 5});
  PrintDiagramHere24Pin(*epson.t, 0, DiagramOffset{3, 5});
  // 0xD0 0x00 is the column count, low byte first: 208 = 8 x 24 + 2 x 8. The explicit length keeps
  // the NUL in the string.
  const std::string graphics("\x1B*\x27\xD0\x00", 5);
  const std::string ibmStart = "   " + std::string("\x1B*\x27\x05\x00", 5) + std::string(15, '\0');
  const std::string epsonStart("\x1B\\\x3B\x00", 4);  // 3 x 18 + 5 = 59
  EXPECT_TRUE(BytesMatch(ibm.bytes().substr(0, 3 + ibmStart.size() + 5), "\x1BU1" + ibmStart + graphics));
  EXPECT_TRUE(BytesMatch(epson.bytes().substr(0, 3 + epsonStart.size() + 5), "\x1BU1" + epsonStart + graphics));
  // Every one of the 9 band lines starts so.
  const std::string ibmLine = "\r\x1BJ\x18" + ibmStart + graphics, epsonLine = "\r\x1BJ\x18" + epsonStart + graphics;
  auto occurrences = [](const std::string& hay, const std::string& needle) {
    int n = 0;
    for (auto at = hay.find(needle); at != std::string::npos; at = hay.find(needle, at + 1)) ++n;
    return n;
  };
  // Eight, not nine, because the first band line follows ESC U 1 and has no CR and feed before it.
  EXPECT_EQ(occurrences(ibm.bytes(), ibmLine), 8);
  EXPECT_EQ(occurrences(epson.bytes(), epsonLine), 8);
}

TEST(TwentyFourPinDiagramHere, FinalFeedTakesWhatIsLeftOfTheBudget) {
  struct Case {
    bool numbers;
    int lines;
    std::string finalFeed;  // "" when none
  };
  const Case cases[] = {
      {true, 7, "18"},   // 7 x 30 less 8 bands of 24
      {false, 6, "18"},  // lowered by the print run; the number's line is fed too
      {false, 2, ""},    // 90 runs out: every band still feeds 24, then CR alone
  };
  for (const Case& c : cases) {
    TwentyFourPinSetup s(EpsonLq, 3, 24);
    s.t->parameters.diagramNumbers = c.numbers;
    s.t->diagramLines = static_cast<std::uint16_t>(c.lines);
    PrintDiagramHere24Pin(*s.t, 0, DiagramOffset{});
    const std::vector<std::string> commands = StreamCommands(s.bytes());
    // Nine bands need only eight feeds between them; what follows the ninth depends on the budget.
    std::vector<std::string> expected(8, "24");
    if (!c.finalFeed.empty()) expected.push_back(c.finalFeed);
    EXPECT_EQ(Feeds(commands), expected) << c.lines;
    const std::vector<std::string> tail(commands.end() - (c.finalFeed.empty() ? 3 : 4), commands.end());
    EXPECT_EQ(tail, c.finalFeed.empty() ? std::vector<std::string>({"G24:208", "CR", "U0"})
                                        : std::vector<std::string>({"G24:208", "CR", "J:" + c.finalFeed, "U0"}));
  }
}

// Slot 2 is the third, but only two are queued. The room is 7 lines of 30, fed at once, and the
// offset sends nothing.
TEST(TwentyFourPinDiagramHere, SlotWithoutAQueuedDiagramLeavesItsRoomBlank) {
  TwentyFourPinSetup s(IbmProprinter, 3, 24, 2);
  PrintDiagramHere24Pin(*s.t, 2, DiagramOffset{3, 5});
  EXPECT_EQ(StreamCommands(s.bytes()), (std::vector<std::string>{"U1", "J:210", "U0"}));
}

TEST(TwentyFourPinDiagramSheet, EightDiagramsAtSixPerRowWithGapsBetweenOnly) {
  for (const std::int8_t model : {IbmProprinter, EpsonLq}) {
    SCOPED_TRACE(int{model});
    TwentyFourPinSetup s(model, 3, 24, 8);
    PrintDiagramSheet24Pin(*s.t);
    // The gap of 15 dots is narrower than an 18-dot character, so it adds no blank to the number
    // line.
    const std::string gap = model == IbmProprinter ? "G24:15" : "R:15";  // 15 blank columns, or a move of 15/180 inch
    std::string numbers;
    for (int n = 1; n <= 5; ++n) numbers += "      " + std::to_string(n) + "     ";  // 12 cells, no gap cells
    numbers += "      6";
    std::vector<std::string> expected = {"U1", "ESCF", "T:" + numbers, "CR", "LF"};
    auto bandLines = [&](int diagrams) {
      for (int band = 0; band < 9; ++band) {
        for (int i = 0; i < diagrams; ++i) {
          expected.push_back("G24:208");
          if (i + 1 < diagrams) expected.push_back(gap);
        }
        expected.push_back("CR");
        // The last band ends with a line feed of 30 dots instead of 24, which brings the paper to
        // the next text line.
        expected.push_back(band < 8 ? "J:24" : "LF");
      }
    };
    bandLines(6);
    for (const auto& c : std::vector<std::string>{"T:      7           8", "CR", "LF"}) expected.push_back(c);
    bandLines(2);
    for (const auto& c : std::vector<std::string>{"CR", "LF", "T:Diagrams of ECO-B12.TXT", "U0", "FF"}) expected.push_back(c);
    EXPECT_TRUE(CommandsMatch(StreamCommands(s.bytes()), expected));
    EXPECT_EQ(s.t->diagramQueue.count, 0);

    DotPicture picture;
    for (int i = 0; i < 8; ++i) {
      const std::size_t x = static_cast<std::size_t>(i % 6) * (208 + 15);
      // Row 1 lies under its number line. Row 2 starts after that line, eight feeds of 24, the
      // last band's line feed and its own number line: 30 + 192 + 30 + 30 = 282.
      const std::size_t y = i < 6 ? 30 : 30 + 8 * 24 + 30 + 30;
      DrawExpectedDiagram(picture, kFrame, 3, 24, Squares(Position(i)), LoadedGlyph, x, y);
    }
    EXPECT_TRUE(PicturesMatch(TwentyFourPinPicture(s.bytes()), picture));
  }
}

TEST(TwentyFourPinDiagrams, EpsonLqAndNecPrintTheSameBytes) {
  TwentyFourPinSetup epson(EpsonLq, 2, 16, 9), nec(Nec24Pin, 2, 16, 9);
  for (TwentyFourPinSetup* s : {&epson, &nec}) {
    // Must come before the sheet, which empties the queue; slot 4 would then print as blank room.
    PrintDiagramHere24Pin(*s->t, 4, DiagramOffset{7, 11});
    PrintDiagramSheet24Pin(*s->t);
  }
  // Keeps two nearly empty streams from passing as equal.
  EXPECT_GT(epson.bytes().size(), 9u * 144 * 3);
  EXPECT_TRUE(BytesMatch(nec.bytes(), epson.bytes()));
}

TEST(TwentyFourPinDiagramSheet, CaptionsGetALineOfTheirOwnUnderTheBoards) {
  // 24 dots: 6 boards to a row, 223 dots apart, condensed at 10.5 dots a character: the middles
  // 104 and 327 dots in give columns 3 and 25. 32 dots: 4 to a row, 337 dots apart at 18 dots a
  // character: the middles 136 and 473 give columns 1 and 20.
  struct Case {
    int rows, columns;
    // A caption of 13 characters and a blank take 14 x 18 = 252 dots: too wide for boards 223 dots
    // apart, but not for 337.
    bool condensed;
    const char* line;
  };
  for (const std::int8_t model : {IbmProprinter, EpsonLq, Nec24Pin}) {
    for (const Case c : {Case{3, 24, true, "   White to move         Black to move"}, Case{4, 32, false, " Black to move      White to move"}}) {
      SCOPED_TRACE(int{model});
      TwentyFourPinSetup s(model, c.rows, c.columns, 2);
      // The two cases swap the captions, so each text is tried under both the first and the second
      // board.
      s.t->diagramQueue.captions[0] = c.condensed ? Caption::WhiteToMove : Caption::BlackToMove;
      s.t->diagramQueue.captions[1] = c.condensed ? Caption::BlackToMove : Caption::WhiteToMove;
      PrintDiagramSheet24Pin(*s.t);
      // First the end of the last band's line, then the captions, then a blank line before the
      // title.
      std::vector<std::string> tail = {"CR", "LF", "T:" + std::string(c.line), "CR", "LF", "CR", "LF", "T:Diagrams of ECO-B12.TXT", "U0", "FF"};
      if (c.condensed) tail = {"CR", "LF", "SI", "T:" + std::string(c.line), "DC2", "CR", "LF", "CR", "LF", "T:Diagrams of ECO-B12.TXT", "U0", "FF"};
      const std::vector<std::string> commands = StreamCommands(s.bytes());
      // Stops here if the stream is too short, since the index and iterator below would otherwise
      // fall before its start.
      ASSERT_GT(commands.size(), tail.size());
      EXPECT_EQ(commands[commands.size() - tail.size() - 1], "G24:" + std::to_string(s.t->chessFont.diagramWidthDots)) << "the last band";
      EXPECT_TRUE(CommandsMatch({commands.end() - static_cast<std::ptrdiff_t>(tail.size()), commands.end()}, tail)) << c.columns;
    }
  }
}

}  // namespace
