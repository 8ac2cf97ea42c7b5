/*
 * Turns the arguments after "print" into a BatchOptions by looking each name up in one table,
 * whose rows say whether a value follows and which setter takes it. A setter checks its text and
 * returns nothing on success, or the second half of a message that ParseBatchOptions puts behind
 * the option's name and returns at once. Values meant for Parameters are not applied here: they
 * are queued in options.settings as closures, to be run in the order given, so that the later of
 * two conflicting options wins. The book's values and those of the command line itself go straight
 * into the options.
 */
#include "cli/batch_options.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <limits>
#include <string_view>

#include "settings/chessmen_letters.h"
#include "settings/layout_ranges.h"

namespace {

using Setter = std::optional<std::string> (*)(BatchOptions&, std::string_view value);

// Ties a word of the command line to the value it stands for. The text is a view, so the tables
// below must be built from string literals, which outlive them.
template <typename Value>
struct Name {
  std::string_view text;
  Value value;
};

// The size is fixed by kPrinterModelCount: one entry too many fails to compile, but one too few
// leaves a blank entry at the end, which Look would match to an empty value and Choices would show
// as a trailing bar.
constexpr std::array<Name<std::int8_t>, kPrinterModelCount> kPrinters{{
    {"9pin", NinePin},
    {"proprinter", IbmProprinter},
    {"epson-lq", EpsonLq},
    {"nec24", Nec24Pin},
    {"deskjet", DeskJet},
    {"laserjet", LaserJet},
    {"canon", Canon},
    {"book", Book},
}};
// Choices lists the words in the order of this table, so reordering it also changes the error
// message.
constexpr std::array<Name<OutputKind>, 5> kOutputs{{
    {"text+diagrams", OutputKind::TextAndDiagrams},
    {"diagrams", OutputKind::Diagrams},
    {"text", OutputKind::Text},
    {"pure", OutputKind::PureText},
    {"puzzles", OutputKind::Puzzles},
}};
constexpr std::array<Name<InputForm>, 3> kForms{{{"txt", InputTxt}, {"doc", InputDoc}, {"pgn", InputPgn}}};
// Shared by the headline, footline, page number and diagram number options, so a word added here
// is accepted by all four.
constexpr std::array<Name<std::uint8_t>, 3> kAlignments{{{"left", AlignLeft}, {"center", AlignCenter}, {"right", AlignRight}}};
constexpr std::array<Name<std::uint8_t>, 3> kPageNumberPlaces{
    {{"bottom", PageNumberBottom}, {"top", PageNumberTop}, {"none", NoPageNumbers}}};

// Joins the words for a message, with a bar before each one but the first, which is known by the
// text still being empty: kPapers gives "a4|letter".
std::string Choices(const auto& names) {
  std::string text;
  for (const auto& name : names) text += (text.empty() ? "" : "|") + std::string(name.text);
  return text;
}

// Compares whole words and case, so "a4" is found in kPapers and "A4" is not. The tables hold a
// handful of entries, so a walk from the front is enough.
template <typename Value, std::size_t N>
std::optional<Value> Look(const std::array<Name<Value>, N>& names, std::string_view text) {
  for (const auto& name : names)
    if (name.text == text) return name.value;
  return std::nullopt;
}

// Reads a whole decimal number or nothing. from_chars accepts a minus sign but neither a plus sign
// nor leading blanks, and reports a value too large for long as an error.
std::optional<long> Number(std::string_view text) {
  long value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The end must be reached too, because from_chars stops quietly at the first character it cannot
  // use: "12" gives 12, while "12a" yields 12 with the end at 'a' and is refused.
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

std::string Quoted(std::string_view text) { return "'" + std::string(text) + "'"; }

// A layout number: checked against the Layout dialog's range, then set.
template <std::uint8_t Parameters::*Field, const Range& Limits>
std::optional<std::string> SetNumber(BatchOptions& options, std::string_view text) {
  const std::optional<long> value = Number(text);
  // The range is checked on the long, before the cast to eight bits below; afterwards 300 would
  // already have wrapped to 44 and might pass. Limits is the range the message quotes as well, so
  // the two cannot differ.
  if (!value || !Limits.Holds(*value))
    return "takes a number from " + std::to_string(Limits.minimum) + " to " + std::to_string(Limits.maximum) +
           ", not " + Quoted(text);
  // The number is captured by value because the closure outlives this call. Field is a template
  // argument and needs no capture.
  options.settings.push_back([v = static_cast<std::uint8_t>(*value)](Parameters& p) { p.*Field = v; });
  return std::nullopt;
}

// One instance per alignment field; the word is looked up now, so a wrong one is reported while
// parsing and the queued closure cannot fail.
template <std::uint8_t Parameters::*Field>
std::optional<std::string> SetAlignment(BatchOptions& options, std::string_view text) {
  const auto alignment = Look(kAlignments, text);
  if (!alignment) return "takes " + Choices(kAlignments) + ", not " + Quoted(text);
  options.settings.push_back([a = *alignment](Parameters& p) { p.*Field = a; });
  return std::nullopt;
}

// Both the field and its value are template arguments, which lets an option and its opposite share
// this code. The text is unused, as the rows with this setter take no value.
template <bool Parameters::*Field, bool Value>
std::optional<std::string> SetFlag(BatchOptions& options, std::string_view) {
  // Queued like the numbers, so that with both --double-sided and --single-sided given the last
  // one decides.
  options.settings.push_back([](Parameters& p) { p.*Field = Value; });
  return std::nullopt;
}

template <std::string Parameters::*Field>
std::optional<std::string> SetText(BatchOptions& options, std::string_view text) {
  // The limit counts bytes as typed, before PrintableSettingText has seen them. An empty text
  // passes, so --headline= can override a saved headline.
  if (text.size() > static_cast<std::size_t>(kParameterTextSize))
    return "takes at most " + std::to_string(kParameterTextSize) + " characters";
  // The text is converted here, once, and the closure keeps the result.
  options.settings.push_back([t = PrintableSettingText(text)](Parameters& p) { p.*Field = t; });
  return std::nullopt;
}

// An option naming one of `Names`, kept in the options' own Field.
template <auto BatchOptions::*Field, const auto& Names>
std::optional<std::string> SetChoice(BatchOptions& options, std::string_view text) {
  // The optional is assigned before it is tested, so a miss leaves the field empty even when an
  // earlier option had filled it; parsing then ends with the message.
  options.*Field = Look(Names, text);
  if (!(options.*Field)) return "takes " + Choices(Names) + ", not " + Quoted(text);
  return std::nullopt;
}

// "A-B", or "A" alone for one page; the range is put in order as the Print dialog does.
std::optional<std::string> SetPages(BatchOptions& options, std::string_view text) {
  // Only the first dash divides the text. In "-5" it stands at position 0, which leaves an empty
  // first number, and in "3--5" the second number reads as -5; both are refused below.
  const std::size_t dash = text.find('-');
  const std::optional<long> from = Number(text.substr(0, dash));
  // Without a dash, substr above has taken the whole text, and "3" becomes the range 3 to 3. With
  // "3-" the second half is empty and Number refuses it.
  const std::optional<long> to = dash == std::string_view::npos ? from : Number(text.substr(dash + 1));
  constexpr long kLastPage = std::numeric_limits<std::uint32_t>::max();  // as pages are counted
  // Checked while the numbers are still long, so that the casts below lose nothing. Pages count
  // from 1, so 0 is refused as well.
  if (!from || !to || *from < 1 || *to < 1 || *from > kLastPage || *to > kLastPage)
    return "takes pages as FROM-TO or one page number, not " + Quoted(text);
  // Set only once both ends are known to be good; fromPage and toPage mean nothing while this is
  // false.
  options.pageRangeOn = true;
  options.fromPage = static_cast<std::uint32_t>(*from);
  options.toPage = static_cast<std::uint32_t>(*to);
  return std::nullopt;
}

std::optional<std::string> SetColumns(BatchOptions& options, std::string_view text) {
  // Compared as text and not as a number, so "01" or "2 " is refused.
  if (text != "1" && text != "2") return "takes 1 or 2, not " + Quoted(text);
  options.settings.push_back([two = text == "2"](Parameters& p) { p.doubleColumns = two; });
  return std::nullopt;
}

// uk, de, or six letters typed king, queen, knight, bishop, rook, pawn as in Options.
std::optional<std::string> SetLetters(BatchOptions& options, std::string_view text) {
  // A name's position here is used as the index into kLetterSets, so the order of the two must
  // agree: "de" is found at 1 and takes kLetterSets[1].
  constexpr std::array<std::string_view, 2> kSetNames{"uk", "de"};  // the first sets of kLetterSets
  std::array<char, 6> letters{};
  // Stays so for six typed letters; a named set replaces it with its own index.
  std::uint8_t set = kUserDefinedSet;
  if (const auto named = std::ranges::find(kSetNames, text); named != kSetNames.end()) {
    set = static_cast<std::uint8_t>(named - kSetNames.begin());
    std::ranges::copy(kLetterSets[set].letters, letters.begin());
  } else if (text.size() == kUserLetterOrder.size()) {
    // kUserLetterOrder[i] is the slot for the letter typed in place i, since the letters are typed
    // king first but stored in another order. Writing to letters[i] instead would give the pieces
    // each other's letters.
    for (std::size_t i = 0; i < text.size(); ++i)
      letters[static_cast<std::size_t>(kUserLetterOrder[i])] = PrintableSettingCharacter(text[i]);
  } else {
    return "takes uk, de or six letters king to pawn (KDSLTB), not " + Quoted(text);
  }
  // Copies set and letters, which are gone when the closure runs. Both are assigned together, so
  // that the set number and the letters in Parameters describe the same choice.
  options.settings.push_back([=](Parameters& p) {
    p.chessmenSet = set;
    p.chessmenLetters = letters;
  });
  return std::nullopt;
}

// Chooses the place only; the alignment has its own option and field, so the two may be given in
// either order.
std::optional<std::string> SetPageNumbers(BatchOptions& options, std::string_view text) {
  const auto place = Look(kPageNumberPlaces, text);
  if (!place) return "takes " + Choices(kPageNumberPlaces) + ", not " + Quoted(text);
  options.settings.push_back([v = *place](Parameters& p) { p.pageNumberPosition = v; });
  return std::nullopt;
}

std::optional<std::string> SetDiagramNumbers(BatchOptions& options, std::string_view text) {
  // Tested first because "none" is not in kAlignments. It switches the numbers off and leaves the
  // saved alignment as it was.
  if (text == "none") {
    options.settings.push_back([](Parameters& p) { p.diagramNumbers = false; });
    return std::nullopt;
  }
  const auto alignment = Look(kAlignments, text);
  if (!alignment) return "takes none|" + Choices(kAlignments) + ", not " + Quoted(text);
  // Naming an alignment also switches the numbers on, so "center" works even when the saved
  // parameters have them off.
  options.settings.push_back([a = *alignment](Parameters& p) {
    p.diagramNumbers = true;
    p.diagramNumberAlign = a;
  });
  return std::nullopt;
}

// A file name or destination of the command line itself.
template <std::string BatchOptions::*Field>
std::optional<std::string> SetName(BatchOptions& options, std::string_view text) {
  // An empty field means "use the default" in BatchOptions, so an empty name, as in "--font=",
  // could not be told from an option not given. A lone "-" is a name like any other here.
  if (text.empty()) return "needs a name";
  options.*Field = text;
  return std::nullopt;
}

// For the flags of the run itself, written at once where SetFlag queues a change to Parameters.
// There is no way back: once set, a later argument cannot clear it.
template <bool BatchOptions::*Field>
std::optional<std::string> SetSwitch(BatchOptions& options, std::string_view) {
  options.*Field = true;
  return std::nullopt;
}

// A number of millimetres, points or dots: digits with a decimal point at most.
std::optional<double> Measure(std::string_view text) {
  double value = 0;
  // The fixed format leaves out exponents: "45.5" is read to its end, but "1e2" stops at the 'e'
  // and fails the test below, as "45,5" does at its comma.
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::fixed);
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// The limits are whole numbers so that the message shows "20 to 200" and not a row of decimals.
// Both ends are allowed, and a fraction between them, such as 45.5, is kept.
template <double BookOptions::*Field, int Least, int Most>
std::optional<std::string> SetBookMeasure(BatchOptions& options, std::string_view text) {
  const std::optional<double> value = Measure(text);
  if (!value || *value < Least || *value > Most)
    return "takes a number from " + std::to_string(Least) + " to " + std::to_string(Most) + ", not " + Quoted(text);
  options.book.*Field = *value;
  return std::nullopt;
}

constexpr std::array<Name<PaperSize>, 2> kPapers{{{"a4", kPaperA4}, {"letter", kPaperLetter}}};

std::optional<std::string> SetPaper(BatchOptions& options, std::string_view text) {
  const auto paper = Look(kPapers, text);
  if (!paper) return "takes " + Choices(kPapers) + ", not " + Quoted(text);
  options.book.paper = *paper;
  return std::nullopt;
}

std::optional<std::string> SetTitle(BatchOptions& options, std::string_view text) {
  // An empty title already means the input file's name in BookOptions, so it cannot be asked for
  // as a title.
  if (text.empty()) return "needs a title";
  options.book.title = text;
  return std::nullopt;
}

// A language as the hyphenation patterns are named: "de", "en", "en-gb", "pt_BR".
std::optional<std::string> SetLanguage(BatchOptions& options, std::string_view text) {
  auto letters = [](std::string_view part) {
    // The cast matters: isalpha is undefined for a negative char, which a byte above 127 can be.
    return part.size() == 2 && std::ranges::all_of(part, [](char c) { return std::isalpha(static_cast<unsigned char>(c)); });
  };
  // The length is tested first, so text[2] is read only when it exists. "pt_BR" has five
  // characters, '_' at index 2 and two letters from index 3, and so counts as having a region.
  const bool region = text.size() == 5 && (text[2] == '-' || text[2] == '_') && letters(text.substr(3));
  // A text shorter than two characters gives a short first part and fails there; "deu" passes that
  // test but is neither two long nor a region. Only the shape is checked, not whether patterns for
  // the language exist.
  if (!letters(text.substr(0, 2)) || !(text.size() == 2 || region))
    return "takes a language code such as de or en, not " + Quoted(text);
  options.book.language = text;
  return std::nullopt;
}

template <bool Value>
std::optional<std::string> SetFigurines(BatchOptions& options, std::string_view) {
  options.book.figurines = Value;
  return std::nullopt;
}

// One row of the command line. takesValue decides whether the parser may consume the following
// argument, so it must match what the setter does with its text.
struct Option {
  std::string_view name;
  bool takesValue;
  Setter set;
  bool bookOnly = false;  // taken by the book printer alone
};

// The parser takes the first row whose name matches in full, so names must be unique and cannot be
// shortened. A template setter is instantiated per row and decays to a plain function pointer,
// which keeps the table constant. A new option needs its row here and its lines in kBatchHelp.
constexpr Option kOptions[] = {
    {"--printer", true, SetChoice<&BatchOptions::printerType, kPrinters>},
    {"--font", true, SetName<&BatchOptions::chessFont>},
    {"--symbols", true, SetName<&BatchOptions::symbolFont>},
    {"--output", true, SetChoice<&BatchOptions::output, kOutputs>},
    {"--form", true, SetChoice<&BatchOptions::form, kForms>},
    {"--pages", true, SetPages},
    {"--columns", true, SetColumns},
    {"--letters", true, SetLetters},
    {"--lines", true, SetNumber<&Parameters::linesPerPage, kLinesPerPage>},
    {"--top-margin", true, SetNumber<&Parameters::topMargin, kTopMargin>},
    {"--left-margin", true, SetNumber<&Parameters::leftMargin, kLeftMargin>},
    {"--right-margin", true, SetNumber<&Parameters::rightMargin, kRightMargin>},
    {"--column-distance", true, SetNumber<&Parameters::columnDistance, kColumnDistance>},
    {"--headline", true, SetText<&Parameters::headline>},
    {"--headline-align", true, SetAlignment<&Parameters::headlineAlign>},
    {"--footline", true, SetText<&Parameters::footline>},
    {"--footline-align", true, SetAlignment<&Parameters::footlineAlign>},
    {"--page-numbers", true, SetPageNumbers},
    {"--page-number-align", true, SetAlignment<&Parameters::pageNumberAlign>},
    {"--first-page", true, SetNumber<&Parameters::firstPageNumber, kFirstPageNumber>},
    {"--diagram-numbers", true, SetDiagramNumbers},
    {"--double-sided", false, SetFlag<&Parameters::doubleSided, true>},
    {"--single-sided", false, SetFlag<&Parameters::doubleSided, false>},
    {"--bold-moves", false, SetFlag<&Parameters::movesBold, true>},
    {"--no-bold-moves", false, SetFlag<&Parameters::movesBold, false>},
    {"--source", false, SetFlag<&Parameters::includeSource, true>},
    {"--no-source", false, SetFlag<&Parameters::includeSource, false>},
    {"--parameters", true, SetName<&BatchOptions::parameterFile>},
    {"-o", true, SetName<&BatchOptions::destination>},
    {"--progress", false, SetSwitch<&BatchOptions::progress>},
    {"--strict", false, SetSwitch<&BatchOptions::strict>},
    {"--help", false, SetSwitch<&BatchOptions::help>},
    {"--board-size", true, SetBookMeasure<&BookOptions::boardSize, 20, 200>, true},
    {"--paper", true, SetPaper, true},
    {"--title", true, SetTitle, true},
    {"--language", true, SetLanguage, true},
    {"--figurines", false, SetFigurines<true>, true},
    {"--no-figurines", false, SetFigurines<false>, true},
    {"--dpi", true, SetBookMeasure<&BookOptions::dpi, 30, 1200>, true},
};

}  // namespace

// Written by hand, not built from the tables: a range or word changed above, such as the 20 to 200
// of --board-size, must be changed here too. The adjacent literals join into one string, so each
// line needs its own line break.
const char* const kBatchHelp =
    "Usage: vemtrax print [OPTIONS] FILE\n"
    "\n"
    "Prints FILE, a ChessBase export (TXT or DOC form) or a PGN file, without the\n"
    "screen: the same pages the Print dialog prints with the same settings. Settings\n"
    "not given here come from the saved parameters (VEMTRAX.PAR).\n"
    "\n"
    "  --printer MODEL      9pin, proprinter, epson-lq, nec24, deskjet, laserjet,\n"
    "                       canon, or book: a typeset PDF (default: the saved\n"
    "                       printer)\n"
    "  --font FILE          the chess font (default: BOOK36.XFG, BOOK24.QFG or\n"
    "                       BOOK40.DFG for the printer, from beside the program or\n"
    "                       the installed fonts)\n"
    "  --symbols FILE       the symbol font of the page printers (default:\n"
    "                       CBSYM.DPK)\n"
    "  --output KIND        text+diagrams, diagrams, text, pure or puzzles (PGN\n"
    "                       files: one board per game, whose move it is, then the\n"
    "                       solutions) (default: text+diagrams; pure when no chess\n"
    "                       font is to be had)\n"
    "  --form FORM          txt, doc or pgn (default: told from the file)\n"
    "  --pages FROM-TO      only these pages (or one page: --pages 3); not with\n"
    "                       --output diagrams or puzzles\n"
    "  --columns 1|2        one or two columns; two on a dot-matrix printer or the\n"
    "                       DeskJet print the left and then the right columns into\n"
    "                       the same output\n"
    "  --letters SET        the chessmen letters: uk, de, or six letters king to\n"
    "                       pawn (KDSLTB)\n"
    "  --lines N            lines per page (40-66)\n"
    "  --top-margin N       in lines (0-24)\n"
    "  --left-margin N      in 1/10 inch (0-16)\n"
    "  --right-margin N     in 1/10 inch (1-16)\n"
    "  --column-distance N  between two columns, in 1/10 inch (2-16)\n"
    "  --headline TEXT      --headline-align left|center|right\n"
    "  --footline TEXT      --footline-align left|center|right\n"
    "  --page-numbers bottom|top|none\n"
    "                       --page-number-align left|center|right,\n"
    "                       --first-page N (1-100)\n"
    "  --diagram-numbers none|left|center|right\n"
    "  --double-sided, --single-sided\n"
    "  --bold-moves, --no-bold-moves\n"
    "  --source, --no-source  print the games' sources or not\n"
    "  --parameters FILE    read the settings from FILE instead of the saved ones\n"
    "  -o DEST              a file or device, '|command args' (run without a shell),\n"
    "                       or - for standard output; DEST ending in .pdf or .png\n"
    "                       gets the pages drawn, one PDF page or PNG file\n"
    "                       (DEST-001.png, ...) per printed sheet (default: standard\n"
    "                       output when it is not a terminal, else FILE's name with\n"
    "                       .prn)\n"
    "  --progress           a progress line on standard error (shown anyway when\n"
    "                       standard error is a terminal), then a summary line\n"
    "  --strict             a PGN move that cannot be played is an error (default: a\n"
    "                       warning, and the game prints as written from there)\n"
    "  --help               this text\n"
    "\n"
    "The book (--printer book) sets the pages in a proportional serif with\n"
    "figurines, draws the boards as vectors and gives the PDF a bookmark per game;\n"
    "it needs no chess font. -o takes its PDF (a file, a device, '|command', -);\n"
    "DEST ending in .png gets one PNG file a page (DEST-001.png, ...). Its own\n"
    "options:\n"
    "  --paper a4|letter    the paper (default: a4)\n"
    "  --board-size MM      the boards' width in millimetres (20-200; default: about\n"
    "                       45 in one column, the column's width in two)\n"
    "  --title TEXT         the PDF's title (default: FILE's name)\n"
    "  --language LANG      the hyphenation, de or en (default: de with the German\n"
    "                       letters, else en)\n"
    "  --figurines, --no-figurines\n"
    "                       moves with figurines (the default) or in the letters\n"
    "  --dpi N              the resolution of PNG pages (30-1200; default: 150)\n"
    "\n"
    "Exit status: 0 printed, 1 an error in the input, a font or the output (nothing\n"
    "half-written is left), 2 a wrong command line, 128 + N ended by signal N.\n";

// Stops at the first problem and returns its message; what earlier arguments set stays in options
// then, so they are usable only when nothing is returned. The views below point into arguments,
// which must not change during the loop.
std::optional<std::string> ParseBatchOptions(const std::vector<std::string>& arguments, BatchOptions& options) {
  // File names are collected and counted at the end, so the file may stand before, between or
  // after the options.
  std::vector<std::string> inputs;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    std::string_view argument = arguments[i];
    std::string_view value;
    bool hasValue = false;
    // --name=value as well as --name value.
    if (const std::size_t equals = argument.find('='); argument.starts_with("--") && equals != std::string_view::npos) {
      // The value must be taken before the name is cut, as both come from the same view. Only the
      // first '=' divides, so "--title=a=b" has the value "a=b". Short options are not split.
      value = argument.substr(equals + 1);
      argument = argument.substr(0, equals);
      hasValue = true;
    }
    // A lone dash and an empty argument count as file names; the test for empty must precede
    // argument[0]. A file whose name begins with a dash has to be written with a path, as in
    // "./-x".
    if (argument == "-" || argument.empty() || argument[0] != '-') {
      inputs.push_back(arguments[i]);
      continue;
    }
    const auto option = std::find_if(std::begin(kOptions), std::end(kOptions),
                                     [&](const Option& o) { return o.name == argument; });
    if (option == std::end(kOptions)) return "unknown option " + std::string(argument);
    // The next argument is taken whatever it looks like, which lets "-o -" work but also makes
    // "--headline --strict" print "--strict" as the headline. "--headline=" has a value, an empty
    // one, and takes nothing more.
    if (option->takesValue && !hasValue) {
      if (i + 1 >= arguments.size()) return std::string(argument) + " needs a value";
      value = arguments[++i];
    } else if (!option->takesValue && hasValue) {
      return std::string(argument) + " takes no value";
    }
    // Both halves make one sentence: "--columns" and the setter's text give "--columns takes 1 or
    // 2, not '3'".
    if (const auto problem = option->set(options, value)) return std::string(argument) + " " + *problem;
    // Noted only after the setter succeeded, and by the name without its value. An option given
    // twice is listed twice.
    if (option->bookOnly) options.book.given.emplace_back(argument);
    // Help ends the parse here, so it needs no input file and nothing after it is checked; a
    // mistake before it is still reported.
    if (options.help) return std::nullopt;
  }
  // Diagram sheets and puzzle sheets have no page numbers to choose from.
  if (options.pageRangeOn && (options.output == OutputKind::Diagrams || options.output == OutputKind::Puzzles))
    return "--pages is not for --output diagrams or puzzles: their sheets have no page numbers";
  // Like the test above, this waits for the whole command line, because the arguments may come in
  // any order. options.input is filled only when exactly one name was found.
  if (inputs.size() != 1) return inputs.empty() ? "no input file" : "more than one input file";
  options.input = inputs.front();
  return std::nullopt;
}
