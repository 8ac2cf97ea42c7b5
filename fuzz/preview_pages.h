#pragma once
// What the preview fuzz targets share: a sink that checks every page and lets it go, as the
// writers do, and the input length they take.
#include <cstddef>

#include "interpret.h"

namespace preview_pages {

// Every form feed makes a page of several megabytes; a longer input would spend the run on
// clearing pages instead of reading commands.
inline constexpr std::size_t kMaxStream = 2048;

// Each page must have the paper's size.
class CheckingSink : public preview::PageSink {
 public:
  explicit CheckingSink(const preview::Paper& paper) : paper_(paper) {}
  void TakePage(preview::Page page) override {
    const double width = static_cast<double>(page.Width()) / page.XDpi();
    const double height = static_cast<double>(page.Height()) / page.YDpi();
    if (width < paper_.widthInches - 0.01 || width > paper_.widthInches + 0.01) __builtin_trap();
    if (height < paper_.heightInches - 0.01 || height > paper_.heightInches + 0.01) __builtin_trap();
  }

 private:
  preview::Paper paper_;
};

}  // namespace preview_pages
