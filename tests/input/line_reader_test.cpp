#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "input/reader.h"
#include "input/reader_harness.h"

namespace {

using reader_test::ReaderRun;
using reader_test::TempFile;

TEST(TrimBlanks, RemovesOnlyBlanksAtBothEnds) {
  const struct {
    std::string in, out;
  } cases[] = {{"  a b  ", "a b"}, {"   ", ""}, {"", ""}, {"\ta\t", "\ta\t"}, {" x", "x"}, {"x ", "x"}};
  for (const auto& c : cases) {
    std::string text = c.in;
    TrimBlanks(text);
    EXPECT_EQ(text, c.out) << '"' << c.in << '"';
  }
}

// The rule a line is normalised by, replacement after replacement, each repeated from the
// start of the line until nothing is left to replace.
void ReplaceAll(std::string& text, std::string_view from, std::string_view to) {
  // The search starts again at the front after each replacement because one can create the next
  // match: "++#" becomes "+#" and then "#". The loop ends because no replacement used here leaves
  // its own pattern behind for good.
  for (std::size_t at; (at = text.find(from)) != std::string::npos;) text.replace(at, from.size(), to);
}
std::string NormalisedByTheRule(std::string line) {
  // Trimming happens once, before the replacements, so a blank they leave at the end stays: "a)( "
  // is trimmed to "a)(" and ends as "a; ".
  TrimBlanks(line);
  ReplaceAll(line, "+#", "#");
  ReplaceAll(line, "....", "...");
  // A line that starts with ^d or ^D keeps its ")(" pairs; the test for it needs the trimmed line,
  // or leading blanks would hide the mark.
  if (!(line.size() > 1 && line[0] == '^' && (line[1] == 'd' || line[1] == 'D'))) ReplaceAll(line, ")(", "; ");
  ReplaceAll(line, "  ", " ");
  return line;
}

// Lines of the replacements' bytes alone, and lines of mostly plain text (read eight bytes at a
// time where nothing is to be replaced) with the same bytes among them, a byte the page
// printers print by another code too.
TEST(ReadNextLine, NormalisesRandomLinesAsTheReplacementsInTurnDo) {
  const struct {
    std::string_view alphabet;
    std::int8_t printer;
  } cases[] = {
      {"+#.)( a^dD", NinePin},
      {"abcdefghijklmnopqrstuvwxyz12345678+#.)( ", NinePin},
      {"abcdefghijklmnopqrstuvwxyz12345678+#.)( \xAC\xF1", LaserJet},
  };
  for (const auto& c : cases) {
    std::mt19937 random(7);
    std::vector<std::string> lines;
    std::string file;
    for (int n = 0; n < 3000; ++n) {
      std::string line(random() % 300, ' ');  // some longer than the 255 a line keeps
      for (char& ch : line) ch = c.alphabet[random() % c.alphabet.size()];
      if (n % 5 == 0) line.replace(0, std::min<std::size_t>(2, line.size()), "^d");
      lines.push_back(line);
      file += line + "\r\n";
    }
    ReaderRun run;
    run.test->parameters.printerType = c.printer;
    TempFile input(file);
    run.Open(input.path());
    for (const std::string& line : lines) {
      ReadNextLine(*run.test);
      std::string expected = NormalisedByTheRule(line.substr(0, 255));
      MapBytesForPrinter(run.test->parameters, expected);
      ASSERT_EQ(run.test->reader.currentLine, expected) << '"' << line << '"' << " on printer " << int{c.printer};
    }
  }
}

// Plain text is copied a block at a time: each replacement at each place before, across and
// after the edges of the first blocks, in a line cut short by the edge or going on after it.
TEST(ReadNextLine, NormalisesAtEveryPlaceOfALine) {
  const std::string_view replaced[] = {"+#", "++#", "  ", "   ", "....", "...", ")(", " )( ", "+ ", ". ."};
  std::string file;
  std::vector<std::string> lines;
  for (const std::string_view part : replaced)
    for (std::size_t at = 1; at < 40; ++at)
      for (const std::string_view after : {"", "x", "bcdefghijklmnopqrstu"}) {
        lines.push_back(std::string(at, 'a') + std::string(part) + std::string(after));
        file += lines.back() + "\r\n";
      }
  ReaderRun run;
  TempFile input(file);
  run.Open(input.path());
  for (const std::string& line : lines) {
    ReadNextLine(*run.test);
    ASSERT_EQ(run.test->reader.currentLine, NormalisedByTheRule(line)) << '"' << line << '"';
  }
}

TEST(ReadNextLine, NormalisesEachLine) {
  const struct {
    std::string in, out;
    std::int8_t printer;
  } cases[] = {
      {"  1.e4 e5 2.Nf3 ....  Nc6  ", "1.e4 e5 2.Nf3 ... Nc6", NinePin},
      {"Qh7+#", "Qh7#", NinePin},
      {"(a)(b)", "(a; b)", NinePin},
      {"^d(wKg1)(sKg8)", "^d(wKg1)(sKg8)", NinePin},
      {"^D(wKg1)(sKg8)", "^D(wKg1)(sKg8)", NinePin},
      {"a \t b", "a b", NinePin},
      {"\tx\x1B", "x", NinePin},
      {"a)( ", "a; ", NinePin},
      {"a  )(  b", "a ; b", NinePin},
      {"++# ++ .. ......", "# ++ .. ...", NinePin},
      {"a.....b a........b", "a...b a...b", NinePin},  // runs of four dots and more
      {"x    y  z", "x y z", NinePin},
      {"(a)(b)(c)", "(a; b; c)", NinePin},
      {"++##", "##", NinePin},  // "+#" again in front of the first "#"
      {"\xF1 \xAC\xAB\xE1\xEC", "\xF1 \xAC\xAB\xE1\xEC", NinePin},
      {"\xF1 \xAC\xAB\xE1\xEC", "\xBB \xB7\xB8\xDE\xBE", LaserJet},
      {"\xF1", "\xBB", DeskJet},
      {"\xF1", "\xF1", Canon},
      {"\xB1\xB9\xD6", "\xB1\xB9\xD6", LaserJet},  // symbol bytes pass unchanged
  };
  for (const auto& c : cases) {
    ReaderRun run;
    // The type must be set before the read, as the same byte differs by printer: \xF1 becomes \xBB
    // for LaserJet and DeskJet but stays \xF1 for NinePin and Canon.
    run.test->parameters.printerType = c.printer;
    TempFile file(c.in + "\r\n");
    run.Open(file.path());
    ReadNextLine(*run.test);
    EXPECT_EQ(run.test->reader.currentLine, c.out) << c.in << " on printer " << int{c.printer};
  }
}

TEST(ReadNextLine, CountsLinesAndReportsReadingPastTheEnd) {
  ReaderRun run;
  TempFile file("one\r\n\r\nthree");
  run.Open(file.path());
  for (int i = 0; i < 3; ++i) ReadNextLine(*run.test);
  EXPECT_EQ(run.test->reader.currentLine, "three");
  EXPECT_EQ(run.test->lineNumber, 3);
  EXPECT_FALSE(run.test->abortFlag);
  ReadNextLine(*run.test);
  EXPECT_EQ(run.test->reader.currentLine, "");
  EXPECT_TRUE(run.test->abortFlag);
  EXPECT_EQ(run.sink.transcript, "error Line 3: Gamefile ended unexpectedly!\n");
}

TEST(ReadingWindow, FieldsShowTheirLinesCut) {
  ReaderRun run;
  Program& program = *run.test;
  program.screen.SetWindow(TextWindow{6, 6, 73, 14});  // the reading window's inner area
  // Window row 4 is screen row 9, and 68 is the window's full width (6 to 73). The # signs show
  // afterwards which cells the Game field wrote: 19 are left, then 45 of title and 4 blanks.
  program.screen.WriteAt(1, 4, std::string(68, '#'));
  const std::string longTitle = "Kasparov,G - Karpov,A  World Championship match, game twenty-four";
  ShowGameField(program.console, longTitle);
  ShowInformationField(program.console, std::string(100, 'i'));
  ShowDiagramsField(program.console, 12);
  EXPECT_EQ(program.screen.RowText(9).substr(5, 68), std::string(19, '#') + longTitle.substr(0, 45) + "    ")
      << "the Game field holds 45 characters and clears the rest of its row";
  EXPECT_EQ(program.screen.RowText(11).substr(24, 49), std::string(48, 'i') + " ")
      << "the Information field stops short of the window's edge";
  EXPECT_EQ(program.screen.RowText(12), std::string(80, ' ')) << "nothing wrapped into the next row";
  EXPECT_EQ(program.screen.RowText(13).substr(24, 2), "12");
}

}  // namespace
