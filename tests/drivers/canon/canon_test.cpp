// The Canon LBP-8III/4: initialisation, font downloads (name, 18-parameter header, glyph records
// from the highest code down) and page diagrams, compared with streams written out by hand.
#include "drivers/canon/canon.h"

#include <gtest/gtest.h>

#include <memory>

#include "drivers/dispatch.h"
#include "fonts/laser_font.h"
#include "support/bytes_readable.h"
#include "support/page_printer_fonts.h"
#include "support/test_platform.h"

namespace {

std::string E(const std::string& command) { return "\x1B" + command; }
// Built byte by byte because the glyph records contain zeros, at which a plain C string literal
// would end.
std::string Bytes(std::initializer_list<int> values) {
  std::string bytes;
  for (int v : values) bytes += static_cast<char>(v);
  return bytes;
}

// The last two commands, "[120 C" and "[0 K", come back after a narrow caption, which changes both
// settings and has to restore them.
const std::string kInit = E("<") + E(";") + E("[?6h") + E(")' 1") + E("[3;10y") + E("[120 C") + E("[0 K");

// The first parameter is the number of bytes after the header: two records of 9 bytes each, plus 4
// rows of 2 bytes for the 12-dot "f" and 3 rows of 2 bytes for the 10-dot "A", 18 + 8 + 6 = 32. In
// a record the first number is the code, the third the width in dots and the seventh the rows.
std::string SymbolDownload(const Program& program) {
  return E("P") + "0xVemtrax0.ISO_USA" + E("\\") + E("[32;2;0;0;66;8;2500;1200;0;0;3;16;9;2;0;0;0;0.p") +
         Bytes({102, 0, 12, 0, 0, 0, 4, 0, 2}) + BitmapOf(program, 0, 'f') +  // the highest code first
         Bytes({65, 0, 10, 0, 1, 0, 3, 0, 2}) + BitmapOf(program, 0, 'A');
}

// Here 42 is 18 record bytes, 8 rows of 1 byte for the 8-dot "b" and 8 rows of 2 bytes for the
// 9-dot "a". The widest glyph has 9 dots, but the cell is 16, so the pitch is that of 16 dots,
// 1875, where the symbols keep the pitch of their unrounded 12 dots.
std::string ChessmenDownload(const Program& program) {
  return E("P") + "1xVemtrax1.ISO_USA" + E("\\") + E("[42;2;0;0;66;8;1875;1200;0;0;3;16;13;2;0;0;0;0.p") +
         Bytes({98, 0, 8, 0, 0, 0, 8, 0, 2}) + BitmapOf(program, 1, 'b') +
         Bytes({97, 0, 9, 0, 0, 0, 8, 0, 2}) + BitmapOf(program, 1, 'a');
}

struct CanonSetup {
  CanonSetup(bool printText, bool printDiagrams) {
    t->parameters.printerType = Canon;
    t->print.printText = printText;
    t->print.printDiagrams = printDiagrams;
    t->print.pureText = false;
    InstallSmallSymbols(*t);
    InstallSmallChessmen(*t);
    // A value no computed sheet has, so a test can tell whether InitCanon worked out the diagram
    // positions or left them alone.
    t->print.diagramPositions.fill({-1, -1});
    t->printerStrings.boldOff = E("[0m");
    t->lastKey() = keys::Enter;
  }
  const std::string& bytes() { return t.port().bytes; }
  TestProgram t;
};

// The header's parameters, split at ";", from the ESC "[" after the font name.
std::vector<std::string> HeaderParameters(const std::string& bytes) {
  // The font name before the header contains no ESC "[", so the first match is the header; adding
  // 2 steps over those two bytes.
  const std::size_t start = bytes.find(E("[")) + 2;
  const std::string header = bytes.substr(start, bytes.find(".p", start) - start);
  std::vector<std::string> parameters;
  std::size_t from = 0;
  for (std::size_t at; (at = header.find(';', from)) != std::string::npos; from = at + 1) parameters.push_back(header.substr(from, at - from));
  // The loop stores a parameter only when it meets a ";", so the one before ".p" is added here: 17
  // separators give 18 parameters.
  parameters.push_back(header.substr(from));
  return parameters;
}

TEST(InitCanon, TextAndDiagramsDownloadsTheSymbolsAtOnceAndTheChessmenWithTheFirstDiagrams) {
  CanonSetup s(true, true);
  s.t->chessFontDownloaded = true;  // left from an earlier run: the reset forgets it
  InitCanon(*s.t);
  EXPECT_TRUE(BytesMatch(s.bytes(), kInit + SymbolDownload(*s.t)));
  EXPECT_EQ(s.t->print.diagramPositions[0].x, -1);
  const PrinterStrings& strings = s.t->printerStrings;
  EXPECT_EQ(strings.boldOn, E("[1;23m"));
  EXPECT_EQ(strings.boldOff, E("[0m"));
  EXPECT_EQ(strings.symbolPrefix, E("[0%y") + E("[0%v"));
  // Symbol codes are sent 112 lower: 177 becomes 65, "A", and 214 becomes 102, "f", the two codes
  // in the symbol download.
  EXPECT_EQ(strings.SymbolCommand(177), "A" + E("[0%z"));
  EXPECT_EQ(strings.SymbolCommand(214), "f" + E("[0%z"));

  // The port keeps collecting, so it is emptied before each step to make the next comparison start
  // at that step's first byte.
  s.t.port().bytes.clear();
  QueueDiagrams(*s.t, 1, 1);
  PrintPageDiagramsCanon(*s.t);
  // Searching backwards from position 0 can match only at the start, so this checks a prefix: the
  // font has to arrive before the first command that draws with it.
  EXPECT_EQ(s.bytes().rfind(ChessmenDownload(*s.t) + E("[0%y") + E("[7 I") + E("[11h"), 0), 0u);
  s.t.port().bytes.clear();
  QueueDiagrams(*s.t, 1, 2);
  PrintPageDiagramsCanon(*s.t);
  EXPECT_EQ(s.bytes().rfind(E("[0%y") + E("[7 I"), 0), 0u) << "downloaded once a run";
}

TEST(InitCanon, DiagramsOnlyComputesTheSheetAndDownloadsNoSymbols) {
  CanonSetup s(false, true);
  s.t->diagramQueue.queueLimit = 4;
  InitCanon(*s.t);
  EXPECT_TRUE(BytesMatch(s.bytes(), kInit));
  EXPECT_EQ(s.t->print.diagramPositions[0].y, 100);
  EXPECT_EQ(s.t->print.diagramPositions[0].x, s.t->chessFont.diagramLeftOffset);
}

TEST(InitCanon, WithoutFontMemorySymbolsAreTheirCodes) {
  CanonSetup s(true, false);
  s.t->fontMemoryReady = false;
  InitCanon(*s.t);
  EXPECT_EQ(s.t->printerStrings.symbolPrefix, "");
  // With the font in memory, 200 would go out as 88, "X", followed by a command; here the byte 200
  // itself is sent and nothing selects a font.
  EXPECT_EQ(s.t->printerStrings.SymbolCommand(200), "\xC8");
}

// The expected pitches agree with 30000 divided by the font's width, fraction dropped: 48 gives
// 625 and 41 gives 731. The cell width is rounded up to whole bytes, 41 to 48, in both slots. The
// chessmen's width is already rounded before the division, so 41 gives 625 there.
TEST(DownloadFontCanon, PitchAndCellWidthFollowTheWidestGlyph) {
  struct Case {
    int slot, widest;
    const char* pitch;
    const char* cellWidth;
  };
  for (const Case c : {Case{kChessFontSlot, 48, "625", "48"}, Case{kChessFontSlot, 41, "625", "48"},
                       Case{kSymbolFontSlot, 41, "731", "48"}}) {
    CanonSetup s(true, true);
    InstallPkFont(*s.t, c.slot, PkWriter().Preamble().Glyph(PatternGlyph('a', c.widest, 3, 0, 2)).Post().bytes());
    if (c.slot == kChessFontSlot) ApplyLaserFontGeometry(s.t->glyphs.chessFont, s.t->chessFont);  // the chessmen font is rounded up at its load
    DownloadFontCanon(*s.t, c.slot);
    const std::vector<std::string> p = HeaderParameters(s.bytes());
    ASSERT_EQ(p.size(), 18u);
    EXPECT_EQ(p[6], c.pitch) << c.slot << " " << c.widest;
    EXPECT_EQ(p[11], c.cellWidth) << c.slot << " " << c.widest;
  }
}

TEST(DownloadFontCanon, AFontWithoutGlyphsSendsAHeaderThePrinterAccepts) {
  CanonSetup s(true, false);
  InstallPkFont(*s.t, kSymbolFontSlot, PkWriter().Preamble().Post().bytes());  // maxWidth 0, cellHeight 1
  DownloadFontCanon(*s.t, kSymbolFontSlot);
  // With a width of 0 there is nothing to divide by, so the pitch is announced as 0, and no record
  // follows the header.
  EXPECT_TRUE(BytesMatch(s.bytes(), E("P") + "0xVemtrax0.ISO_USA" + E("\\") + E("[0;0;0;0;66;8;0;1200;0;0;3;0;6;2;0;0;0;0.p")));
}

TEST(DownloadFontCanon, TheHeaderAnnouncesExactlyTheBytesThatFollow) {
  // A code that occurs twice is sent once: the announced length and count are those sent.
  CanonSetup s(true, false);
  // The first "A" has 3 rows of 2 bytes; counting it too would announce 15 bytes more, 40 instead
  // of 25.
  InstallPkFont(*s.t, kSymbolFontSlot,
                PkWriter().Preamble().Glyph(PatternGlyph('A', 10, 3)).Glyph(PatternGlyph('B', 7, 5)).Glyph(PatternGlyph('A', 8, 2)).Post().bytes());
  DownloadFontCanon(*s.t, kSymbolFontSlot);
  const std::vector<std::string> p = HeaderParameters(s.bytes());
  const std::size_t after = s.bytes().find(".p") + 2;
  EXPECT_EQ(p[0], std::to_string(s.bytes().size() - after));
  EXPECT_EQ(p[0], "25");  // "B": 5 bitmap bytes + 9, the second "A": 2 + 9
  EXPECT_EQ(p[1], "2");
}

TEST(PrintPageDiagramsCanon, OneDiagramWithItsCentredNumber) {
  CanonSetup s(true, true);
  s.t->chessFontDownloaded = true;
  QueueDiagrams(*s.t, 1, 7);
  s.t->print.diagramPositions[0] = {300, 500};
  PrintPageDiagramsCanon(*s.t);
  // h 8, w 16.
  std::string expected = E("[0%y") + E("[7 I") + E("[11h") + E("[470;363f") + E("[0%z") + E("[0m") + "7" + E("[0%y") +
                         E("[1%v") + E("[500;300f") + E("[5;0;9{") + E("[91e") + E("[155a") + E("[9}") + E("[81k") +
                         E("[145j") + E("[2;0;9{") + E("[71e") + E("[135a") + E("[9}") + E("[59k") + E("[131j");
  bool first = true;
  // A space is an empty light square and "a" an empty dark one; "x" and "w" are the two pieces.
  // The move down by one square height goes between rows only, seven times for eight rows.
  for (const char* row : {" axa a a", "e a a a ", " a a a a", "a a a a ", " a a a a", "a a a a ", " a a a a", "a a w a "}) {
    if (!first) expected += E("[8e");
    expected += E("[5;6%y") + row + E("[5;6%z");
    first = false;
  }
  expected += E("[0%z") + E("[0 L") + "\f";
  EXPECT_TRUE(BytesMatch(s.bytes(), expected));
  EXPECT_EQ(s.t->diagramQueue.count, 0);
}

TEST(PrintPageDiagramsCanon, FrameMovesOfA40DotFont) {
  CanonSetup s(false, true);
  InstallChessmenFont(*s.t, 40, 40);
  s.t->chessFontDownloaded = true;
  QueueDiagrams(*s.t, 1, 1);
  PrintPageDiagramsCanon(*s.t);
  // The same sums with 40-dot squares: 8 x 40 + 27 = 347, and 20 less for the inner box. The last
  // upward move leaves the height of one square and 4 dots, 327 - 44 = 283, so it depends on the
  // font, while the last move left is 4 short of the inner width for any font.
  const std::string frames = E("[5;0;9{") + E("[347e") + E("[347a") + E("[9}") + E("[337k") + E("[337j") + E("[2;0;9{") +
                             E("[327e") + E("[327a") + E("[9}") + E("[283k") + E("[323j");
  EXPECT_NE(s.bytes().find(frames), std::string::npos) << ReadableBytes(s.bytes().substr(0, 200));
}

TEST(PrintPageDiagramsCanon, EveryNumberOnASheetAndOnlyCentredOnesWithText) {
  struct Case {
    bool printText, numbers;
    std::uint8_t align;
    bool printed;
  };
  for (const Case c : {Case{false, false, AlignLeft, true}, Case{true, true, AlignCenter, true}, Case{true, true, AlignRight, false}}) {
    CanonSetup s(c.printText, true);
    s.t->chessFontDownloaded = true;
    s.t->parameters.diagramNumbers = c.numbers;
    s.t->parameters.diagramNumberAlign = c.align;
    QueueDiagrams(*s.t, 2, 12);  // 11 and 12: two digits, 30 dots left of the middle
    s.t->print.diagramPositions[0] = {100, 200};
    s.t->print.diagramPositions[1] = {600, 200};
    PrintPageDiagramsCanon(*s.t);
    // For the board at x 100 the middle is 100 + 14 + 64 = 178, and two digits start 30 dots
    // before it, at 148.
    EXPECT_EQ(s.bytes().find(E("[170;148f") + E("[0%z") + E("[0m") + "11") != std::string::npos, c.printed);
    EXPECT_EQ(s.bytes().find(E("[170;648f") + E("[0%z") + E("[0m") + "12") != std::string::npos, c.printed);
  }
}

TEST(PrintPageDiagramsCanon, ACaptionStandsCentredUnderTheFrameNarrowWhereBoardsStandClose) {
  struct Case {
    int columns;
    std::string caption;  // placed 40 dots below the 92-dot frame, centred on x 378
  };
  // Thirteen characters of 30 dots are 390 wide, so the caption starts at 378 - 195 = 183; in the
  // narrow print they take 20 dots each and start at 378 - 130 = 248. The row is 500 + 92 + 40 =
  // 632.
  const std::string wide = E("[632;183f") + E("[0%z") + E("[0m") + "Black to move" + E("[0%y");
  const std::string narrow = E("[632;248f") + E("[0%z") + E("[0m") + E("[80 C") + E("[2 K") + "Black to move" + E("[120 C") + E("[0 K") + E("[0%y");
  for (const Case& c : {Case{15, wide}, Case{13, narrow}}) {
    CanonSetup s(false, true);
    s.t->chessFontDownloaded = true;
    // The print is chosen by the distance between boards, even with a single diagram queued.
    // Without a gap, 13 columns of 30 dots are 390, exactly the caption's width, so neighbouring
    // captions would touch; 15 columns leave room.
    s.t->chessFont.diagramsPerRow = 4;
    s.t->chessFont.diagramGapDots = 0;
    s.t->diagramColumns = static_cast<std::uint16_t>(c.columns);
    QueueDiagrams(*s.t, 1, 7);
    s.t->diagramQueue.captions[0] = Caption::BlackToMove;
    s.t->print.diagramPositions[0] = {300, 500};
    PrintPageDiagramsCanon(*s.t);
    const std::string start = E("[0%y") + E("[7 I") + E("[11h") + E("[470;363f") + E("[0%z") + E("[0m") + "7" + E("[0%y") +
                              c.caption + E("[1%v") + E("[500;300f");
    EXPECT_EQ(ReadableBytes(s.bytes().substr(0, start.size())), ReadableBytes(start)) << c.columns;
  }
}

TEST(PrintPageDiagramsCanon, AnEmptyQueueSendsNothing) {
  CanonSetup s(false, true);
  PrintPageDiagramsCanon(*s.t);
  // Attempts count refused bytes as well, so neither a font download nor a form feed was even
  // tried.
  EXPECT_EQ(s.t.port().attempts, 0);
}

// A refused byte anywhere in the diagrams: any other key than Esc sends it again and the stream
// is whole; Esc stops the output at that byte, and keeps the queue unless the last chessman was due.
TEST(PrintPageDiagramsCanon, AFaultIsRetriedOrCancelledAtTheRefusedByte) {
  // Each call prints on a fresh program, because a fault changes the queue and the abort flag. The
  // answer is pushed before printing starts, ready for when the fault asks for a key.
  auto print = [](int failAt, KeyCode answer) {
    auto s = std::make_unique<CanonSetup>(false, true);
    s->t->chessFontDownloaded = true;
    QueueDiagrams(*s->t, 2, 2);
    if (failAt >= 0) {
      s->t.port().FailAttempt(failAt, printer_status::OutOfPaper);
      s->t.keys.Push(answer);
    }
    PrintPageDiagramsCanon(*s->t);
    return s;
  };
  // Copied into a string of its own: bytes() refers into the setup, which is gone at the end of
  // this statement.
  const std::string all = print(-1, keys::Enter)->bytes();
  // The closing commands after the last square are subtracted from the length, and one more turns
  // the count into the index of that square's byte.
  const int lastChessman = static_cast<int>(all.size() - (E("[5;6%z") + E("[0%z") + E("[0 L") + "\f").size()) - 1;
  struct Case {
    int at;
    int queueLeft;  // after Esc
  };
  // The two cases around the last chessman pin the point where the queue is given up: one byte
  // earlier both diagrams are kept, from that byte on none.
  for (const Case c : {Case{0, 2}, Case{150, 2}, Case{lastChessman - 1, 2}, Case{lastChessman, 0}, Case{lastChessman + 3, 0}}) {
    EXPECT_EQ(print(c.at, keys::Enter)->bytes(), all) << c.at;
    const auto cancelled = print(c.at, keys::Esc);
    EXPECT_EQ(cancelled->bytes(), all.substr(0, static_cast<std::size_t>(c.at))) << c.at;
    EXPECT_TRUE(cancelled->t->abortFlag) << c.at;
    EXPECT_EQ(cancelled->t->diagramQueue.count, c.queueLeft) << c.at;
  }
}

TEST(CanonDriverTable, InitialisesAndPrintsThePagesDiagrams) {
  CanonSetup s(false, true);
  // Reached through the driver table by the printer type set in CanonSetup, not by calling the
  // Canon functions directly.
  InitPrinter(*s.t);
  EXPECT_TRUE(BytesMatch(s.bytes(), kInit));
  QueueDiagrams(*s.t, 1, 1);
  PrintQueuedDiagrams(*s.t);
  EXPECT_EQ(s.t->diagramQueue.count, 0);
  EXPECT_EQ(s.bytes().substr(s.bytes().size() - 1), "\f");
}

}  // namespace
