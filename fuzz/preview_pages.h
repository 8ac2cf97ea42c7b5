#pragma once
// What the preview fuzz targets share: a sink that checks every page and lets it go, as the
// writers do, and the input length they take.
#include <bit>
#include <cstddef>
#include <cstdint>

#include "preview/dot_regions.h"
#include "preview/interpret.h"

namespace preview_pages {

// Every form feed makes a page of several megabytes; a longer input would spend the run on
// clearing pages instead of reading commands.
inline constexpr std::size_t kMaxStream = 2048;

// Each page must have the paper's size, and the regions a PDF page draws its dots as must hold
// each dot of the page once.
class CheckingSink : public preview::PageSink {
 public:
  explicit CheckingSink(const preview::Paper& paper) : paper_(paper) {}
  void TakePage(preview::Page page) override {
    const double width = static_cast<double>(page.Width()) / page.XDpi();
    const double height = static_cast<double>(page.Height()) / page.YDpi();
    if (width < paper_.widthInches - 0.01 || width > paper_.widthInches + 0.01) __builtin_trap();
    if (height < paper_.heightInches - 0.01 || height > paper_.heightInches + 0.01) __builtin_trap();
    if (!page.HasDots()) return;
    const preview::DotRows rows{page.Row(0), page.Stride(), page.Height()};
    long onPage = 0, inRegions = 0;
    for (int y = 0; y < page.Height(); ++y)
      for (int i = 0; i < page.Stride(); ++i) onPage += std::popcount(page.Row(y)[i]);
    for (const preview::DotRegion& region : preview::FindDotRegions(rows)) {
      if (region.x < 0 || region.y < 0 || region.x + region.width > page.Width() || region.y + region.height > page.Height())
        __builtin_trap();
      for (const std::uint8_t byte : preview::CutRegion(rows, region)) inRegions += std::popcount(byte);
    }
    if (inRegions != onPage) __builtin_trap();
  }

 private:
  preview::Paper paper_;
};

}  // namespace preview_pages
