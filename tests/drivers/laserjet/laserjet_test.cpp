// The HP initialisation of both models, the LaserJet's soft-font downloads, frames and page
// diagrams, compared byte for byte with the command streams written out by hand.
#include <gtest/gtest.h>

#include <memory>

#include "drivers/dispatch.h"
#include "drivers/laserjet/diagrams.h"
#include "drivers/laserjet/init_hp.h"
#include "drivers/laserjet/soft_font.h"
#include "fonts/laser_font.h"
#include "support/bytes_readable.h"
#include "support/page_printer_fonts.h"
#include "support/test_platform.h"

namespace {

using namespace std::string_literals;

// Builds PCL command streams by hand and compares them with what the HP code sends to the test
// port. The constants and download builders give the expected bytes, with the glyph bitmaps taken
// from the fonts installed in the program. LaserSetup prepares a program for one kind of output;
// initialisation then resets the printer, downloads fonts and records the chessmen in
// chessFontDownloaded. The page tests depend on that flag: they set it themselves, or expect the
// download ahead of the first diagram. Faults are injected by the number of the send attempt,
// which equals the byte offset in the stream until the first refusal.
std::string E(const std::string& command) { return "\x1B" + command; }
// Values are appended one at a time, so zero bytes survive, where a plain C string would end at
// the first.
std::string Bytes(std::initializer_list<int> values) {
  std::string bytes;
  for (int v : values) bytes += static_cast<char>(v);
  return bytes;
}

// ESC E resets the printer, so it has to stand before the settings, which it would otherwise undo.
const std::string kInitCommon = E("E") + E("*c0F") + E("(8U") + E("(s3T") + E("(s12V") + E("(s10H") + E("(s0B") + E("&l6D");
// A Courier copy selected by its ID sets the text's pitch and height again: a scalable copy would
// keep those of the soft font selected before it.
const std::string kLaserBoldOn = E("(3X") + E("(s10h12V"), kLaserBoldOff = E("(2X") + E("(s10h12V");
// ID 2 is given to the font while it still has the normal weight from kInitCommon, ID 3 after (s3B
// has made it bold; kLaserBoldOff and kLaserBoldOn select them by these IDs. The constant must
// stay below the two it is built from, since globals in one source file are initialised in order
// of definition.
const std::string kInitLaserJet = kInitCommon + "\x11" + E("*c2D") + E("*c6F") + E("(s3B") + "\x11" + E("*c3D") + E("*c6F") + kLaserBoldOff;

// The number before each W must equal the bytes that follow, or the printer takes data for
// commands. The header has 26. A character has 16 descriptor bytes plus its bitmap, in whole bytes
// per row: 'A' is 10 dots wide and 3 rows high, so 16 + 2 * 3 = 22; 'f' is 12 by 4, so 16 + 2 * 4
// = 24. The closing command puts back the pitch and height that the first one changed.
std::string SymbolDownload(const Program& program) {
  return E("(s16.66h8.5v0s0b0T") + E("*c0D") + E("*c6F") + E(")s26W") +
         Bytes({0, 26, 0, 1, 0, 0, 0, 3, 0, 16, 0, 5, 0, 0, 1, 0x15, 0, 48, 0, 20, 0, 0, 0, 0, 0, 3}) +
         E("*c65E") + E("(s22W") + Bytes({4, 0, 14, 1, 0, 0, 0, 1, 0, 2, 0, 10, 0, 3, 0, 48}) + BitmapOf(program, 0, 'A') +
         E("*c102E") + E("(s24W") + Bytes({4, 0, 14, 1, 0, 0, 0, 0, 0, 3, 0, 12, 0, 4, 0, 48}) + BitmapOf(program, 0, 'f') +
         E("(s10h12V");
}

// Built like the symbols, but under font ID 1 and from slot 1. Here 'a' is 9 dots wide and needs 2
// bytes a row, 16 + 2 * 8 = 32, while 'b' with 8 dots fits in one, 16 + 8 = 24.
std::string ChessmenDownload(const Program& program) {
  return E("(s16.66h8.5v0s0b0T") + E("*c1D") + E("*c6F") + E(")s26W") +
         Bytes({0, 26, 0, 1, 0, 0, 0, 7, 0, 16, 0, 9, 0, 0, 1, 0x15, 0, 64, 0, 36, 0, 0, 0, 1, 0, 3}) +
         E("*c97E") + E("(s32W") + Bytes({4, 0, 14, 1, 0, 0, 0, 0, 0, 7, 0, 9, 0, 8, 0, 64}) + BitmapOf(program, 1, 'a') +
         E("*c98E") + E("(s24W") + Bytes({4, 0, 14, 1, 0, 0, 0, 0, 0, 7, 0, 8, 0, 8, 0, 64}) + BitmapOf(program, 1, 'b') +
         E("(s10h12V");
}

// The flags are copied into the program's print settings by LaserSetup; the name is there for the
// failure messages.
struct OutputKind {
  const char* name;
  bool printText, printDiagrams, pureText;
};
constexpr OutputKind kTextAndDiagrams{"text + diagrams", true, true, false};
constexpr OutputKind kDiagrams{"diagrams", false, true, false};
constexpr OutputKind kText{"text", true, false, false};
constexpr OutputKind kPureText{"pure text", true, false, true};

struct LaserSetup {
  explicit LaserSetup(OutputKind kind) {
    t->parameters.printerType = LaserJet;
    t->print.printText = kind.printText;
    t->print.printDiagrams = kind.printDiagrams;
    t->print.pureText = kind.pureText;
    InstallSmallSymbols(*t);
    InstallSmallChessmen(*t);
    // No position is set at the start, so a slot whose x is no longer -1 shows that the
    // initialisation has laid out a sheet.
    t->print.diagramPositions.fill({-1, -1});
    t->printerStrings.boldOff = kLaserBoldOff;  // as the initialisation leaves it
    t->lastKey() = keys::Enter;
  }
  const std::string& bytes() { return t.port().bytes; }
  TestProgram t;
};

// Chessmen go with diagrams and symbols with text. Sheet positions are laid out when diagrams are
// printed without text.
TEST(InitHpPrinter, LaserJetDownloadsTheFontsTheOutputNeeds) {
  struct Case {
    OutputKind kind;
    bool chessmen, symbols, positions;
  };
  for (const Case c : {Case{kTextAndDiagrams, true, true, false}, Case{kDiagrams, true, false, true},
                       Case{kText, false, true, false}, Case{kPureText, false, true, false}}) {
    SCOPED_TRACE(c.kind.name);
    LaserSetup s(c.kind);
    InitHpPrinter(*s.t, HpModel::LaserJet);
    // The order counts: when both fonts are needed, the chessmen come first.
    const std::string expected = kInitLaserJet + (c.chessmen ? ChessmenDownload(*s.t) : "") + (c.symbols ? SymbolDownload(*s.t) : "");
    EXPECT_TRUE(BytesMatch(s.bytes(), expected));
    EXPECT_EQ(s.t->chessFontDownloaded, c.chessmen);
    EXPECT_EQ(s.t->print.diagramPositions[0].x != -1, c.positions);
    const PrinterStrings& strings = s.t->printerStrings;
    EXPECT_EQ(strings.boldOn, kLaserBoldOn);
    EXPECT_EQ(strings.boldOff, kLaserBoldOff);
    EXPECT_LE(strings.boldOn.size(), 16u);  // the printer strings hold 16 characters
    if (c.symbols) {
      EXPECT_EQ(strings.symbolPrefix, E("(0X"));
      // The symbol codes lie 112 above the characters of the soft font: 177 - 112 = 65 is 'A' and
      // 214 - 112 = 102 is 'f', the two codes SymbolDownload defines.
      EXPECT_EQ(strings.SymbolCommand(177), "A");
      EXPECT_EQ(strings.SymbolCommand(214), "f");
    }
  }
}

TEST(InitHpPrinter, LaserJetWithoutFontMemoryPrintsSymbolsAsTheirCodes) {
  LaserSetup s(kText);
  // Without font memory the download is left out, the prefix stays empty and a symbol goes out as
  // its own code: 190 is 0xBE.
  s.t->fontMemoryReady = false;
  InitHpPrinter(*s.t, HpModel::LaserJet);
  EXPECT_TRUE(BytesMatch(s.bytes(), kInitLaserJet));
  EXPECT_EQ(s.t->printerStrings.symbolPrefix, "");
  EXPECT_EQ(s.t->printerStrings.SymbolCommand(190), "\xBE");
}

TEST(InitHpPrinter, AnEmptySymbolFontSendsItsHeaderAndNoCharacters) {
  LaserSetup s(kText);
  // This replaces the small symbol font that LaserSetup put into the same slot.
  InstallPkFont(*s.t, kSymbolFontSlot, PkWriter().Preamble().Post().bytes());  // cellHeight 1
  InitHpPrinter(*s.t, HpModel::LaserJet);
  const std::string download = E("(s16.66h8.5v0s0b0T") + E("*c0D") + E("*c6F") + E(")s26W") +
                               Bytes({0, 26, 0, 1, 0, 0, 0, 0, 0, 0, 0, 2, 0, 0, 1, 0x15, 0, 0, 0, 8, 0, 0, 0, 0, 0, 3}) +
                               E("(s10h12V");
  EXPECT_TRUE(BytesMatch(s.bytes(), kInitLaserJet + download));
}

// Unlike on the LaserJet, bold is switched with a complete font description and not with a font
// ID. The two strings differ in the weight alone, 3B against 0B, and the initialisation ends with
// the normal one.
TEST(InitHpPrinter, DeskJetSelectsWeightsDirectlyAndDownloadsNothing) {
  for (const OutputKind kind : {kTextAndDiagrams, kDiagrams, kText}) {
    SCOPED_TRACE(kind.name);
    LaserSetup s(kind);
    s.t->parameters.printerType = DeskJet;
    InitHpPrinter(*s.t, HpModel::DeskJet);
    EXPECT_TRUE(BytesMatch(s.bytes(), kInitCommon + E("*b0M") + E("*t300R") + E("(s3t12v10h0B")));
    EXPECT_EQ(s.t->printerStrings.boldOn, E("(s3t12v10h3B"));
    EXPECT_EQ(s.t->printerStrings.boldOff, E("(s3t12v10h0B"));
    if (kind.printText) {
      EXPECT_EQ(s.t->printerStrings.symbolPrefix, "");
      EXPECT_EQ(s.t->printerStrings.SymbolCommand(177), "\xB1");
    }
    // The DeskJet prints what is left at the end of a run on a sheet, also with text.
    EXPECT_EQ(s.t->print.diagramPositions[0].x != -1, kind.printDiagrams);
  }
}

// The reset also wipes the fonts in the printer, so a flag left at true would make the next page
// select chessmen that are gone. Text output is used because it doesn't download them again, which
// would set the flag.
TEST(InitHpPrinter, TheResetForgetsAChessmenFontOfAnEarlierRun) {
  LaserSetup s(kText);
  s.t->chessFontDownloaded = true;
  InitHpPrinter(*s.t, HpModel::LaserJet);
  EXPECT_FALSE(s.t->chessFontDownloaded);
}

// The frame is four rules of equal length, each starting where its neighbour leaves off, so that
// no corner is drawn twice. A rule is size - thickness long and thickness - 1 thick: 348 - 5 = 343
// and 5 - 1 = 4. &f0S saves the cursor and &f1S brings it back, so the frame ends where it began.
TEST(DrawFrameLaserJet, OuterAndInnerFrameOfA40DotFont) {
  struct Case {
    int size, thickness;
    std::string a, b;
  };
  for (const Case& c : {Case{348, 5, "4", "343"}, Case{328, 2, "1", "326"}}) {
    TestProgram t;
    DrawFrameLaserJet(*t, c.size, c.thickness);
    const std::string& a = c.a;
    const std::string& b = c.b;
    EXPECT_TRUE(BytesMatch(t.port().bytes, E("&f0S") + E("*c" + b + "a" + a + "B") + E("*c0P") + E("*p+" + b + "X") +
                                               E("*c" + a + "a" + b + "B") + E("*c0P") + E("&f1S") + E("&f0S") +
                                               E("*p+" + a + "Y") + E("*c" + a + "a" + b + "B") + E("*c0P") +
                                               E("*p+" + a + "x+" + b + "Y") + E("*p-" + a + "Y") +
                                               E("*c" + b + "a" + a + "B") + E("*c0P") + E("&f1S")));
  }
}

TEST(PrintPageDiagramsLaserJet, OneDiagramWithItsCentredNumber) {
  LaserSetup s(kTextAndDiagrams);
  // With the flag set, the stream begins with the diagram itself and not with a font download.
  s.t->chessFontDownloaded = true;
  QueueDiagrams(*s.t, 1, 7);
  s.t->print.diagramPositions[0] = {300, 500};
  PrintPageDiagramsLaserJet(*s.t);

  // h 8, maxWidth 16: the number at 300 + 64 + 14 - 15, frames of 92 and 72 dots.
  std::string expected = E("*p470y363X") + kLaserBoldOff + "7" + E("(1X") + E("*p500y300X");
  // The same rules as in the frame test: the 92-dot frame gives 92 - 5 = 87 and 5 - 1 = 4, the
  // 72-dot frame 72 - 2 = 70 and 2 - 1 = 1.
  auto frame = [](const std::string& a, const std::string& b) {
    return E("&f0S") + E("*c" + b + "a" + a + "B") + E("*c0P") + E("*p+" + b + "X") + E("*c" + a + "a" + b + "B") + E("*c0P") +
           E("&f1S") + E("&f0S") + E("*p+" + a + "Y") + E("*c" + a + "a" + b + "B") + E("*c0P") + E("*p+" + a + "x+" + b + "Y") +
           E("*p-" + a + "Y") + E("*c" + b + "a" + a + "B") + E("*c0P") + E("&f1S");
  };
  // The inner frame starts (92 - 72) / 2 = 10 dots in from the outer one on both axes.
  expected += frame("4", "87") + E("*p+10x+10Y") + frame("1", "70") + E("*p+2x+10Y");
  // The cursor is saved before a row and restored after it, so the step of 8 dots leads straight
  // down to the start of the next row.
  for (const char* row : {" axa a a", "e a a a ", " a a a a", "a a a a ", " a a a a", "a a a a ", " a a a a", "a a w a "})
    expected += E("&f0S") + row + E("&f1S") + E("*p+8Y");
  expected += "\r\f";
  EXPECT_TRUE(BytesMatch(s.bytes(), expected));
  EXPECT_EQ(s.t->diagramQueue.count, 0);
}

// Returns the first cursor placement at or after from, up to and including its X, for example the
// part "*p470y363X" with its escape, or an empty string if there is none.
std::string NumberPlacement(const std::string& bytes, std::size_t from = 0) {
  const std::size_t start = bytes.find(E("*p"), from);
  return start == std::string::npos ? "" : bytes.substr(start, bytes.find('X', start) - start + 1);
}

// With text, a number needs both the setting and centring. The last case has the setting off and
// the alignment right, and still gets its number because it is on a sheet.
TEST(PrintPageDiagramsLaserJet, NumbersOnlyWhenCentredOrOnASheet) {
  struct Case {
    OutputKind kind;
    bool numbers;
    std::uint8_t align;
    bool printed;
  };
  for (const Case c : {Case{kTextAndDiagrams, true, AlignCenter, true}, Case{kTextAndDiagrams, true, AlignLeft, false},
                       Case{kTextAndDiagrams, false, AlignCenter, false}, Case{kDiagrams, false, AlignRight, true}}) {
    LaserSetup s(c.kind);
    s.t->chessFontDownloaded = true;
    s.t->parameters.diagramNumbers = c.numbers;
    s.t->parameters.diagramNumberAlign = c.align;
    QueueDiagrams(*s.t, 1, 3);
    s.t->print.diagramPositions[0] = {100, 200};
    PrintPageDiagramsLaserJet(*s.t);
    // The number stands 30 dots above the diagram, 200 - 30 = 170, and at x 100 + 64 + 14 - 15 =
    // 163. Without a number the stream begins by selecting the chessmen, so the start is enough to
    // tell the cases apart.
    const std::string start = c.printed ? E("*p170y163X") + kLaserBoldOff + "3" + E("(1X") : E("(1X");
    EXPECT_EQ(ReadableBytes(s.bytes().substr(0, start.size())), ReadableBytes(start)) << c.kind.name << " " << c.numbers << int{c.align};
  }
}

// A character is 30 dots wide at 10 to the inch and 300 dots per inch, so a second digit moves the
// start by half of that: 163 - 15 = 148.
TEST(PrintPageDiagramsLaserJet, TwoDigitNumbersStart15DotsFurtherLeft) {
  LaserSetup s(kDiagrams);
  s.t->chessFontDownloaded = true;
  QueueDiagrams(*s.t, 2, 10);  // numbers 9 and 10, both at x 100
  s.t->print.diagramPositions[0] = {100, 200};
  s.t->print.diagramPositions[1] = {100, 900};
  PrintPageDiagramsLaserJet(*s.t);
  EXPECT_EQ(ReadableBytes(NumberPlacement(s.bytes())), ReadableBytes(E("*p170y163X")));
  EXPECT_NE(s.bytes().find(E("*p870y148X") + kLaserBoldOff + "10"), std::string::npos);
}

TEST(PrintPageDiagramsLaserJet, ACaptionStandsCentredUnderTheFrameNarrowWhereBoardsStandClose) {
  struct Case {
    int perRow, columns, gap;
    std::string caption;  // placed 40 dots below the 92-dot frame, centred on x 378
  };
  // The line is at 500 + 92 + 40 = 632. The caption has 13 characters: at 18 dots each, half the
  // width is 117 and 378 - 117 = 261; at 30 dots it is 195 and 378 - 195 = 183. The narrow form
  // has to restore pitch and height, since whatever is printed next would otherwise be narrow too.
  const std::string narrow = E("*p632y261X") + kLaserBoldOff + E("(s16.66h8.5V") + "White to move" + E("(s10h12V");
  const std::string wide = E("*p632y183X") + kLaserBoldOff + "White to move";
  // Narrow needs both a neighbour and little room: one board per row stays wide with the same 12
  // columns and no gap.
  for (const Case& c : {Case{4, 14, 30, wide}, Case{4, 12, 0, narrow}, Case{1, 12, 0, wide}}) {
    LaserSetup s(kDiagrams);
    s.t->chessFontDownloaded = true;
    s.t->chessFont.diagramsPerRow = static_cast<std::uint16_t>(c.perRow);
    s.t->chessFont.diagramGapDots = static_cast<std::uint16_t>(c.gap);
    s.t->diagramColumns = static_cast<std::uint16_t>(c.columns);
    QueueDiagrams(*s.t, 1, 7);
    s.t->diagramQueue.captions[0] = Caption::WhiteToMove;
    s.t->print.diagramPositions[0] = {300, 500};
    PrintPageDiagramsLaserJet(*s.t);
    const std::string start = E("*p470y363X") + kLaserBoldOff + "7" + c.caption + E("(1X") + E("*p500y300X");
    EXPECT_EQ(ReadableBytes(s.bytes().substr(0, start.size())), ReadableBytes(start)) << c.perRow << " " << c.columns;
  }
}

TEST(PrintPageDiagramsLaserJet, DownloadsTheChessmenOnlyWhenNotYetInThePrinter) {
  LaserSetup s(kText);
  QueueDiagrams(*s.t, 1, 1);
  PrintPageDiagramsLaserJet(*s.t);
  // rfind with position 0 can match only at the start, which makes it a test for a prefix.
  EXPECT_EQ(s.bytes().rfind(ChessmenDownload(*s.t), 0), 0u);
  EXPECT_TRUE(s.t->chessFontDownloaded);

  s.t.port().bytes.clear();
  QueueDiagrams(*s.t, 1, 2);
  PrintPageDiagramsLaserJet(*s.t);
  // This pitch command opens a font download, so its absence shows that the second page used the
  // font already in the printer.
  EXPECT_EQ(s.bytes().find(E("(s16.66h")), std::string::npos);
}

TEST(PrintPageDiagramsLaserJet, AnEmptyQueueSendsNothing) {
  LaserSetup s(kDiagrams);
  PrintPageDiagramsLaserJet(*s.t);
  EXPECT_EQ(s.t.port().attempts, 0);
}

// A refused byte anywhere in the page's diagrams: any key sends it again and the page comes out
// whole; Esc stops the output at that byte, and keeps the queue unless the last chessman was due.
TEST(PrintPageDiagramsLaserJet, AFaultIsRetriedOrCancelledAtTheRefusedByte) {
  // Prints the same two diagrams from a fresh setup on each call, so that the streams can be
  // compared byte for byte. A negative failAt means no fault; otherwise that attempt is refused
  // and answer is the key waiting for the prompt.
  auto print = [](int failAt, KeyCode answer) {
    auto s = std::make_unique<LaserSetup>(kDiagrams);
    s->t->chessFontDownloaded = true;
    QueueDiagrams(*s->t, 2, 2);
    if (failAt >= 0) {
      s->t.port().FailAttempt(failAt, printer_status::OutOfPaper);
      s->t.keys.Push(answer);
    }
    PrintPageDiagramsLaserJet(*s->t);
    return s;
  };
  const std::string all = print(-1, keys::Enter)->bytes();
  // After the last chessman come &f1S, *p+8Y and the closing \r\f, which is 5 + 6 + 2 = 13 bytes
  // with the escapes. The chessman is therefore at size - 14.
  const int lastChessman = static_cast<int>(all.size() - std::string("\r\f" + E("*p+8Y") + E("&f1S")).size()) - 1;
  struct Case {
    int at;
    int queueLeft;  // after Esc
  };
  // The offsets lie on both sides of the point where the queue is emptied: well before it, one
  // byte before the last chessman, on it, and inside the &f1S that follows.
  for (const Case c : {Case{400, 2}, Case{lastChessman - 1, 2}, Case{lastChessman, 0}, Case{lastChessman + 3, 0}}) {
    EXPECT_EQ(print(c.at, keys::Enter)->bytes(), all) << c.at;
    const auto cancelled = print(c.at, keys::Esc);
    EXPECT_EQ(cancelled->bytes(), all.substr(0, static_cast<std::size_t>(c.at))) << c.at;
    EXPECT_TRUE(cancelled->t->abortFlag) << c.at;
    EXPECT_EQ(cancelled->t->diagramQueue.count, c.queueLeft) << c.at;
  }
}

TEST(PrintPageDiagramsLaserJet, ACancelInTheDownloadStopsIt) {
  LaserSetup s(kDiagrams);
  QueueDiagrams(*s.t, 1, 1);
  // 73 bytes go out before that descriptor, so attempt 80, counted from 0, refuses its eighth
  // byte.
  s.t.port().FailAttempt(80, printer_status::TimeOut);  // inside the first character descriptor
  s.t.keys.Push(keys::Esc);
  PrintPageDiagramsLaserJet(*s.t);
  EXPECT_EQ(s.bytes(), ChessmenDownload(*s.t).substr(0, 80));
  // The flag must stay false after a partial download, so that the next page sends the whole font
  // again; the diagram is still queued for it.
  EXPECT_FALSE(s.t->chessFontDownloaded);
  EXPECT_EQ(s.t->diagramQueue.count, 1);
}

// Goes through the general entry points and not the LaserJet functions, so it fails if the driver
// table lacks either operation for this type. Only the start of the first stream is compared,
// because the chessmen download follows it.
TEST(LaserJetDriverTable, InitialisesAndPrintsThePagesDiagrams) {
  LaserSetup s(kDiagrams);
  InitPrinter(*s.t);
  EXPECT_EQ(s.bytes().rfind(kInitLaserJet, 0), 0u);
  s.t.port().bytes.clear();
  QueueDiagrams(*s.t, 1, 1);
  PrintQueuedDiagrams(*s.t);
  EXPECT_EQ(s.t->diagramQueue.count, 0);
  EXPECT_EQ(s.bytes().substr(s.bytes().size() - 2), "\r\f");
}

}  // namespace
