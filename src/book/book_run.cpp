#include "book/book_run.h"

#include <algorithm>

#include "book/board.h"
#include "book/book_document.h"
#include "book/book_fonts.h"
#include "book/book_pages.h"
#include "book/book_text.h"
#include "book/hyphenation.h"
#include "book/puzzle_sheet.h"
#include "book/shaped_text.h"
#include "input/puzzle_reader.h"
#include "input/read_pass.h"
#include "input/reader.h"
#include "input/solution_spool.h"
#include "platform/cp437.h"

namespace {

constexpr double kOneColumnBoard = 45;  // mm
constexpr std::uint8_t kGermanLetters = 1;

// Text size and leading of one column and of two.
struct TypeSize {
  double size, leading;
};
constexpr TypeSize kOneColumnType{10, 12.5};
constexpr TypeSize kTwoColumnType{9, 11};

// Connects the readers to the book's pages: paragraphs are set when they end, headings are
// centred, each diagram becomes a board after its move.
class BookSink final : public TextSink {
 public:
  // Without text only the boards are set ("diagrams"); without boards only the text.
  BookSink(PrintRun& run, ParagraphSetter& setter, BookPages& pages, double width, bool text, bool boards)
      : run_(run), setter_(setter), pages_(pages), width_(width), text_(text), boards_(boards) {}

  void AddHeading(std::string_view text) override {
    if (!text_) return;
    SetParagraph();
    const bool title = !lastWasHeading_;
    lines_.clear();
    setter_.SetCentred(text, title ? TextStyle::Bold : TextStyle::Italic, width_, lines_);
    std::string bookmark = title && bookmarks_ ? Cp437ToUtf8(TrimmedBlanks(text)) : std::string();
    for (SetLine& line : lines_) {
      pages_.AddHeading(std::move(line), std::move(bookmark));
      bookmark.clear();
    }
    lastWasHeading_ = true;
    setter_.EndAnnotation();
    Check();
  }

  void AddText(std::string_view text, bool flush) override {
    if (!text_) return;
    if (!text.empty() && !paragraph_.empty() && BlankBetween(paragraph_.back(), text.front())) paragraph_.push_back(' ');
    paragraph_.append(text);
    if (flush) SetParagraph();
  }

  // An empty line: a heading after it begins a new game.
  void EndParagraph() override {
    SetParagraph();
    lastWasHeading_ = false;
    pages_.AddEmpty();
    Check();
  }

  void DiagramRead(bool turned, SideToMove side) override {
    turned_ = turned;
    side_ = side != SideToMove::Unknown ? side : SideToMoveAfter(paragraph_.empty() ? lastParagraph_ : paragraph_);
  }

  void AddDiagramPlaceholder() override {
    DiagramQueue& queue = run_.diagramQueue;
    if (queue.count == 0) return;
    BookBoard board{queue.slots[queue.count - 1], turned_, side_, queue.diagramNumber};
    // The board is drawn from here: the queue keeps nothing for sheets.
    queue.count = 0;
    if (!boards_) return;
    pages_.AddEmpty();
    pages_.AddBoard(board);
    pages_.AddEmpty();
    lastWasHeading_ = false;
    Check();
  }

  void MakeRoomForDiagram() override { run_.diagramQueue.count = 0; }

  // Whether titles get a bookmark in the outline (the games' do, the solutions' do not).
  void UseBookmarks(bool on) { bookmarks_ = on; }

  // The paragraph's lines go to the pages.
  void SetParagraph() {
    if (paragraph_.empty()) return;
    lines_.clear();
    setter_.Set(paragraph_, width_, lines_);
    for (SetLine& line : lines_) pages_.AddLine(std::move(line));
    if (!lines_.empty()) lastWasHeading_ = false;
    lastParagraph_.swap(paragraph_);
    paragraph_.clear();
    Check();
  }

 private:
  void Check() {
    if (pages_.RangeDone()) run_.print.pageRangeDone = true;
    run_.print.pagesPrinted = static_cast<std::uint32_t>(pages_.PagesDrawn());  // for the progress line
  }

  PrintRun& run_;
  ParagraphSetter& setter_;
  BookPages& pages_;
  double width_;
  bool text_;
  bool boards_;
  std::string paragraph_, lastParagraph_;
  std::vector<SetLine> lines_;
  bool lastWasHeading_ = false;
  bool bookmarks_ = true;
  bool turned_ = false;
  SideToMove side_ = SideToMove::Unknown;
};

PageLayout LayoutOf(const Parameters& p, const PrintState& print, const BookSettings& settings, PaperSize paper) {
  PageLayout layout;
  layout.paperWidth = paper.width;
  layout.paperHeight = paper.height;
  layout.top = settings.topMargin * kPointsPerMillimetre;
  layout.bottom = settings.bottomMargin * kPointsPerMillimetre;
  layout.inner = settings.innerMargin * kPointsPerMillimetre;
  layout.outer = settings.outerMargin * kPointsPerMillimetre;
  layout.columns = p.doubleColumns ? 2 : 1;
  const TypeSize type = layout.columns == 2 ? kTwoColumnType : kOneColumnType;
  layout.size = type.size;
  layout.leading = type.leading;
  layout.columnGap = 2 * type.leading;
  layout.headline = p.headline;
  layout.footline = p.footline;
  layout.headlineAlign = p.headlineAlign;
  layout.footlineAlign = p.footlineAlign;
  layout.pageNumberAlign = p.pageNumberAlign;
  layout.pageNumberPosition = p.pageNumberPosition;
  layout.doubleSided = p.doubleSided;
  layout.diagramNumbers = p.diagramNumbers;
  layout.diagramNumberAlign = p.diagramNumberAlign;
  layout.firstPageNumber = p.firstPageNumber;
  layout.pageRange = print.pageRangeOn;
  layout.fromPage = print.fromPage;
  layout.toPage = print.toPage;
  layout.Fit();
  return layout;
}

// The board's squares: as asked, else 45 mm in one column and the column's width in two;
// never wider than the column with the coordinates and the side-to-move mark.
BoardStyle BoardStyleFor(PageLayout& layout, const BookSettings& settings) {
  BoardStyle style;
  const double most = SquareSizeForWidth(layout.ColumnWidth(), style);
  const double asked = settings.boardSize > 0 ? settings.boardSize * kPointsPerMillimetre / 8
                       : layout.columns == 2 ? most
                                             : kOneColumnBoard * kPointsPerMillimetre / 8;
  style.squareSize = std::min(asked, most);
  const BoardExtent extent = MeasureBoard(style);
  layout.boardWidth = extent.width;
  layout.boardHeight = extent.height;
  layout.Fit();
  return style;
}

// The puzzles of a PGN file: sheets of boards with their captions, then the solutions as text.
int PrintPuzzles(ReadPass& pass, const PageLayout& layout, BookPages& pages, BookSink& sink, ParagraphSetter& setter,
                  BookDocument& document, const BoardFonts& boardFonts, double squareSize) {
  CaptionSetter captions;
  captions.leading = layout.leading;
  captions.ascent = 0.8 * layout.size + (layout.leading - layout.size) / 2;
  captions.draw = [&](cairo_t* cr, double centreX, double y, double width, const std::string& text, CaptionSetter::Line line) {
    const TextStyle style = line == CaptionSetter::Line::Heading ? TextStyle::Bold : TextStyle::Italic;
    SetLine set = setter.SetSingle(text, style);
    for (std::string shorter = text; set.width > width && shorter.size() > 1;) {
      // A whole character goes: never half of a UTF-8 sequence.
      do shorter.pop_back();
      while (shorter.size() > 1 && (static_cast<unsigned char>(shorter.back()) & 0xC0) == 0x80);
      if ((static_cast<unsigned char>(shorter.back()) & 0xC0) == 0xC0) shorter.pop_back();
      set = setter.SetSingle(shorter + "...", style);
    }
    DrawSetLine(cr, setter.Fonts(), set, centreX - set.width / 2, y, layout.size);
  };
  const SheetArea area{pages.BodyLeft(), pages.BodyTopOfPage(), layout.paperWidth - layout.inner - layout.outer, pages.BodyHeight()};
  PuzzleSheets sheets(document, area, squareSize, boardFonts, captions, [&](cairo_t* cr) { pages.DecorateOtherPage(cr); });
  SolutionSpool solutions;  // in a temporary file until the sheets are done
  int number = 0;
  ReadPgnPuzzles(pass, [&](const Puzzle& puzzle) {
    ++number;
    sheets.Add({puzzle.board, puzzle.rotated, puzzle.whiteToMove, number, puzzle.title});
    solutions.Add(number, puzzle);
  });
  if (pass.run.abortFlag) return number;
  sheets.Finish();
  if (solutions.empty()) return number;
  sink.AddHeading("Solutions");
  sink.UseBookmarks(false);
  solutions.ForEach([&](std::string_view heading, std::string_view moves) {
    if (pass.run.abortFlag || pass.run.print.pageRangeDone) return false;
    sink.EndParagraph();
    sink.AddHeading(heading);
    sink.AddText(moves, true);
    return true;
  });
  return number;
}

}  // namespace

BookTools::~BookTools() = default;

std::string BookLanguage(const Parameters& parameters, const BookSettings& settings) {
  if (!settings.language.empty()) return settings.language;
  return parameters.chessmenSet == kGermanLetters ? "de" : "en";
}

std::unique_ptr<BookTools> LoadBookTools(const std::string& language, std::string& problem) {
  auto tools = std::make_unique<BookTools>();
  tools->language = language;
  tools->fonts = BookFonts::Load(problem);
  if (!tools->fonts) return nullptr;
  tools->hyphenator = Hyphenator::ForLanguage(language, problem);
  if (!tools->hyphenator) return nullptr;
  try {
    tools->boardFonts = std::make_unique<BoardFonts>();
  } catch (const std::exception& failure) {
    problem = failure.what();
    return nullptr;
  }
  return tools;
}

BookRunResult RunBookPrint(ReadPass& pass, BookDocument& document, const BookSettings& settings, BookTools& tools) {
  PrintRun& run = pass.run;
  BookRunResult result;
  const Parameters& p = run.parameters;
  PrintState& print = run.print;
  PageLayout layout = LayoutOf(p, print, settings, document.Paper());
  const BoardStyle boardStyle = BoardStyleFor(layout, settings);
  BoardFonts& boardFonts = *tools.boardFonts;
  TextShaper shaper(*tools.fonts);
  BookTextOptions options;
  options.size = layout.size;
  options.figurines = settings.figurines;
  options.movesBold = p.movesBold;
  options.letters = p.chessmenLetters;
  ParagraphSetter setter(shaper, tools.hyphenator.get(), options);
  BookPages pages(document, layout, setter, [&](cairo_t* cr, double x, double y, const BookBoard& board) {
    BoardStyle style = boardStyle;
    style.turned = board.turned;
    style.sideToMove = board.side;
    DrawBoard(cr, x, y, board.squares, style, boardFonts);
  });
  if (!settings.title.empty() || !settings.author.empty()) document.SetMetadata(settings.title, settings.author);

  // The readers give a diagram room in the text while a chess font is loaded and the pages
  // print the diagrams; the book needs no chess font, and takes each diagram at once.
  const ChessFont savedFont = run.fonts.chessFont;
  const bool savedInline = print.inlineDiagrams;
  const bool boards = print.printDiagrams && !print.pureText;
  run.fonts.chessFont.glyphRows = boards ? 2 : 0;
  print.inlineDiagrams = true;
  run.diagramQueue = DiagramQueue{};
  run.abortFlag = false;
  print.pageRangeDone = false;
  pass.lineNumber = 0;
  pass.reader.StartPass();  // the menu program's book before this one counted its own
  pass.reader.flawedGames = 0;

  BookSink sink(run, setter, pages, layout.ColumnWidth(), print.printText || print.puzzles, boards);
  if (print.puzzles) {
    result.games = static_cast<std::uint32_t>(
        PrintPuzzles(pass, layout, pages, sink, setter, document, boardFonts,
                     settings.boardSize > 0 ? settings.boardSize * kPointsPerMillimetre / 8 : 0));
  } else {
    switch (p.inputIsTxt) {
      case InputDoc: ReadDocFile(pass, sink); break;
      case InputPgn: ReadPgnFile(pass, sink); break;
      default: ReadTxtFile(pass, sink); break;
    }
  }
  sink.SetParagraph();
  if (!run.abortFlag) pages.Finish();

  run.fonts.chessFont = savedFont;
  print.inlineDiagrams = savedInline;
  result.pages = pages.PagesDrawn();
  if (!print.puzzles) result.games = pass.reader.gamesRead;
  result.diagrams = pass.reader.diagramsRead;
  return result;
}
