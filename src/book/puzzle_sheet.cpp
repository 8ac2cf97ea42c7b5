/*
 * Lays out boards with captions in a fixed grid and draws them a page at a time. The constructor
 * settles the square size, the grid and its pitches once; Add then collects puzzles and draws a
 * page when the grid is full. Finish must be called after the last Add, or a partly filled sheet
 * stays undrawn. The document and the fonts are held by reference and must outlive the object.
 */
#include "book/puzzle_sheet.h"

#include <algorithm>
#include <cmath>

#include "book/book_document.h"

namespace {

constexpr double kCaptionGap = 0.35;  // leadings between a board and its caption

}  // namespace

PuzzleSheets::PuzzleSheets(BookDocument& document, const SheetArea& area, double squareSize, const BoardFonts& fonts,
                           CaptionSetter captions, std::function<void(cairo_t*)> decoratePage)
    : document_(document), area_(area), fonts_(fonts), captions_(std::move(captions)),
      decoratePage_(std::move(decoratePage)) {
  style_.coordinates = true;
  // The gap and two caption lines: 2.35 leadings, or 28.2 points at a leading of 12.
  const double captionHeight = (kCaptionGap + 2) * captions_.leading;
  style_.squareSize = squareSize > 0 ? squareSize
                                     : SquareSizeForWidth((area_.width - (kDefaultColumns - 1) * kGapAcross) / kDefaultColumns, style_);
  // A board larger than the page is made as large as the page allows.
  style_.squareSize = std::min(style_.squareSize, SquareSizeForWidth(area_.width, style_));
  extent_ = MeasureBoard(style_);
  // The frame's least width keeps the height from shrinking quite in proportion.
  while (extent_.height + captionHeight > area_.height && style_.squareSize > 1) {
    // The factor just under 1 makes each round shrink the board, and the limit of 1 ends the loop
    // when the captions alone fill the height.
    style_.squareSize *= std::max(area_.height - captionHeight, 0.0) / extent_.height * 0.999;
    extent_ = MeasureBoard(style_);
  }
  const double cellHeight = extent_.height + captionHeight;
  // n boards need n widths and n - 1 gaps, hence the gap added to both sides: boards of 124 in a
  // width of 400 give 414 / 138, so 3 columns. At least one column and row remain, even when
  // nothing fits.
  columns_ = std::max(1, static_cast<int>(std::floor((area_.width + kGapAcross) / (extent_.width + kGapAcross))));
  rows_ = std::max(1, static_cast<int>(std::floor((area_.height + captions_.leading) / (cellHeight + captions_.leading))));
  // The grid fills the area: the free room goes between the columns and between the rows.
  pitchX_ = columns_ > 1 ? (area_.width - extent_.width) / (columns_ - 1) : 0;
  pitchY_ = rows_ > 1 ? (area_.height - cellHeight) / (rows_ - 1) : 0;
}

double PuzzleSheets::CellLeft(int n) const {
  // A single column has no pitch to spread it, so it is centred.
  if (columns_ == 1) return area_.left + (area_.width - extent_.width) / 2;
  return area_.left + (n % columns_) * pitchX_;
}

double PuzzleSheets::CellTop(int n) const { return area_.top + (n / columns_) * pitchY_; }

void PuzzleSheets::Add(SheetPuzzle puzzle) {
  pending_.push_back(std::move(puzzle));
  if (static_cast<int>(pending_.size()) >= columns_ * rows_) DrawSheet();
}

void PuzzleSheets::Finish() {
  if (!pending_.empty()) DrawSheet();
}

void PuzzleSheets::DrawSheet() {
  cairo_t* cr = document_.BeginPage();
  if (decoratePage_) decoratePage_(cr);
  // No wider than the pitch, so that the captions of neighbouring boards do not run into each
  // other.
  const double captionWidth = columns_ > 1 ? std::min(pitchX_, extent_.width + kGapAcross) : area_.width;
  for (std::size_t n = 0; n < pending_.size(); ++n) {
    const SheetPuzzle& puzzle = pending_[n];
    const double left = CellLeft(static_cast<int>(n)), top = CellTop(static_cast<int>(n));
    BoardStyle style = style_;
    style.turned = puzzle.turned;
    style.sideToMove = puzzle.whiteToMove ? SideToMove::White : SideToMove::Black;
    DrawBoard(cr, left, top, puzzle.board, style, fonts_);
    if (!captions_.draw) continue;
    // Centred under the squares, not under the coordinates and the mark.
    const double centreX = left + extent_.squaresLeft + 4 * style.squareSize;
    const double baseline = top + extent_.height + kCaptionGap * captions_.leading + captions_.ascent;
    std::string heading = std::to_string(puzzle.number) + ".";
    if (!puzzle.title.empty()) heading += " " + puzzle.title;
    captions_.draw(cr, centreX, baseline, captionWidth, heading, CaptionSetter::Line::Heading);
    captions_.draw(cr, centreX, baseline + captions_.leading, captionWidth,
                   puzzle.whiteToMove ? "White to move" : "Black to move", CaptionSetter::Line::SideToMove);
  }
  document_.EndPage();
  // Leaves nothing pending, so Finish after an exactly full sheet adds no empty page.
  pending_.clear();
  ++sheets_;
}
