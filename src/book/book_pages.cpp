#include "book/book_pages.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>

#include "book/book_document.h"

namespace {

// A board takes this much room above and below it, in lines: the space that sets it off from
// the text.
constexpr double kBoardPadLines = 0.5;
constexpr int kMostExtraLinesPerGap = 2;   // free lines spread over an empty line, at most
constexpr double kFigurineEmbolden = 0.045;  // the stroke over a bold figurine, in text sizes

double BaselineOffset(const PageLayout& layout) { return (layout.leading - layout.size) / 2 + 0.8 * layout.size; }

bool HasTopLine(const PageLayout& layout) { return !layout.headline.empty() || layout.pageNumberPosition == 1; }
bool HasBottomLine(const PageLayout& layout) { return !layout.footline.empty() || layout.pageNumberPosition == 0; }
double BodyTop(const PageLayout& layout) { return layout.top + (HasTopLine(layout) ? 2 * layout.leading : 0); }

}  // namespace

void PageLayout::Fit() {
  const double bodyBottom = paperHeight - bottom - (HasBottomLine(*this) ? 2 * leading : 0);
  linesPerColumn = std::max(4, static_cast<int>(std::floor((bodyBottom - BodyTop(*this)) / leading + 1e-6)));
  boardLines = static_cast<int>(std::ceil(boardHeight / leading + 2 * kBoardPadLines - 1e-6));
}

namespace {

// The glyphs of a line in as few calls as its faces allow: cairo keeps track of every drawing
// call of a page, and a call per word made that the greater part of a page's cost.
class GlyphBatch {
 public:
  GlyphBatch(cairo_t* cr, const BookFonts& fonts, double size) : cr_(cr), fonts_(fonts), size_(size) {}
  ~GlyphBatch() { Flush(); }

  void Add(const GlyphRun& run, double x, double y) {
    if (run.face != face_ || run.scale != scale_) {
      Flush();
      face_ = run.face;
      scale_ = run.scale;
    }
    for (std::size_t i = 0; i < run.glyphs.size(); ++i)
      glyphs_.push_back({run.glyphs[i], x + run.x[i] * size_, y + (run.y.empty() ? 0 : run.y[i] * size_)});
    for (const auto& [bytes, glyphs] : run.clusters) clusters_.push_back({bytes, glyphs});
    utf8_ += run.utf8;
  }

  void Flush() {
    if (glyphs_.empty()) return;
    cairo_set_font_face(cr_, fonts_.Face(face_).cairo);
    cairo_set_font_size(cr_, size_ * scale_);
    cairo_show_text_glyphs(cr_, utf8_.data(), static_cast<int>(utf8_.size()), glyphs_.data(), static_cast<int>(glyphs_.size()),
                           clusters_.data(), static_cast<int>(clusters_.size()), static_cast<cairo_text_cluster_flags_t>(0));
    // The sign font's figurines are drawn in thin lines even in its bold: the bold main line
    // gets them drawn twice, a little apart, as heavy as the letters beside them.
    if (face_ == BookFonts::kSignsBold) {
      for (cairo_glyph_t& glyph : glyphs_) glyph.x += size_ * kFigurineEmbolden;
      cairo_show_glyphs(cr_, glyphs_.data(), static_cast<int>(glyphs_.size()));
    }
    glyphs_.clear();
    clusters_.clear();
    utf8_.clear();
  }

 private:
  cairo_t* cr_;
  const BookFonts& fonts_;
  double size_;
  int face_ = -1;
  double scale_ = 0;
  std::vector<cairo_glyph_t> glyphs_;
  std::vector<cairo_text_cluster_t> clusters_;
  std::string utf8_;
};

}  // namespace

void DrawSetLine(cairo_t* cr, const BookFonts& fonts, const SetLine& line, double x, double y, double size) {
  GlyphBatch batch(cr, fonts, size);
  for (const PlacedText& piece : line.pieces) {
    double runX = x + piece.x;
    for (const GlyphRun& run : piece.text->runs) {
      batch.Add(run, runX, y);
      runX += run.width * size;
    }
  }
}

int BookPages::Block::Lines(const PageLayout& layout) const {
  if (kind != Kind::Board) return 1;
  return layout.boardLines + (layout.diagramNumbers ? 1 : 0);
}

BookPages::BookPages(BookDocument& document, const PageLayout& layout, ParagraphSetter& setter, BoardDrawer drawBoard)
    : document_(document), layout_(layout), setter_(setter), drawBoard_(std::move(drawBoard)),
      pageNumber_(layout.firstPageNumber) {}

void BookPages::AddLine(SetLine line) {
  Block block;
  block.line = std::move(line);
  pending_.push_back(std::move(block));
  ++pendingLines_;
  while (!rangeDone_ && pendingLines_ > layout_.linesPerColumn + layout_.boardLines + 3) ComposeColumn(false);
}

void BookPages::AddHeading(SetLine line, std::string bookmark) {
  Block block;
  block.kind = Block::Kind::Heading;
  block.line = std::move(line);
  block.bookmark = std::move(bookmark);
  pending_.push_back(std::move(block));
  ++pendingLines_;
}

void BookPages::AddEmpty() {
  // Never two empty lines in a row, nor one at the start.
  if (pending_.empty() || pending_.back().kind == Block::Kind::Empty) return;
  Block block;
  block.kind = Block::Kind::Empty;
  pending_.push_back(std::move(block));
  ++pendingLines_;
}

void BookPages::AddBoard(const BookBoard& board) {
  Block block;
  block.kind = Block::Kind::Board;
  block.board = board;
  pendingLines_ += block.Lines(layout_);
  pending_.push_back(std::move(block));
}

BookPages::ColumnPlan BookPages::PlanColumn(int capacity, bool final, bool mayDefer) const {
  ColumnPlan plan;
  int used = 0;
  const int n = static_cast<int>(pending_.size());
  auto place = [&](int i, int lines) {
    plan.taken.push_back(i);
    plan.lineAt.push_back(used);
    used += lines;
  };
  int i = 0;
  for (; i < n; ++i) {
    const Block& block = pending_[static_cast<std::size_t>(i)];
    const int lines = block.Lines(layout_);
    if (block.kind == Block::Kind::Empty && used == 0) continue;  // a column starts with text
    if (block.kind == Block::Kind::Heading) {
      // The headings together with what follows them: a line of text, or a board.
      int j = i, headings = 0;
      while (j < n && pending_[static_cast<std::size_t>(j)].kind == Block::Kind::Heading) ++j, ++headings;
      while (j < n && pending_[static_cast<std::size_t>(j)].kind == Block::Kind::Empty) ++j;
      const int after = j < n ? std::min(pending_[static_cast<std::size_t>(j)].Lines(layout_), capacity) : 0;
      if (used > 0 && used + headings + after > capacity) break;
      for (int k = 0; k < headings; ++k) place(i + k, 1);
      i += headings - 1;
      continue;
    }
    if (block.kind == Block::Kind::Board) {
      if (used + lines <= capacity) {
        place(i, lines);
      } else if (used == 0) {
        place(i, capacity);  // taller than a column: it stands alone
      } else {
        const int before = plan.taken.empty() ? -1 : plan.taken.back();
        const bool afterHeading = before >= 0 && pending_[static_cast<std::size_t>(before)].kind == Block::Kind::Heading;
        if (!mayDefer || afterHeading || plan.deferred >= 0 || used + 2 > capacity) break;
        // The board moves on; its reference stands where it would have been.
        plan.deferred = i;
        plan.referenceLine = used;
        ++used;
      }
      if (used >= capacity) {
        ++i;
        break;
      }
      continue;
    }
    if (used + 1 > capacity) break;
    place(i, 1);
  }
  // A column ends neither with a heading nor with an empty line.
  while (!plan.taken.empty()) {
    const Block::Kind kind = pending_[static_cast<std::size_t>(plan.taken.back())].kind;
    if (kind != Block::Kind::Heading && kind != Block::Kind::Empty) break;
    if (kind == Block::Kind::Heading && final && plan.taken.back() == n - 1) break;  // nothing follows it
    used = plan.lineAt.back();
    plan.taken.pop_back();
    plan.lineAt.pop_back();
  }
  if (plan.referenceLine >= used && plan.deferred >= 0) used = plan.referenceLine + 1;
  plan.consumedEnd = plan.taken.empty() ? 0 : plan.taken.back() + 1;
  if (plan.deferred >= 0) plan.consumedEnd = std::max(plan.consumedEnd, plan.deferred + 1);
  // Empty lines skipped at the column's top are used up too.
  if (plan.taken.empty() && plan.deferred < 0) {
    int skipped = 0;
    while (skipped < n && pending_[static_cast<std::size_t>(skipped)].kind == Block::Kind::Empty) ++skipped;
    plan.consumedEnd = skipped;
    // Every column takes something, even a heading with nothing after it.
    if (skipped < n) {
      plan.taken.push_back(skipped);
      plan.lineAt.push_back(0);
      used = std::min(capacity, pending_[static_cast<std::size_t>(skipped)].Lines(layout_));
      plan.consumedEnd = skipped + 1;
    }
  }
  plan.used = used;
  return plan;
}

void BookPages::TakeColumn(const ColumnPlan& plan, bool spread) {
  std::vector<Placed> placed;
  placed.reserve(plan.taken.size() + 1);
  for (std::size_t k = 0; k < plan.taken.size(); ++k)
    placed.push_back({std::move(pending_[static_cast<std::size_t>(plan.taken[k])]), plan.lineAt[k]});
  Block deferred;
  std::ptrdiff_t referenceAt = -1;  // in placed
  if (plan.deferred >= 0) {
    deferred = std::move(pending_[static_cast<std::size_t>(plan.deferred)]);
    Block reference;
    const std::string text = layout_.diagramNumbers ? "(diagram " + std::to_string(deferred.board.number) + ")" : "(diagram)";
    reference.line = setter_.SetSingle(text, TextStyle::Roman);
    const double shift = std::max(0.0, (layout_.ColumnWidth() - reference.line.width) / 2);
    for (PlacedText& piece : reference.line.pieces) piece.x += shift;
    const auto at = std::find_if(placed.begin(), placed.end(), [&](const Placed& p) { return p.lineIndex >= plan.referenceLine; });
    referenceAt = placed.insert(at, Placed{std::move(reference), plan.referenceLine}) - placed.begin();
  }
  // The free lines of a full column go to its empty lines, the later ones getting the remainder;
  // not to the two beside a board's reference, which would stand in a hole of its own.
  if (spread) {
    const auto stretches = [&](std::size_t k) {
      return placed[k].block.kind == Block::Kind::Empty && !(referenceAt >= 0 && (k + 1 == static_cast<std::size_t>(referenceAt) ||
                                                                                   k == static_cast<std::size_t>(referenceAt) + 1));
    };
    int gaps = 0;
    for (std::size_t k = 0; k < placed.size(); ++k) gaps += stretches(k) ? 1 : 0;
    int free = layout_.linesPerColumn - plan.used;
    if (gaps > 0 && free > 0) {
      free = std::min(free, gaps * kMostExtraLinesPerGap);
      int shift = 0, seen = 0;
      for (std::size_t k = 0; k < placed.size(); ++k) {
        placed[k].lineIndex += shift;
        if (stretches(k)) {
          ++seen;
          shift = free * seen / gaps;
        }
      }
    }
  }
  // The used blocks leave the pending list; a deferred board heads it, with room after it.
  int removedLines = 0;
  for (int i = 0; i < plan.consumedEnd; ++i)
    if (i != plan.deferred) removedLines += pending_[static_cast<std::size_t>(i)].Lines(layout_);
  pending_.erase(pending_.begin(), pending_.begin() + plan.consumedEnd);
  pendingLines_ -= removedLines + (plan.deferred >= 0 ? deferred.Lines(layout_) : 0);
  if (plan.deferred >= 0) {
    Block empty;
    empty.kind = Block::Kind::Empty;
    if (!pending_.empty() && pending_.front().kind != Block::Kind::Empty) {
      pending_.push_front(std::move(empty));
      ++pendingLines_;
    }
    pendingLines_ += deferred.Lines(layout_);
    pending_.push_front(std::move(deferred));
  }
  BeginPageIfNeeded();
  DrawColumn(placed, column_);
}

bool BookPages::PageInRange() const {
  return !layout_.pageRange || (pageNumber_ >= layout_.fromPage && pageNumber_ <= layout_.toPage);
}

void BookPages::BeginPageIfNeeded() {
  if (pageOpen_) return;
  pageOpen_ = true;
  page_ = PageInRange() ? document_.BeginPage() : nullptr;
}

void BookPages::ComposeColumn(bool final) {
  const ColumnPlan plan = PlanColumn(layout_.linesPerColumn, final);
  if (plan.taken.empty() && plan.deferred < 0) {  // empty lines only: they start no column
    pending_.erase(pending_.begin(), pending_.begin() + plan.consumedEnd);
    pendingLines_ -= plan.consumedEnd;
    return;
  }
  TakeColumn(plan, !final);
  if (++column_ == layout_.columns) EndPage();
}

void BookPages::ComposeBalancedPage() {
  // The smallest left column after which the rest fits the right one.
  const int total = pendingLines_;
  const int capacity = layout_.linesPerColumn;
  for (int left = (total + 1) / 2; left < capacity; ++left) {
    // A balanced page keeps its boards in place: the left column ends before one that does
    // not fit.
    const ColumnPlan plan = PlanColumn(left, true, false);
    // The right column's trial runs on what the left one leaves.
    std::deque<Block> rest(pending_.begin() + plan.consumedEnd, pending_.end());
    if (plan.deferred >= 0) rest.push_front(pending_[static_cast<std::size_t>(plan.deferred)]);
    std::swap(rest, pending_);
    const ColumnPlan right = PlanColumn(capacity, true, false);
    const bool fits = right.deferred < 0 && right.consumedEnd == static_cast<int>(pending_.size());
    std::swap(rest, pending_);
    if (fits) {
      TakeColumn(plan, false);
      ++column_;
      return;
    }
  }
  ComposeColumn(true);
}

void BookPages::Finish() {
  // Empty lines at the end start no page.
  while (!pending_.empty() && pending_.back().kind == Block::Kind::Empty) {
    pending_.pop_back();
    --pendingLines_;
  }
  while (!pending_.empty() && !rangeDone_) {
    if (layout_.columns == 2 && column_ == 0 && pendingLines_ <= 2 * layout_.linesPerColumn)
      ComposeBalancedPage();
    else
      ComposeColumn(true);
    // The rest of a balanced page goes into its right column.
    if (pending_.empty() && column_ != 0) break;
  }
  if (column_ != 0) EndPage();
}

void BookPages::DrawColumn(const std::vector<Placed>& placed, int column) {
  if (page_ == nullptr) return;
  cairo_t* cr = page_;
  const bool even = layout_.doubleSided && pageNumber_ % 2 == 0;
  const double left = even ? layout_.outer : layout_.inner;
  const double width = layout_.ColumnWidth();
  const double x0 = left + column * (width + layout_.columnGap);
  const double top = BodyTop(layout_);
  const double baseline = BaselineOffset(layout_);
  for (const Placed& p : placed) {
    const double y = top + p.lineIndex * layout_.leading;
    switch (p.block.kind) {
      case Block::Kind::Empty: break;
      case Block::Kind::Line:
      case Block::Kind::Heading:
        DrawSetLine(cr, setter_.Fonts(), p.block.line, x0, y + baseline, layout_.size);
        if (!p.block.bookmark.empty()) document_.AddBookmark(p.block.bookmark, document_.Pages() - 1, y);
        break;
      case Block::Kind::Board: {
        double boardTop = y + kBoardPadLines * layout_.leading;
        if (layout_.diagramNumbers) {
          SetLine number = setter_.SetSingle(std::to_string(p.block.board.number), TextStyle::Bold);
          const double free = width - number.width;
          const double shift = layout_.diagramNumberAlign == 0 ? 0 : layout_.diagramNumberAlign == 2 ? free : free / 2;
          DrawSetLine(cr, setter_.Fonts(), number, x0 + shift, y + baseline + layout_.leading * kBoardPadLines, layout_.size);
          boardTop += layout_.leading;
        }
        drawBoard_(cr, x0 + (width - layout_.boardWidth) / 2, boardTop, p.block.board);
        break;
      }
    }
  }
}

void BookPages::DrawDecoration(cairo_t* cr) {
  const bool even = layout_.doubleSided && pageNumber_ % 2 == 0;
  const double left = even ? layout_.outer : layout_.inner;
  const double right = layout_.paperWidth - (even ? layout_.inner : layout_.outer);
  const double baseline = BaselineOffset(layout_);
  // On an even page of a double-sided print what stands left or right changes sides.
  auto place = [&](const std::string& text, int align, double y, TextStyle style) {
    if (text.empty()) return;
    SetLine line = setter_.SetSingle(text, style);
    int side = align;
    if (even && side != 1) side = 2 - side;
    const double x = side == 0 ? left : side == 2 ? right - line.width : (left + right - line.width) / 2;
    DrawSetLine(cr, setter_.Fonts(), line, x, y, layout_.size);
  };
  const std::string number = std::to_string(pageNumber_);
  const double topY = layout_.top + baseline;
  const double bottomY = layout_.paperHeight - layout_.bottom - layout_.leading + baseline;
  // A line and the page number on the same side share it, the number on the outer end.
  auto line = [&](const std::string& text, int align, bool withNumber, double y, TextStyle style) {
    if (withNumber && !text.empty() && align == layout_.pageNumberAlign) {
      const bool numberFirst = (even && align != 1 ? 2 - align : align) == 0;
      place(numberFirst ? number + "    " + text : text + "    " + number, align, y, style);
      return;
    }
    place(text, align, y, style);
    if (withNumber) place(number, layout_.pageNumberAlign, y, TextStyle::Roman);
  };
  line(layout_.headline, layout_.headlineAlign, layout_.pageNumberPosition == 1, topY, TextStyle::Italic);
  line(layout_.footline, layout_.footlineAlign, layout_.pageNumberPosition == 0, bottomY, TextStyle::Italic);
  if (!layout_.headline.empty()) {
    cairo_set_line_width(cr, 0.4);
    const double ruleY = layout_.top + layout_.leading + 2;
    cairo_move_to(cr, left, ruleY);
    cairo_line_to(cr, right, ruleY);
    cairo_stroke(cr);
  }
}

void BookPages::DecorateOtherPage(cairo_t* cr) {
  DrawDecoration(cr);
  ++pagesDrawn_;
  ++pageNumber_;
}

double BookPages::BodyLeft() const { return layout_.doubleSided && pageNumber_ % 2 == 0 ? layout_.outer : layout_.inner; }
double BookPages::BodyTopOfPage() const { return BodyTop(layout_); }
double BookPages::BodyHeight() const { return layout_.linesPerColumn * layout_.leading; }

void BookPages::EndPage() {
  if (page_ != nullptr) {
    DrawDecoration(page_);
    document_.EndPage();
    ++pagesDrawn_;
  }
  page_ = nullptr;
  pageOpen_ = false;
  column_ = 0;
  ++pageNumber_;
  if (layout_.pageRange && pageNumber_ > layout_.toPage) rangeDone_ = true;
}
