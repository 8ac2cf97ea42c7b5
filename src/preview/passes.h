#pragma once
// A two-column run on the dot-matrix printers or the DeskJet prints the left columns, then
// initialises the printer again and prints the right columns on the same sheets fed anew. The
// LaserJet and the Canon print both columns at once.
//
// Where a pass over the same sheets begins is known to the print run that made the stream,
// which tells it (Passes::Told). A stream read from a file alone is judged by its pages: a pass
// is printed onto the pages of the pass before when it has as many and its ink keeps clear of
// theirs on every one; puzzle boards and their solutions, diagram sheets and text after them,
// and two jobs in one file stay apart.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "job.h"

#include "page.h"
#include "sheet_store.h"

namespace preview {

enum class Passes {
  Together,  // page n of a later pass drawn onto page n of the pass before, when it fits there
  Separate,  // each pass's pages after the other's
  Told,      // passes only where the stream's maker says they begin
};

// How the sheets of a pass meet the paper, as the print run knows it.
enum class SheetPass {
  Fresh,            // new sheets, handed on as they are printed
  KeptForNextPass,  // new sheets that the next pass prints onto
  OverLastPass,     // the sheets of the pass before, fed again
};

// Where a page has ink, on a grid of small squares: a pass printed over a page must keep clear
// of it. A square is a fraction of a character, so that two columns a gap apart never meet.
class InkGrid {
 public:
  explicit InkGrid(const Page& page);
  bool Meets(const InkGrid& other) const;

 private:
  void Mark(double left, double top, double right, double bottom);
  int columns_;
  int rows_;
  double xScale_;  // squares per dot
  double yScale_;
  std::vector<std::uint8_t> squares_;
};

// Sits between an interpreter and the pages' destination and lays the pages of each pass onto
// the sheets they were printed on. Kept sheets wait in a temporary file.
class SheetPasses : public PageSink {
 public:
  SheetPasses(PageSink& next, Passes passes) : next_(next), passes_(passes) {}
  void TakePage(Page page) override;
  void PrinterInitialised() override;
  // Passes::Told: the pass that begins at the next initialisation.
  void Expect(SheetPass pass) { expected_ = pass; }
  // The stream has ended: kept sheets are handed on.
  void Finish();

 private:
  void HandOnKept();
  void EndJudgedPass();
  void JudgeApart();

  PageSink& next_;
  Passes passes_;
  std::optional<SheetPass> expected_;
  SheetPass current_ = SheetPass::Fresh;
  SheetStore kept_;       // the sheets of the pass before
  SheetStore candidate_;  // Passes::Together: the pages of a pass that may go onto them
  std::size_t printedOver_ = 0;  // Passes::Told: kept sheets the pass has printed onto
  bool judging_ = false;         // Passes::Together: a pass after kept sheets is being judged
};

// Counts the printer initialisations of a stream that arrives in parts. At most one, and the
// stream's pages need not be held back; the search is by bytes, so graphics data can count one
// too many.
class InitialisationCount {
 public:
  explicit InitialisationCount(Model model);
  void Feed(std::span<const std::uint8_t> part);
  int Count() const { return count_; }

 private:
  std::vector<std::string_view> initialisations_;
  std::string carried_;  // the end of the part before, which may begin an initialisation
  int count_ = 0;
};

// Whether a printer prints the columns of a run in passes over the same sheets.
bool PrintsInPasses(Model model);

}  // namespace preview
