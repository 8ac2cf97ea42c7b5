#include "book/book_run.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>

#include "book/book_document.h"
#include "book/book_fonts.h"
#include "book/book_pages.h"
#include "book/book_text.h"
#include "book/hyphenation.h"
#include "book/shaped_text.h"
#include "input/puzzle_reader.h"
#include "input/reader.h"
#include "platform/cp437.h"
#include "program.h"

namespace {

constexpr double kOneColumnBoard = 45;  // mm
constexpr std::uint8_t kGermanLetters = 1;

// Text size and leading of one column and of two.
struct TypeSize {
  double size, leading;
};
constexpr TypeSize kOneColumnType{10, 12.5};
constexpr TypeSize kTwoColumnType{9, 11};

// Whose move it is after the last move of text, as the move numbers show it: "12.Nf3" leaves
// Black to move, "12...Nf6" and "12.Nf3 Nf6" White.
SideToMove SideAfterText(std::string_view text) {
  SideToMove side = SideToMove::Unknown;
  for (std::size_t at = 0; at < text.size();) {
    std::size_t end = text.find(' ', at);
    if (end == std::string_view::npos) end = text.size();
    std::string_view token = text.substr(at, end - at);
    at = end + 1;
    while (!token.empty() && (token.front() == '(' || static_cast<unsigned char>(token.front()) < 32)) token.remove_prefix(1);
    std::size_t digits = 0;
    while (digits < token.size() && token[digits] >= '0' && token[digits] <= '9') ++digits;
    std::size_t dots = digits;
    while (dots < token.size() && token[dots] == '.') ++dots;
    const bool number = digits > 0 && dots > digits;
    std::string_view move = number ? token.substr(dots) : token;
    bool isMove = move.starts_with("O-O");
    for (std::size_t i = 0; i + 1 < move.size(); ++i)
      if (move[i] >= 'a' && move[i] <= 'h' && move[i + 1] >= '1' && move[i + 1] <= '8') isMove = true;
    if (number) side = dots - digits >= 3 ? SideToMove::Black : SideToMove::White;  // who moves next
    if (isMove && side != SideToMove::Unknown) side = side == SideToMove::White ? SideToMove::Black : SideToMove::White;
  }
  return side;
}

// A board of filled squares and figurine glyphs, with coordinates and the side to move.
class PlainBoard {
 public:
  PlainBoard(const BookFonts& fonts, double side, double textSize) : fonts_(fonts), side_(side), textSize_(textSize) {}

  void Draw(cairo_t* cr, double x, double y, const BookBoard& board) const {
    const double square = side_ / 8;
    cairo_save(cr);
    for (int file = 0; file < 8; ++file)
      for (int rank = 0; rank < 8; ++rank) {
        const double sx = x + file * square, sy = y + (7 - rank) * square;
        const bool dark = IsDarkSquare(board.turned ? 7 - file : file, board.turned ? 7 - rank : rank);
        if (dark) {
          cairo_set_source_rgb(cr, 0.72, 0.72, 0.72);
          cairo_rectangle(cr, sx, sy, square, square);
          cairo_fill(cr);
        }
        const SquareCode code = board.squares.squares[static_cast<std::size_t>(file * 8 + rank)];
        if (code >= 2) DrawMan(cr, sx, sy, square, code);
      }
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_set_line_width(cr, 0.8);
    cairo_rectangle(cr, x, y, side_, side_);
    cairo_stroke(cr);
    // Coordinates: files below, ranks to the left; a turned board shows them turned.
    const TypeFace& face = fonts_.Face(BookFonts::TextFace(TextStyle::Roman));
    cairo_set_font_face(cr, face.cairo);
    const double size = textSize_ * 0.75;
    cairo_set_font_size(cr, size);
    for (int i = 0; i < 8; ++i) {
      const char file[2] = {static_cast<char>(board.turned ? 'h' - i : 'a' + i), 0};
      const char rank[2] = {static_cast<char>(board.turned ? '1' + i : '8' - i), 0};
      ShowCentred(cr, file, x + (i + 0.5) * square, y + side_ + size * 1.05);
      ShowCentred(cr, rank, x - size * 0.7, y + (i + 0.5) * square + size * 0.35);
    }
    if (board.side != SideToMove::Unknown) {
      const bool whiteMoves = board.side == SideToMove::White;
      const bool atBottom = whiteMoves != board.turned;
      const double r = square * 0.16;
      const double cx = x + side_ + r * 2.2, cy = atBottom ? y + side_ - square / 2 : y + square / 2;
      cairo_new_sub_path(cr);
      cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
      cairo_set_source_rgb(cr, whiteMoves ? 1 : 0, whiteMoves ? 1 : 0, whiteMoves ? 1 : 0);
      cairo_fill_preserve(cr);
      cairo_set_source_rgb(cr, 0, 0, 0);
      cairo_set_line_width(cr, 0.6);
      cairo_stroke(cr);
    }
    cairo_restore(cr);
  }

 private:
  static void ShowCentred(cairo_t* cr, const char* text, double cx, double baseline) {
    cairo_text_extents_t extents;
    cairo_text_extents(cr, text, &extents);
    cairo_move_to(cr, cx - extents.x_advance / 2, baseline);
    cairo_show_text(cr, text);
  }

  void DrawMan(cairo_t* cr, double sx, double sy, double square, SquareCode code) const {
    const int piece = (code - 2) / 4;
    const bool black = ((code - 2) / 2) % 2 == 1;
    // King, queen, rook, bishop, knight, pawn are U+2654.. (white) and U+265A.. (black).
    constexpr std::array<int, 6> kOrder{5, 4, 3, 2, 1, 0};  // pawn .. king to the glyphs' order
    const TypeFace& face = fonts_.Face(BookFonts::kSignsRegular);
    const auto solid = static_cast<unsigned long>(face.GlyphOf(static_cast<char32_t>(0x265A + kOrder[static_cast<std::size_t>(piece)])));
    const auto outline = static_cast<unsigned long>(face.GlyphOf(static_cast<char32_t>(0x2654 + kOrder[static_cast<std::size_t>(piece)])));
    cairo_set_font_face(cr, face.cairo);
    const double size = square * 0.92;
    cairo_set_font_size(cr, size);
    cairo_glyph_t glyph{solid, 0, 0};
    cairo_text_extents_t extents;
    cairo_glyph_extents(cr, &glyph, 1, &extents);
    const double gx = sx + (square - extents.width) / 2 - extents.x_bearing;
    const double gy = sy + (square - extents.height) / 2 - extents.y_bearing;
    // A white man has a white body: the solid shape in white under the outline.
    glyph = {solid, gx, gy};
    cairo_set_source_rgb(cr, black ? 0 : 1, black ? 0 : 1, black ? 0 : 1);
    cairo_show_glyphs(cr, &glyph, 1);
    if (!black) {
      glyph = {outline, gx, gy};
      cairo_set_source_rgb(cr, 0, 0, 0);
      cairo_show_glyphs(cr, &glyph, 1);
    }
    cairo_set_source_rgb(cr, 0, 0, 0);
  }

  const BookFonts& fonts_;
  double side_;
  double textSize_;
};

// Connects the readers to the book's pages: paragraphs are set when they end, headings are
// centred, each diagram becomes a board after its move.
class BookSink final : public TextSink {
 public:
  BookSink(Program& program, ParagraphSetter& setter, BookPages& pages, double width, bool boards)
      : program_(program), setter_(setter), pages_(pages), width_(width), boards_(boards) {}

  void AddHeading(std::string_view text) override {
    SetParagraph();
    const bool title = !lastWasHeading_;
    lines_.clear();
    setter_.SetCentred(text, title ? TextStyle::Bold : TextStyle::Italic, width_, lines_);
    std::string bookmark = title ? Cp437ToUtf8(TrimmedBlanks(text)) : std::string();
    for (SetLine& line : lines_) {
      pages_.AddHeading(std::move(line), std::move(bookmark));
      bookmark.clear();
    }
    lastWasHeading_ = true;
    setter_.EndAnnotation();
    Check();
  }

  void AddText(std::string_view text, bool flush) override {
    if (!text.empty() && !paragraph_.empty() && BlankBetween(paragraph_.back(), text.front())) paragraph_.push_back(' ');
    paragraph_.append(text);
    if (flush) SetParagraph();
  }

  void EndParagraph() override {
    SetParagraph();
    pages_.AddEmpty();
    Check();
  }

  void DiagramRead(bool turned, SideToMove side) override {
    turned_ = turned;
    side_ = side != SideToMove::Unknown ? side : SideAfterText(paragraph_.empty() ? lastParagraph_ : paragraph_);
  }

  void AddDiagramPlaceholder() override {
    DiagramQueue& queue = program_.diagramQueue;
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

  void MakeRoomForDiagram() override { program_.diagramQueue.count = 0; }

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
    if (pages_.RangeDone()) program_.print.pageRangeDone = true;
  }

  Program& program_;
  ParagraphSetter& setter_;
  BookPages& pages_;
  double width_;
  bool boards_;
  std::string paragraph_, lastParagraph_;
  std::vector<SetLine> lines_;
  bool lastWasHeading_ = false;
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
  // The board's squares: as asked, else 45 mm in one column and the column's width in two;
  // never wider than the column leaves beside the coordinates and the side-to-move mark.
  const double most = layout.ColumnWidth() - 2.5 * layout.size;
  const double asked = settings.boardSize > 0 ? settings.boardSize * kPointsPerMillimetre
                       : layout.columns == 2 ? most
                                             : kOneColumnBoard * kPointsPerMillimetre;
  layout.boardSide = std::min(asked, most);
  layout.Fit();
  return layout;
}

// The puzzles of a PGN file: each as a heading with its board and whose move it is, then the
// solutions.
void PrintPuzzles(Program& program, ParagraphSetter& setter, BookPages& pages, BookSink& sink, double width) {
  std::vector<std::pair<std::string, std::string>> solutions;
  int number = 0;
  ReadPgnPuzzles(program, [&](const Puzzle& puzzle) {
    ++number;
    std::string heading = std::to_string(number) + ".";
    if (!puzzle.title.empty()) heading += " " + puzzle.title;
    sink.AddHeading(heading);
    pages.AddBoard({puzzle.board, puzzle.rotated, puzzle.whiteToMove ? SideToMove::White : SideToMove::Black, number});
    std::vector<SetLine> lines;
    setter.SetCentred(puzzle.whiteToMove ? "White to move" : "Black to move", TextStyle::Italic, width, lines);
    for (SetLine& line : lines) pages.AddLine(std::move(line));
    pages.AddEmpty();
    solutions.emplace_back(std::to_string(number) + ".", puzzle.solution.empty() ? "(no solution given)"
                                                          : puzzle.solutionCut ? puzzle.solution + " ..." : puzzle.solution);
    if (pages.RangeDone()) program.print.pageRangeDone = true;
  });
  if (program.abortFlag || solutions.empty()) return;
  sink.EndParagraph();
  sink.AddHeading("Solutions");
  for (const auto& [heading, moves] : solutions) {
    if (program.abortFlag || program.print.pageRangeDone) break;
    sink.AddText(heading, false);
    sink.AddText(moves, true);
  }
}

}  // namespace

BookRunResult RunBookPrint(Program& program, BookDocument& document, const BookSettings& settings) {
  BookRunResult result;
  std::unique_ptr<BookFonts> fonts = BookFonts::Load(result.problem);
  if (!fonts) return result;
  const Parameters& p = program.parameters;
  const std::string language = !settings.language.empty() ? settings.language : p.chessmenSet == kGermanLetters ? "de" : "en";
  std::unique_ptr<Hyphenator> hyphenator = Hyphenator::ForLanguage(language, result.problem);
  if (!hyphenator) return result;

  PrintState& print = program.print;
  const PageLayout layout = LayoutOf(p, print, settings, document.Paper());
  TextShaper shaper(*fonts);
  BookTextOptions options;
  options.size = layout.size;
  options.figurines = settings.figurines;
  options.movesBold = p.movesBold;
  options.letters = p.chessmenLetters;
  ParagraphSetter setter(shaper, hyphenator.get(), options);
  const PlainBoard board(*fonts, layout.boardSide, layout.size);
  BookPages pages(document, layout, setter, [&board](cairo_t* cr, double x, double y, const BookBoard& b) { board.Draw(cr, x, y, b); });
  if (!settings.title.empty() || !settings.author.empty()) document.SetMetadata(settings.title, settings.author);

  // The readers give a diagram room in the text while a chess font is loaded and the pages
  // print the diagrams; the book needs no chess font, and takes each diagram at once.
  const ChessFont savedFont = program.chessFont;
  const bool savedInline = print.inlineDiagrams;
  const bool boards = print.printDiagrams && !print.pureText;
  program.chessFont.glyphRows = boards ? 2 : 0;
  print.inlineDiagrams = true;
  program.diagramQueue = DiagramQueue{};
  program.abortFlag = false;
  print.pageRangeDone = false;
  program.lineNumber = 0;

  BookSink sink(program, setter, pages, layout.ColumnWidth(), boards);
  if (print.puzzles) {
    PrintPuzzles(program, setter, pages, sink, layout.ColumnWidth());
  } else {
    switch (p.inputIsTxt) {
      case InputDoc: ReadDocFile(program, sink); break;
      case InputPgn: ReadPgnFile(program, sink); break;
      default: ReadTxtFile(program, sink); break;
    }
  }
  sink.SetParagraph();
  if (!program.abortFlag) pages.Finish();

  program.chessFont = savedFont;
  print.inlineDiagrams = savedInline;
  result.pages = pages.PagesDrawn();
  result.games = program.reader.gamesRead;
  result.diagrams = program.reader.diagramsRead;
  return result;
}
