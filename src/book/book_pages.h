#pragma once
// Composition of book pages: set lines, headings and boards fill columns of a fixed leading;
// a heading never stands at a column's foot without a line of its text, a board stands after
// its move when it fits and otherwise moves to the next column with "(diagram n)" left in its
// place, free lines are spread over the empty lines, and the last two-column page is balanced.
// Pages are drawn as soon as they are full, so only about a page of lines is ever kept.
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "book/book_text.h"
#include "records/diagram.h"

class BookDocument;
typedef struct _cairo cairo_t;

struct BookBoard {
  Diagram squares;
  bool turned = false;
  SideToMove side = SideToMove::Unknown;
  int number = 0;
};

struct PageLayout {
  double paperWidth = 595.28, paperHeight = 841.89;  // points
  double top = 51, bottom = 51, inner = 57, outer = 57;  // margins in points
  int columns = 1;
  double columnGap = 18;
  double size = 10, leading = 12.5;  // points
  int linesPerColumn = 0;  // computed by Fit
  double boardWidth = 140, boardHeight = 140;  // points, the board with its coordinates and mark
  int boardLines = 0;  // lines a board takes, with the space round it
  // The page decoration, as the printers' parameters give it.
  std::string headline, footline;  // code page 437
  int headlineAlign = 1, footlineAlign = 0, pageNumberAlign = 2;
  int pageNumberPosition = 0;  // 0 bottom, 1 top, 2 none
  bool doubleSided = false;
  bool diagramNumbers = true;
  int diagramNumberAlign = 1;
  int firstPageNumber = 1;
  bool pageRange = false;
  int fromPage = 1, toPage = 9999;

  double ColumnWidth() const { return (paperWidth - inner - outer - (columns - 1) * columnGap) / columns; }
  // Lines per column and the lines of a board, from the paper and the leading.
  void Fit();
};

// Draws a board with the top left of its extent (boardWidth x boardHeight) at x, y.
using BoardDrawer = std::function<void(cairo_t*, double x, double y, const BookBoard&)>;

class BookPages {
 public:
  BookPages(BookDocument& document, const PageLayout& layout, ParagraphSetter& setter, BoardDrawer drawBoard);

  void AddLine(SetLine line);
  // A title (with its bookmark, UTF-8) or a source line; headings stay with the text below.
  void AddHeading(SetLine line, std::string bookmark);
  void AddEmpty();
  void AddBoard(const BookBoard& board);
  // Composes and draws what is left.
  void Finish();

  // A page drawn by someone else (a puzzle sheet) takes the next page number and gets the
  // headline, footline and number of the pages.
  void DecorateOtherPage(cairo_t* cr);
  // The page inside the margins and the decoration, as a sheet of boards fills it.
  double BodyLeft() const;
  double BodyTopOfPage() const;
  double BodyHeight() const;

  // Every page of the range is drawn: reading may stop.
  bool RangeDone() const { return rangeDone_; }
  int PagesDrawn() const { return pagesDrawn_; }

 private:
  struct Block {
    enum class Kind : std::uint8_t { Line, Heading, Empty, Board } kind = Kind::Line;
    SetLine line;
    std::string bookmark;
    BookBoard board;
    int Lines(const PageLayout& layout) const;
  };
  // One column as composed: blocks taken from the front of the pending list, their first lines,
  // and the reference a deferred board leaves.
  struct Placed {
    Block block;
    int lineIndex = 0;
  };
  struct ColumnPlan {
    std::vector<int> taken;   // pending indices placed, in order
    std::vector<int> lineAt;  // each one's first line
    int deferred = -1;        // pending index of a board moved on
    int referenceLine = -1;   // where its reference stands
    int consumedEnd = 0;      // pending blocks before this index are used (but deferred)
    int used = 0;             // lines used
  };

  ColumnPlan PlanColumn(int capacity, bool final, bool mayDefer = true) const;
  void TakeColumn(const ColumnPlan& plan, bool spread);
  void ComposeColumn(bool final);
  void ComposeBalancedPage();
  void BeginPageIfNeeded();
  void DrawColumn(const std::vector<Placed>& placed, int column);
  void EndPage();
  void DrawDecoration(cairo_t* cr);
  bool PageInRange() const;

  BookDocument& document_;
  PageLayout layout_;
  ParagraphSetter& setter_;
  BoardDrawer drawBoard_;
  std::deque<Block> pending_;
  int pendingLines_ = 0;
  int column_ = 0;  // the column of the page to be composed next
  int pageNumber_;
  cairo_t* page_ = nullptr;  // the page being drawn, nullptr outside the range
  bool pageOpen_ = false;
  int pagesDrawn_ = 0;
  bool rangeDone_ = false;
};

// Draws a set line with its left end at x and its baseline at y.
void DrawSetLine(cairo_t* cr, const BookFonts& fonts, const SetLine& line, double x, double y, double size);
