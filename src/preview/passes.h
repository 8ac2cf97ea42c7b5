#pragma once
// A two-column run on the dot-matrix printers or the DeskJet prints the left columns, then
// initialises the printer again and prints the right columns on the same sheets fed anew. The
// LaserJet and the Canon print both columns at once.
#include <cstddef>
#include <vector>

#include "interpret.h"

namespace preview {

enum class Passes {
  Together,  // page n of every later pass drawn onto page n of the first, as on paper
  Separate,  // each pass's pages after the other's
};

// Holds the sheets of a run until its end, so that later passes can print onto them.
class SheetStack : public PageSink {
 public:
  explicit SheetStack(PageSink& next) : next_(next) {}
  void TakePage(Page page) override;
  void PrinterInitialised() override;
  // Hands the sheets on, in order.
  void Finish();

 private:
  PageSink& next_;
  std::vector<Page> sheets_;
  std::size_t nextSheet_ = 0;
};

// False when the stream holds at most one printer initialisation, so that its pages need not be
// held back; the search is by bytes, so graphics data can make it say true for one pass.
bool MayHoldPasses(Bytes stream, Model model);

}  // namespace preview
