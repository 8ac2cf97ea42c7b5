// Exports of any content end in printed text or an error report, never in a crash, a hang or
// a write outside the fixed buffers (run under the sanitizers by `make check`).
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <random>

#include "input/reader.h"
#include "input/reader_harness.h"

namespace {

using reader_test::DataPath;
using reader_test::ReaderRun;

// Binary mode keeps "\r\n" and control bytes as they are on disk. A file that cannot be opened
// gives an empty string, so callers check for that.
std::string FileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The same seed gives the same bytes on each run, so a failing case can be repeated. An empty
// alphabet means the full range 0 to 255; a character listed twice in the alphabet, as "\r\n\r\n"
// is below, comes up twice as often.
std::string RandomBytes(unsigned seed, std::size_t size, std::string_view alphabet = {}) {
  std::mt19937 random(seed);
  std::string out(size, '\0');
  for (char& c : out)
    c = alphabet.empty() ? static_cast<char>(random() & 0xFF) : alphabet[random() % alphabet.size()];
  return out;
}

std::string Repeat(std::string_view part, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += part;
  return out;
}

// Every text the sink receives is bounded, the queue stays inside its slots.
class CheckingSink : public TextSink {
 public:
  void AddHeading(std::string_view text) override { Check(text); }
  void AddText(std::string_view text, bool) override { Check(text); }
  void EndParagraph() override {}
  void AddDiagramPlaceholder() override {}
  // Only the maximum is kept, so the limit is checked once after the read instead of on each of
  // many thousand calls.
  void Check(std::string_view text) { longest = std::max(longest, text.size()); }
  std::size_t longest = 0;
};

// Puts the same bytes through the TXT and the DOC reader, whichever form they resemble, with a
// fresh ReaderRun and sink each time so that no queue count or abort flag carries over.
void ReadBoth(const std::string& name, const std::string& bytes) {
  reader_test::TempFile file(bytes);
  for (bool txt : {true, false}) {
    ReaderRun run;
    Program& program = *run.test;
    // The page places the diagrams here, so a full queue is left to page output.
    program.parameters.printerType = LaserJet;
    // A chess font with rows makes the reader ask for diagram room too; with 0 rows that path
    // would stay untested.
    program.chessFont.glyphRows = 24;
    CheckingSink sink;
    run.Open(file.path());
    if (txt)
      ReadTxtFile(program, sink);
    else
      ReadDocFile(program, sink);
    EXPECT_LE(sink.longest, InputFile::kMaxLineLength) << name;
    EXPECT_LE(program.diagramQueue.count, kQueueCapacity) << name;
    // A reader that returns early without an error would pass the two limits above, so it must
    // have used up the input or set abortFlag.
    EXPECT_TRUE(InputExhausted(program.reader) || program.abortFlag) << name << (txt ? " TXT" : " DOC") << ": stopped early";
  }
}

TEST(BadInput, NeverCrashesOrHangs) {
  // A complete TXT header, title, source and first move, so that the bytes appended to it reach
  // the code that reads the game instead of failing at the header.
  const std::string header = "ChessBase\r\n\r\n\r\n\r\nA-B\r\n\r\nS\r\n\r\n\r\n1.e4\r\n";
  std::string diagram64 = "(wKa1";
  // Later entries name just a square, since colour and piece stay in force. Square 8 gives 8 / 8 =
  // 1 and 8 % 8 = 0, hence "b1"; square 63 gives "h8". The finished line has 5 + 63 * 3 + 1 = 195
  // characters.
  for (int square = 1; square < 64; ++square) diagram64 += std::string(",") + char('a' + square / 8) + char('1' + square % 8);
  diagram64 += ")";
  const struct {
    // std::string rather than const char*, because the NUL cases would end at their first zero
    // byte; their literal is built with an explicit length for the same reason.
    std::string name, bytes;
  } cases[] = {
      {"empty", ""},
      {"random bytes", RandomBytes(1, 20000)},
      {"random export characters", RandomBytes(2, 20000, "()[]{}\"^dD.-;wsbKTa1e8* \r\n\r\n")},
      {"random export after a header", header + RandomBytes(4, 20000, "()[]{}\"^dD.-;wsbKTa1e8* \r\n\r\n")},
      {"random lines of brackets", RandomBytes(3, 20000, "([{\"\r\n")},
      {"unbalanced opening brackets", header + Repeat("[(((\r\n({{\r\n", 500)},
      {"comments opened inside comments without end", header + "[a\r\n(b\r\n" + Repeat("{\r\n", 200000)},
      {"unbalanced closing brackets", header + Repeat("[)]}\r\n)\r\n", 500)},
      {"10,000-character lines", header + std::string(10000, '[') + "\r\n" + std::string(10000, ' ') + "\r\n" +
                                     std::string(10000, '.') + "\r\n" + std::string(10000, '(')},
      {"diagram lines with 64 entries", header + Repeat(diagram64 + "\r\n^d" + diagram64 + " *\r\n\r\n", 30)},
      {"diagram line cut at 255", header + "(wKa1" + Repeat(",b2", 200) + ")\r\n"},
      {"NUL bytes", header + std::string(300, '\0') + std::string("\r\n[\0]\r\n(w\0Ke1,sKe8)\r\n", 21)},
      {"no line end", "ChessBase User: " + std::string(5000, 'x')},
      {"lone line feeds", Repeat("ChessBase\n\n\n\nA-B\n\nS\n\n\n1.e4\n[x]\n\n1-0\n\n", 50)},
  };
  for (const auto& c : cases) ReadBoth(c.name, c.bytes);
}

TEST(BadInput, TruncatedExports) {
  for (const char* fixture : {"games.txt", "games.doc"}) {
    const std::string bytes = FileBytes(DataPath(fixture));
    // Without this a missing fixture would run the loop below zero times and pass.
    ASSERT_FALSE(bytes.empty()) << fixture;
    // Cuts at 0, 7, 14 and so on, so the ends fall at varying places within lines, starting with
    // the empty file.
    for (std::size_t size = 0; size < bytes.size(); size += 7)
      ReadBoth(std::string(fixture) + " cut at " + std::to_string(size), bytes.substr(0, size));
  }
}

// A byte below 32 in a title, a source, a comment or a move (a printer command, or one of the
// formatter's own marks) reads as a blank would, in every form.
TEST(BadInput, ControlBytesReadAsBlanks) {
  using reader_test::Crlf;
  const struct {
    const char* form;
    // A pointer to member lets one loop drive the three readers.
    std::string (ReaderRun::*read)(std::string_view);
    std::string text;  // '@' where the byte stands
  } forms[] = {
      {"TXT", &ReaderRun::Txt,
       Crlf({"ChessBase", "", "", "", "Weiss@ - Schwarz@", "", "Hamburg@1990", "", "(wKg1,Tf1;sKg8)", "",
             "1.e4 e5@ 2.Nf3@Nc6", "[The Spanish@opening.]", "3.Bb5@ a6", "", "1-0@", "", ""})},
      {"DOC", &ReaderRun::Doc,
       Crlf({"^gWeiss@ - Schwarz", "^sHamburg@1990", "", "^d(wKg1,sKg8,Tf1)", "1.e4@e5 [good@one] 2.Nf3@ 1-0", ""})},
      {"PGN", &ReaderRun::Pgn,
       "[White \"Weiss@\"]\n[Black \"@Schwarz\"]\n[Event \"Hamburg@\"]\n\n1. e4@ e5 {The Spanish@opening.} 2. Nf3@Nc6 1-0\n"},
  };
  for (const char byte : {'\x1B', '\x02', '\x04', '\x05', '\x06', '\x0E', '\x0C', '\x07', '\t'}) {
    for (const auto& f : forms) {
      std::string withByte = f.text, withBlank = f.text;
      std::replace(withByte.begin(), withByte.end(), '@', byte);
      std::replace(withBlank.begin(), withBlank.end(), '@', ' ');
      ReaderRun expected, run;
      // The expected value is the reader's own output for blanks, so this proves that both inputs
      // read alike, not that the output is right. For byte 2, "1.e4\x02e5" must read as "1.e4 e5"
      // does. int{byte} prints the number instead of the raw control character.
      EXPECT_EQ((run.*f.read)(withByte), (expected.*f.read)(withBlank)) << f.form << " with byte " << int{byte};
    }
  }
}

}  // namespace
