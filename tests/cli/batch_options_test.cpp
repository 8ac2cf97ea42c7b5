// The command line of `vemtrax print`, and how the form of an export is told.
#include "cli/batch_options.h"

#include <gtest/gtest.h>

#include <string_view>

#include "input/input_form.h"

namespace {

// Gives back what ParseBatchOptions gives back: std::nullopt when the command line is accepted,
// otherwise the error message. The parsed values come out through `options`.
std::optional<std::string> Parse(std::vector<std::string> arguments, BatchOptions& options) {
  return ParseBatchOptions(arguments, options);
}

// The parser stores parameter changes as functions in `settings` and doesn't touch a Parameters
// itself. They run here in stored order on default parameters, so a field that no option named
// keeps its default and a later change of the same field wins.
Parameters Applied(const BatchOptions& options) {
  Parameters p;
  for (const auto& set : options.settings) set(p);
  return p;
}

TEST(BatchOptions, ArgumentsBecomeTheDialogsAnswers) {
  BatchOptions o;
  // Both spellings of a value are mixed here, `--output=text` and `--pages 12-5`. The destination
  // `|lp -o raw` is a single argument, so the `-o` inside it isn't read as an option.
  ASSERT_EQ(Parse({"--printer", "nec24", "--output=text", "--pages", "12-5", "--columns", "1", "--letters",
                   "KQNBRP", "--lines", "60", "--headline", "Round 3", "--page-numbers", "top", "--diagram-numbers",
                   "none", "--double-sided", "--no-source", "-o", "|lp -o raw", "round3.pgn"},
                  o),
            std::nullopt);
  EXPECT_EQ(o.printerType, Nec24Pin);
  EXPECT_EQ(o.output, OutputKind::Text);
  EXPECT_TRUE(o.pageRangeOn);
  EXPECT_EQ(o.fromPage, 12);
  EXPECT_EQ(o.toPage, 5);  // put in order by the Print dialog's rule
  EXPECT_EQ(o.destination, "|lp -o raw");
  EXPECT_EQ(o.input, "round3.pgn");
  const Parameters p = Applied(o);
  EXPECT_FALSE(p.doubleColumns);
  // Six letters of one's own select set 2 and fill chessmenLetters. The stored order isn't the
  // typed one read backwards: KQNBRP becomes PNBRQK, where pawn and king change ends but N, B, R
  // keep their order.
  EXPECT_EQ(p.chessmenSet, 2);
  EXPECT_EQ(std::string(p.chessmenLetters.begin(), p.chessmenLetters.end()), "PNBRQK");  // kept pawn to king
  EXPECT_EQ(p.linesPerPage, 60);
  EXPECT_EQ(p.headline, "Round 3");
  EXPECT_EQ(p.pageNumberPosition, PageNumberTop);
  EXPECT_FALSE(p.diagramNumbers);
  EXPECT_TRUE(p.doubleSided);
  EXPECT_FALSE(p.includeSource);
}

// Messages are compared whole, so a changed wording, range or list of choices in the parser must
// be changed here too. Several values lie just outside their limit: 67 lines where 66 is the most,
// 65 headline characters where 64 fit, and page 4294967296, which is 2^32 and one more than 32
// unsigned bits hold. `--pages` with a sheet output is refused whichever of the two comes first.
TEST(BatchOptions, AWrongCommandLineIsNamed) {
  const struct {
    std::vector<std::string> arguments;
    std::string message;
  } cases[] = {
      {{}, "no input file"},
      {{"a.txt", "b.txt"}, "more than one input file"},
      {{"--colour", "a.txt"}, "unknown option --colour"},
      {{"a.txt", "--printer"}, "--printer needs a value"},
      {{"--printer", "dot", "a.txt"}, "--printer takes 9pin|proprinter|epson-lq|nec24|deskjet|laserjet|canon|book, not 'dot'"},
      {{"--lines", "67", "a.txt"}, "--lines takes a number from 40 to 66, not '67'"},
      {{"--right-margin", "0", "a.txt"}, "--right-margin takes a number from 1 to 16, not '0'"},
      {{"--pages", "3-x", "a.txt"}, "--pages takes pages as FROM-TO or one page number, not '3-x'"},
      {{"--pages", "0", "a.txt"}, "--pages takes pages as FROM-TO or one page number, not '0'"},
      {{"--pages", "4294967296", "a.txt"}, "--pages takes pages as FROM-TO or one page number, not '4294967296'"},
      {{"--columns", "3", "a.txt"}, "--columns takes 1 or 2, not '3'"},
      {{"--letters", "KQN", "a.txt"}, "--letters takes uk, de or six letters king to pawn (KDSLTB), not 'KQN'"},
      {{"--double-sided=yes", "a.txt"}, "--double-sided takes no value"},
      {{"-o", "", "a.txt"}, "-o needs a name"},
      {{"--headline", std::string(65, 'x'), "a.txt"}, "--headline takes at most 64 characters"},
      {{"--pages", "2", "--output", "diagrams", "a.txt"},
       "--pages is not for --output diagrams or puzzles: their sheets have no page numbers"},
      {{"--output=puzzles", "--pages=1-3", "a.pgn"},
       "--pages is not for --output diagrams or puzzles: their sheets have no page numbers"},
  };
  for (const auto& c : cases) {
    // New options for each case, so that nothing an earlier command line had set before its error
    // can affect this one.
    BatchOptions o;
    EXPECT_EQ(Parse(c.arguments, o), c.message);
  }
}

// A control byte in a setting that goes to the printer would be a printer command: from the
// command line and from the parameter file alike it becomes a blank.
TEST(BatchOptions, NoSettingCarriesAControlByteToThePrinter) {
  // In the record, headline and footline are a length byte followed by the text: the headline's
  // length is at 8 and its 64 characters end at 72, so the footline starts at 73. The six letters
  // at 0 have no length byte. Literals such as "\x1b" "E" are split because E is a hex digit and
  // would otherwise join the escape.
  const struct {
    const char* option;
    std::string typed;
    std::size_t recordAt;  // where the parameter file keeps the field
    std::string stored;    // what it holds there
    std::string (*field)(const Parameters&);
    std::string printable;
  } cases[] = {
      {"--headline", "H\x1b" "E", 8, "\x03H\x1b" "E", [](const Parameters& p) { return p.headline; }, "H E"},
      {"--footline", std::string("\x0cPage\0\r", 7), 73, std::string("\x07\x0cPage\0\r", 8),
       [](const Parameters& p) { return p.footline; }, " Page  "},
      // Typed king to pawn, kept pawn to king.
      {"--letters", "KQ\x1b" "B\x0cP", 0, "P\x1b" "B\x0cQK",
       [](const Parameters& p) { return std::string(p.chessmenLetters.begin(), p.chessmenLetters.end()); },
       "P B QK"},
  };
  for (const auto& c : cases) {
    BatchOptions o;
    ASSERT_EQ(Parse({c.option, c.typed, "a.txt"}, o), std::nullopt) << c.option;
    EXPECT_EQ(c.field(Applied(o)), c.printable) << c.option << " on the command line";

    // Starting from the record of default parameters keeps the other fields valid; only the bytes
    // of the tested field are overwritten.
    Parameters::Record record = Parameters{}.ToRecord();
    std::ranges::copy(c.stored, record.begin() + static_cast<std::ptrdiff_t>(c.recordAt));
    EXPECT_EQ(c.field(Parameters::FromRecord(record)), c.printable) << c.option << " in the parameter file";
  }
}

// Pages are counted past 65,535 in a long export, and chosen there too.
TEST(BatchOptions, PagesGoPastSixteenBits) {
  BatchOptions o;
  // Cut to 16 bits, 70001 would become 4465. The reversed range is kept as typed, as with 12-5
  // above.
  ASSERT_EQ(Parse({"--pages", "70001-65535", "big.pgn"}, o), std::nullopt);
  EXPECT_EQ(o.fromPage, 70001u);
  EXPECT_EQ(o.toPage, 65535u);
}

TEST(BatchOptions, TheBooksOwnOptions) {
  BatchOptions o;
  ASSERT_EQ(Parse({"--printer", "book", "--board-size", "52.5", "--paper=letter", "--title", "Club \xC3\xA9preuves",
                   "--language", "de", "--no-figurines", "--dpi", "100", "club.pgn"},
                  o),
            std::nullopt);
  EXPECT_EQ(o.printerType, Book);
  EXPECT_DOUBLE_EQ(o.book.boardSize, 52.5);
  EXPECT_DOUBLE_EQ(o.book.paper.width, kPaperLetter.width);
  EXPECT_EQ(o.book.title, "Club \xC3\xA9preuves");
  EXPECT_EQ(o.book.language, "de");
  EXPECT_FALSE(o.book.figurines);
  EXPECT_DOUBLE_EQ(o.book.dpi, 100);
  // `given` holds the names of the book's options in the order typed, without their values:
  // `--paper=letter` is entered as `--paper`, and `--printer` isn't entered.
  EXPECT_EQ(o.book.given, (std::vector<std::string>{"--board-size", "--paper", "--title", "--language", "--no-figurines", "--dpi"}));

  BatchOptions defaults;
  ASSERT_EQ(Parse({"--printer", "book", "club.pgn"}, defaults), std::nullopt);
  // 0 means that no size was given; it can't be typed, since the option takes 20 to 200.
  EXPECT_DOUBLE_EQ(defaults.book.boardSize, 0);
  EXPECT_DOUBLE_EQ(defaults.book.paper.height, kPaperA4.height);
  EXPECT_TRUE(defaults.book.figurines);
  EXPECT_DOUBLE_EQ(defaults.book.dpi, 150);
  EXPECT_TRUE(defaults.book.given.empty());

  const struct {
    std::vector<std::string> arguments;
    std::string message;
  } wrong[] = {
      {{"--board-size", "19", "a.pgn"}, "--board-size takes a number from 20 to 200, not '19'"},
      {{"--board-size", "4.5cm", "a.pgn"}, "--board-size takes a number from 20 to 200, not '4.5cm'"},
      {{"--paper", "a5", "a.pgn"}, "--paper takes a4|letter, not 'a5'"},
      {{"--title", "", "a.pgn"}, "--title needs a title"},
      {{"--language", "german", "a.pgn"}, "--language takes a language code such as de or en, not 'german'"},
      {{"--language", "en_", "a.pgn"}, "--language takes a language code such as de or en, not 'en_'"},
      {{"--dpi", "2400", "a.pgn"}, "--dpi takes a number from 30 to 1200, not '2400'"},
      {{"--figurines=yes", "a.pgn"}, "--figurines takes no value"},
  };
  for (const auto& c : wrong) {
    BatchOptions options;
    EXPECT_EQ(Parse(c.arguments, options), c.message);
  }
  // These lines name no `--printer book` and are still accepted: the parser takes the book's
  // options for any printer, and the refusal comes only when the print is run.
  for (const char* language : {"en", "en-gb", "pt_BR"}) {
    BatchOptions options;
    EXPECT_EQ(Parse({"--language", language, "a.pgn"}, options), std::nullopt) << language;
  }
}

// An empty command line is refused with "no input file"; `--help` lifts that demand.
TEST(BatchOptions, HelpNeedsNoInput) {
  BatchOptions o;
  EXPECT_EQ(Parse({"--help"}, o), std::nullopt);
  EXPECT_TRUE(o.help);
}

TEST(BatchOptions, HelpFitsAnEightyColumnTerminal) {
  std::string_view help = kBatchHelp;
  for (int number = 1; !help.empty(); ++number) {
    // The last line may lack a newline. Then `end` is npos, substr takes all that is left, and the
    // whole rest must be removed: npos + 1 wraps to 0, which would remove nothing and loop
    // forever.
    const std::size_t end = help.find('\n');
    EXPECT_LT(help.substr(0, end).size(), 80u) << "line " << number << ": " << help.substr(0, end);
    help.remove_prefix(end == std::string_view::npos ? help.size() : end + 1);
  }
}

TEST(InputForm, IsToldFromTheFirstLines) {
  // A byte order mark, blank lines and indentation before the first tag don't hide a PGN file, and
  // CR alone ends a line too. Text without a recognised beginning counts as DOC, and so does an
  // empty file.
  const struct {
    const char* head;
    InputForm form;
  } cases[] = {
      {"[Event \"Club\"]\n[White \"A\"]\n\n1.e4 e5 1-0\n", InputPgn},
      {"\xEF\xBB\xBF\r\n  [Site \"Town\"]\r\n", InputPgn},
      {"ChessBase 3.0 export, User: club\r\n\r\n\r\n\r\nA - B\r\n", InputTxt},
      {"\r\nUser: Vemtrax\r\n", InputTxt},
      {"\r\r[Round \"1\"]", InputPgn},  // lines ended by CR alone, the last by the end
      {"^g%(1) Morphy,P - Duke\r\n^sParis 1858\r\n1.e4 e5 [White: \"A\"]\r\n", InputDoc},
      // The identification line is only the file's first line; a DOC game may name ChessBase.
      {"A - B\r\nChessBase Open\r\n1.e4 1-0\r\n", InputDoc},
      {"", InputDoc},
  };
  for (const auto& c : cases) EXPECT_EQ(InputFormOfText(c.head), c.form) << c.head;
}

}  // namespace
