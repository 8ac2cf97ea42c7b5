#include "passes.h"

#include <string_view>
#include <utility>

namespace preview {

void SheetStack::TakePage(Page page) {
  if (nextSheet_ < sheets_.size()) {
    sheets_[nextSheet_].PrintOver(page);
  } else {
    sheets_.push_back(std::move(page));
  }
  ++nextSheet_;
}

void SheetStack::PrinterInitialised() { nextSheet_ = 0; }

void SheetStack::Finish() {
  for (Page& sheet : sheets_) next_.TakePage(std::move(sheet));
  sheets_.clear();
  nextSheet_ = 0;
}

namespace {

// The commands that begin a pass: the drivers' printer initialisations, on the printers whose
// two-column runs print in passes.
std::string_view InitialisationOf(Model model) {
  switch (model) {
    case Model::NinePin: case Model::EpsonLq: case Model::Nec24: return "\x1B@";
    case Model::Proprinter: return "\x1B[K";
    case Model::DeskJet: return "\x1B" "E";
    case Model::LaserJet: case Model::Canon: break;  // both columns at once: each page is a sheet
  }
  return {};
}

}  // namespace

bool MayHoldPasses(Bytes stream, Model model) {
  const std::string_view init = InitialisationOf(model);
  if (init.empty()) return false;
  const std::string_view bytes(reinterpret_cast<const char*>(stream.data()), stream.size());
  const std::size_t first = bytes.find(init);
  return first != std::string_view::npos && bytes.find(init, first + init.size()) != std::string_view::npos;
}

}  // namespace preview
