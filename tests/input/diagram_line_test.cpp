#include <gtest/gtest.h>

#include <random>

#include "input/reader.h"
#include "input/reader_harness.h"

namespace {

using reader_test::ReaderRun;
using reader_test::TempFile;

// The pieces of a diagram in English letters, white upper case, black lower case, a1 to h8.
std::string Pieces(const Diagram& diagram) {
  static const char kLetters[] = "PNBRQK";
  std::string out;
  for (int square = 0; square < 64; ++square) {
    const int code = diagram.squares[square];
    if (code < 2) continue;
    const int piece = (code - 2) / 4;
    const bool black = ((code - 2) / 2) % 2 == 1;
    if (!out.empty()) out += ' ';
    out += static_cast<char>(black ? std::tolower(kLetters[piece]) : kLetters[piece]);
    out += static_cast<char>('a' + square / 8);
    out += static_cast<char>('1' + square % 8);
  }
  return out;
}

struct DiagramCase {
  const char* line;
  bool taken;
  const char* pieces;  // of the taken diagram
};

TEST(TryDiagram, ReadsTheEntryFormsWithTheLettersInForce) {
  const DiagramCase cases[] = {
      // Parameters letters (German by default).
      {"(wKe1,Ta1;sKe8)", true, "Ra1 Ke1 ke8"},
      {"(wKe1)", false, ""},
      {"(Ke1,Kd8)", false, ""},
      {"(wKe1,b4)", true, "Kb4 Ke1"},
      {"(wKe1 \t Tf1,h1 ;; sKg8,Bh7)", true, "Ke1 Rf1 kg8 Rh1 ph7"},  // colour and piece stay in force
      {"(wKe1,sKe8", true, "Ke1 ke8"},    // no ")" needed
      {"(wKe1,x5)", false, ""},
      {"(wKe1,Ki9)", false, ""},
      {"(wKe1,)", false, ""},
      {"wKe1,sKe8", false, ""},           // no "("
      {"(wKe1,sDd8)", true, "qd8 Ke1"},
      // Lines that end inside an entry: nothing beyond the end is read as part of it, and the
      // last character alone is never an entry.
      {"(wKe1,Te", false, ""},
      {"(wKe1,sK", false, ""},
      {"(wKe1,s", false, ""},
      {"(wKe1,Ta1,b", true, "Ra1 Ke1"},
      {"(wKe1,Ta1,b)", false, ""},
      {"(wKe1,Ta1,sb2)", true, "Ra1 rb2 Ke1"},  // the rook stays in force for black
      {"(wke1,sKe8)", false, ""},          // piece letters are case-sensitive
      // "^d" lines: German letters, English ones when "bK" appears.
      {"^d(wKe1,sKe8,Tf1)", true, "Ke1 ke8 rf1"},
      {"^d(wKe1,bKe8,Rf1,Nc3)", true, "nc3 Ke1 ke8 rf1"},
      {"^D(wKe1,bKe8,Bb2)", true, "bb2 Ke1 ke8"},
      {"^d(wKe1,sKe8,Bb2)", true, "pb2 Ke1 ke8"},
      {"^x(wKe1,sKe8)", true, "Ke1 ke8"},  // any character after "^"
      // Figurines: byte 177 anywhere switches to the symbol codes.
      {"(w\xB1g1,\xB5" "f1,s\xB1g8,\xB6h7)", true, "Rf1 Kg1 kg8 ph7"},
      // Rotation: the board seen from Black's side.
      {"^d(wKe1,sKe8) *", true, "kd1 Kd8"},
      {"(wKe1,Ta1,sKe8)*", true, "kd1 Kd8 Rh8"},
  };
  for (const DiagramCase& c : cases) {
    ReaderRun run;
    Program& program = *run.test;
    TempFile file(std::string(c.line) + "\r\nnext line\r\n");
    run.Open(file.path());
    ReadNextLine(program);
    EXPECT_EQ(TryDiagram(program, run.sink), c.taken) << c.line;
    EXPECT_EQ(program.diagramQueue.count, c.taken ? 1 : 0) << c.line;
    EXPECT_EQ(program.parameters.chessmenLetters, (std::array<char, 6>{'B', 'S', 'L', 'T', 'D', 'K'})) << c.line;
    if (c.taken) {
      EXPECT_EQ(Pieces(program.diagramQueue.slots[0]), c.pieces) << c.line;
      EXPECT_EQ(program.reader.currentLine, "next line") << c.line;
    } else {
      EXPECT_EQ(program.reader.currentLine, c.line) << c.line;
    }
  }
}

// The entry forms as the rule states them, a character at a time; the colour and piece in
// force carry over from line to line as the reader's do.
class ParserByTheRule {
 public:
  bool Parse(std::string_view line, Diagram& diagram) {
    line_ = line;
    if (CharAt(0) != '(') return false;
    at_ = 1;
    diagram_ = &diagram;
    ClearDiagram(diagram);
    if (!FirstForm()) return false;
    int entries = 1;
    SkipSeparators();
    while (CharAt(at_) != ')' && at_ + 1 < line_.size()) {
      if (!AnyForm()) return false;
      ++entries;
      SkipSeparators();
    }
    return entries > 1;
  }

 private:
  int CharAt(std::size_t i) const { return i < line_.size() ? static_cast<unsigned char>(line_[i]) : -1; }
  static bool Rank(int c) { return c >= '1' && c <= '8'; }
  bool Colour() {
    const int c = CharAt(at_);
    if ((c != 'w' && c != 's' && c != 'b') || Rank(CharAt(at_ + 1))) return false;
    white_ = c == 'w';
    ++at_;
    return true;
  }
  bool Piece() {
    static constexpr std::string_view kGerman = "BSLTDK";
    const std::size_t piece = kGerman.find(static_cast<char>(CharAt(at_)));
    if (CharAt(at_) < 0 || piece == std::string_view::npos) return false;
    piece_ = static_cast<int>(piece);
    ++at_;
    return true;
  }
  bool Square() {
    const int file = CharAt(at_);
    if (file < 'a' || file > 'h') return false;
    ++at_;
    if (!Rank(CharAt(at_))) return false;
    SetSquare(*diagram_, file - 'a', CharAt(at_) - '1', white_, piece_);
    ++at_;
    return true;
  }
  bool FirstForm() { return Colour() && Piece() && Square(); }
  bool AnyForm() { return FirstForm() || (Piece() && Square()) || Square(); }
  void SkipSeparators() {
    while (at_ + 1 < line_.size() && std::string_view(" ,;").find(line_[at_]) != std::string_view::npos) ++at_;
  }

  std::string_view line_;
  std::size_t at_ = 0;
  Diagram* diagram_ = nullptr;
  bool white_ = true;
  int piece_ = 0;
};

// Random lines of entries, most of them nearly well formed, as the rule reads them.
TEST(TryDiagram, ReadsRandomEntriesAsTheRuleDoes) {
  std::mt19937 random(11);
  const auto pick = [&random](std::string_view from) { return from[random() % from.size()]; };
  std::string file;
  for (int n = 0; n < 4000; ++n) {
    // Entries of each form and separators, a few of their characters then replaced.
    std::string line = "(";
    for (std::size_t entry = 0, entries = random() % 6; entry < entries; ++entry) {
      const unsigned form = entry == 0 && random() % 4 != 0 ? 0 : random() % 3;  // mostly a whole first entry
      if (form == 0) line += pick("wsb");
      if (form < 2) line += pick("KTDLSB");
      line += {pick("abefh"), pick("1278")};
      line += pick(",,; ");
    }
    for (std::size_t changes = random() % 3; changes-- > 0;) line[random() % line.size()] = pick("wsbKTaeh189,; )x");
    if (random() % 2) line.pop_back();
    file += line + "\r\n";
  }
  ReaderRun run;
  Program& program = *run.test;
  TempFile input(file + "end\r\n");
  run.Open(input.path());
  ReadNextLine(program);
  ParserByTheRule rule;
  int taken = 0;
  while (program.reader.currentLine != "end") {
    const std::string line = program.reader.currentLine;
    Diagram expected;
    const bool parses = rule.Parse(line, expected);
    Diagram& slot = NextDiagramSlot(program.diagramQueue, program.reader);
    ASSERT_EQ(TryDiagram(program, run.sink), parses) << line;
    if (parses) {
      ASSERT_EQ(Pieces(slot), Pieces(expected)) << line;
      ++taken;
    } else {
      ReadNextLine(program);
    }
  }
  EXPECT_GT(taken, 1000) << "lines that parse are among them";
}

TEST(TryDiagram, UsesTheUsersLettersOutsideDocDiagramLines) {
  ReaderRun run;
  Program& program = *run.test;
  program.parameters.chessmenLetters = {'P', 'N', 'B', 'R', 'Q', 'K'};
  TempFile file("(wKe1,Bb2,bKe8,Pa7)\r\n");
  run.Open(file.path());
  ReadNextLine(program);
  ASSERT_TRUE(TryDiagram(program, run.sink));
  EXPECT_EQ(Pieces(program.diagramQueue.slots[0]), "pa7 Bb2 Ke1 ke8");
}

TEST(TryDiagram, CountsShowsAndMakesRoom) {
  ReaderRun run;
  Program& program = *run.test;
  program.chessFont.glyphRows = 24;
  TempFile file("(wKe1,sKe8)\r\n^d(wKa1,sKh8)\r\n\r\n\r\nafter\r\n");
  run.Open(file.path());
  ReadNextLine(program);
  ASSERT_TRUE(TryDiagram(program, run.sink));
  EXPECT_EQ(program.reader.currentLine, "^d(wKa1,sKh8)");
  ASSERT_TRUE(TryDiagram(program, run.sink));
  // A line read with switched letters passes over the empty lines after it.
  EXPECT_EQ(program.reader.currentLine, "after");
  EXPECT_EQ(program.diagramQueue.count, 2);
  EXPECT_EQ(program.diagramQueue.diagramNumber, 2);
  EXPECT_EQ(run.sink.transcript, "text! \ndiagram\ntext! \ndiagram\n");
  EXPECT_EQ(program.screen.RowText(8).substr(19, 1), "2");
}

TEST(TryDiagram, NoRoomWithoutAFontOrInPureText) {
  for (const auto& [glyphRows, pureText] : {std::pair{0, false}, std::pair{1, false}, std::pair{24, true}}) {
    ReaderRun run;
    Program& program = *run.test;
    program.chessFont.glyphRows = glyphRows;
    program.print.pureText = pureText;
    TempFile file("(wKe1,sKe8)\r\nx\r\n");
    run.Open(file.path());
    ReadNextLine(program);
    ASSERT_TRUE(TryDiagram(program, run.sink));
    EXPECT_EQ(run.sink.transcript, "text! \n") << glyphRows << " " << pureText;
  }
}

TEST(TryDiagram, AFullQueueKeepsCountingWithoutWritingBeyondIt) {
  // On the LaserJet during a text print the page places the diagrams, so the queue is not
  // printed when full; more diagram lines than slots must stay inside the 20 slots.
  ReaderRun run;
  Program& program = *run.test;
  program.parameters.printerType = LaserJet;
  std::string text;
  for (int i = 0; i < kQueueCapacity + 5; ++i) text += "(wKa1,sKh8)\r\n";
  text += "(wKe1,sKe8)\r\nend\r\n";
  TempFile file(text);
  run.Open(file.path());
  ReadNextLine(program);
  while (TryDiagram(program, run.sink)) {
  }
  EXPECT_EQ(program.diagramQueue.count, kQueueCapacity);
  EXPECT_EQ(program.diagramQueue.diagramNumber, kQueueCapacity + 6);
  EXPECT_EQ(Pieces(program.diagramQueue.slots[kQueueCapacity - 1]), "Ka1 kh8");
  EXPECT_EQ(program.reader.currentLine, "end");
}

TEST(TryDiagram, SixtyFourEntriesFillTheBoard) {
  ReaderRun run;
  Program& program = *run.test;
  std::string line = "(wKa1";
  for (int square = 1; square < 64; ++square) line += std::string(",") + char('a' + square / 8) + char('1' + square % 8);
  line += ")";
  TempFile file(line + "\r\nx\r\n");
  run.Open(file.path());
  ReadNextLine(program);
  ASSERT_TRUE(TryDiagram(program, run.sink));
  for (int square = 0; square < 64; ++square)
    EXPECT_EQ(program.diagramQueue.slots[0].squares[square], 22 + (square / 8 + square % 8 + 1) % 2) << square;
}

}  // namespace

// The hint for a diagram line the letters set does not read: the standard set that reads it.
TEST(StandardLettersOfDiagramLine, NamesTheSetThatReadsTheLine) {
  const struct {
    const char* line;
    StandardLetters set;
  } cases[] = {
      {"(wKe2,Le7,Sd5,Ba2,c2;sKd8,Da1,Ta8,Ba7)", StandardLetters::German},
      {"(wKg1,Rf1,Nf3,Pa2;bKg8,Qd8,Bc8)", StandardLetters::English},
      {"(wKg1,h2;sKg8)", StandardLetters::English},  // king and pawns: English is asked first
      {"^d(wKc1,Rd8;bKe8)", StandardLetters::English},
      {"(wKg1,Xf1;sKg8)", StandardLetters::None},
      {"(3.Bb5 a6 4.Ba4)", StandardLetters::None},
      {"1.e4 e5", StandardLetters::None},
      {"", StandardLetters::None},
  };
  for (const auto& c : cases) EXPECT_EQ(StandardLettersOfDiagramLine(c.line), c.set) << c.line;
}
