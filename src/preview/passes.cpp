#include "passes.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace preview {
namespace {

constexpr double kSquaresPerInch = 60;  // a tenth of a pica character across
// The part of the type size above and below a character's baseline that its ink covers.
constexpr double kAscent = 0.75, kDescent = 0.25;
constexpr double kPointsPerInch = 72;

}  // namespace

InkGrid::InkGrid(const Page& page)
    : columns_(static_cast<int>(std::ceil(page.Width() * kSquaresPerInch / page.XDpi()))),
      rows_(static_cast<int>(std::ceil(page.Height() * kSquaresPerInch / page.YDpi()))),
      xScale_(kSquaresPerInch / page.XDpi()),
      yScale_(kSquaresPerInch / page.YDpi()),
      squares_(static_cast<std::size_t>(columns_) * rows_, 0) {
  for (const TextMark& mark : page.Texts()) {
    const double em = mark.pointSize / kPointsPerInch * page.YDpi();
    Mark(mark.x, mark.y - kAscent * em, mark.x + mark.advance, mark.y + kDescent * em);
  }
  if (!page.HasDots()) return;
  for (int y = 0; y < page.Height(); ++y) {
    const std::uint8_t* row = page.Row(y);
    for (int i = 0; i < page.Stride(); ++i) {
      if (row[i] == 0) continue;
      for (int bit = 0; bit < 8; ++bit)
        if (row[i] & (0x80 >> bit)) Mark(8 * i + bit, y, 8 * i + bit + 1, y + 1);
    }
  }
}

void InkGrid::Mark(double left, double top, double right, double bottom) {
  const int x0 = std::max(0, static_cast<int>(std::floor(left * xScale_)));
  const int x1 = std::min(columns_, static_cast<int>(std::ceil(right * xScale_)));
  const int y0 = std::max(0, static_cast<int>(std::floor(top * yScale_)));
  const int y1 = std::min(rows_, static_cast<int>(std::ceil(bottom * yScale_)));
  for (int y = y0; y < y1; ++y)
    std::fill_n(squares_.begin() + static_cast<std::ptrdiff_t>(y) * columns_ + x0, std::max(0, x1 - x0), 1);
}

bool InkGrid::Meets(const InkGrid& other) const {
  if (other.columns_ != columns_ || other.rows_ != rows_) return true;  // another paper: not the same sheet
  for (std::size_t i = 0; i < squares_.size(); ++i)
    if (squares_[i] & other.squares_[i]) return true;
  return false;
}

void SheetPasses::TakePage(Page page) {
  if (passes_ == Passes::Separate || (passes_ == Passes::Told && current_ == SheetPass::Fresh)) {
    next_.TakePage(std::move(page));
    return;
  }
  if (passes_ == Passes::Told) {
    if (current_ == SheetPass::KeptForNextPass) {
      kept_.Add(page);
    } else if (printedOver_ < kept_.Size()) {
      Page sheet = kept_.Load(printedOver_++);
      sheet.PrintOver(page);
      next_.TakePage(std::move(sheet));
    } else {
      next_.TakePage(std::move(page));
    }
    return;
  }
  if (judging_) {
    const std::size_t n = candidate_.Size();
    if (n < kept_.Size() && !InkGrid(kept_.Load(n)).Meets(InkGrid(page))) {
      candidate_.Add(page);
      return;
    }
    JudgeApart();
  }
  kept_.Add(page);
}

void SheetPasses::PrinterInitialised() {
  if (passes_ == Passes::Told) {
    const SheetPass pass = expected_.value_or(SheetPass::Fresh);
    expected_.reset();
    if (!(current_ == SheetPass::KeptForNextPass && pass == SheetPass::OverLastPass)) HandOnKept();
    current_ = pass;
    printedOver_ = 0;
  } else if (passes_ == Passes::Together) {
    if (judging_) EndJudgedPass();
    judging_ = kept_.Size() > 0;  // a pass that may go onto the sheets before it
  }
}

void SheetPasses::Finish() {
  if (judging_) EndJudgedPass();
  HandOnKept();
}

void SheetPasses::HandOnKept() {
  for (std::size_t i = printedOver_; i < kept_.Size(); ++i) next_.TakePage(kept_.Load(i));
  kept_.Clear();
  printedOver_ = 0;
}

// A pass whose every page kept clear of its sheet's goes onto the sheets when it has as many.
void SheetPasses::EndJudgedPass() {
  if (candidate_.Size() != kept_.Size()) {
    JudgeApart();
    return;
  }
  for (std::size_t i = 0; i < kept_.Size(); ++i) {
    Page sheet = kept_.Load(i);
    sheet.PrintOver(candidate_.Load(i));
    next_.TakePage(std::move(sheet));
  }
  kept_.Clear();
  candidate_.Clear();
  judging_ = false;
}

// The pass stands apart: the sheets before it are handed on, and its own pages are kept in
// their place for the next pass.
void SheetPasses::JudgeApart() {
  HandOnKept();
  kept_.Swap(candidate_);
  judging_ = false;
}

namespace {

// The commands that begin a pass: the printer initialisations the interpreters know, on the
// printers whose two-column runs print in passes.
std::vector<std::string_view> InitialisationsOf(Model model) {
  switch (model) {
    case Model::NinePin: case Model::EpsonLq: case Model::Nec24: return {"\x1B@"};
    case Model::Proprinter: return {"\x1B[K", "\x1B@"};
    case Model::DeskJet: return {"\x1B" "E"};
    case Model::LaserJet: case Model::Canon: break;  // both columns at once: each page is a sheet
  }
  return {};
}

constexpr std::size_t kLongestInitialisation = 3;

}  // namespace

bool PrintsInPasses(Model model) { return !InitialisationsOf(model).empty(); }

InitialisationCount::InitialisationCount(Model model) : initialisations_(InitialisationsOf(model)) {}

void InitialisationCount::Feed(std::span<const std::uint8_t> part) {
  const std::string_view bytes(reinterpret_cast<const char*>(part.data()), part.size());
  // An initialisation that began at the end of the part before ends in this one.
  const std::string joined = carried_ + std::string(bytes.substr(0, kLongestInitialisation - 1));
  for (const std::string_view initialisation : initialisations_) {
    for (std::size_t at = joined.find(initialisation); at < carried_.size(); at = joined.find(initialisation, at + 1))
      if (at + initialisation.size() > carried_.size()) ++count_;  // those before were counted with their part
    for (std::size_t at = bytes.find(initialisation); at != std::string_view::npos;
         at = bytes.find(initialisation, at + initialisation.size()))
      ++count_;
  }
  carried_ = (carried_ + std::string(bytes.substr(bytes.size() - std::min(bytes.size(), kLongestInitialisation - 1))));
  if (carried_.size() > kLongestInitialisation - 1) carried_.erase(0, carried_.size() - (kLongestInitialisation - 1));
}

}  // namespace preview
