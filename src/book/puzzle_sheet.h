#pragma once
// Puzzle sheets: boards in a grid that fills the page inside its margins, under each board
// the puzzle's number and title and whose move it is. A sheet is drawn as soon as it is full,
// so no more than a sheet of puzzles is ever kept.
#include <functional>
#include <string>
#include <vector>

#include "book/board.h"

class BookDocument;

struct SheetPuzzle {
  Diagram board;  // as printed: turned when seen from Black's side
  bool turned = false;
  bool whiteToMove = true;
  int number = 0;
  std::string title;  // "Rinck, 1917", in code page 437 as the readers give it
};

// The page inside the margins, in points from the paper's top left.
struct SheetArea {
  double left = 0;
  double top = 0;
  double width = 0;
  double height = 0;
};

// How the captions are set: lines of text in code page 437, centred on centreX with their
// baseline at y and no wider than width; leading is the distance between two lines' baselines.
struct CaptionSetter {
  enum class Line { Heading, SideToMove };
  double leading = 12;
  double ascent = 9;  // from a line's top to its baseline
  std::function<void(cairo_t*, double centreX, double y, double width, const std::string& text, Line line)> draw;
};

class PuzzleSheets {
 public:
  static constexpr int kDefaultColumns = 3;
  // At least this much room between two boards side by side (points), and a leading of the
  // captions between two rows.
  static constexpr double kGapAcross = 14;

  // squareSize in points, or 0 for boards that fill kDefaultColumns columns. decoratePage, when
  // given, draws what a sheet has beside its boards (headline, page number).
  PuzzleSheets(BookDocument& document, const SheetArea& area, double squareSize, const BoardFonts& fonts,
               CaptionSetter captions, std::function<void(cairo_t*)> decoratePage = nullptr);

  void Add(SheetPuzzle puzzle);
  // Draws the last sheet when it has any puzzle.
  void Finish();

  int Columns() const { return columns_; }
  int Rows() const { return rows_; }
  int SheetsDrawn() const { return sheets_; }
  const BoardStyle& Style() const { return style_; }
  // The top left of cell n (0 .. Columns() * Rows() - 1) of a sheet: where its board stands.
  double CellLeft(int n) const;
  double CellTop(int n) const;

 private:
  void DrawSheet();

  BookDocument& document_;
  SheetArea area_;
  const BoardFonts& fonts_;
  CaptionSetter captions_;
  std::function<void(cairo_t*)> decoratePage_;
  BoardStyle style_;
  BoardExtent extent_;
  int columns_ = 1;
  int rows_ = 1;
  double pitchX_ = 0;  // from one cell's left to the next
  double pitchY_ = 0;
  std::vector<SheetPuzzle> pending_;
  int sheets_ = 0;
};
