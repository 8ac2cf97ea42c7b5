// Any byte stream, read as any printer's, must render without a crash, a hang or an exception,
// every page it gives must be the paper's size, and the regions a PDF page draws its dots as
// must hold each dot of the page once. The first byte picks the printer model.
#include <bit>
#include <cstddef>
#include <cstdint>
#include <span>

#include "dot_regions.h"
#include "interpret.h"

namespace {

// Checks each page and lets it go, as the writers do.
class CheckingSink : public preview::PageSink {
 public:
  explicit CheckingSink(const preview::Paper& paper) : paper_(paper) {}
  void TakePage(preview::Page page) override {
    const double width = static_cast<double>(page.Width()) / page.XDpi();
    const double height = static_cast<double>(page.Height()) / page.YDpi();
    if (width < paper_.widthInches - 0.01 || width > paper_.widthInches + 0.01) __builtin_trap();
    if (height < paper_.heightInches - 0.01 || height > paper_.heightInches + 0.01) __builtin_trap();
    if (!page.HasDots()) return;
    const preview::DotRows rows{page.Row(0), page.Stride(), page.Width(), page.Height()};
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

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  constexpr preview::Model kModels[] = {preview::Model::NinePin,  preview::Model::Proprinter, preview::Model::EpsonLq,
                                        preview::Model::Nec24,    preview::Model::DeskJet,    preview::Model::LaserJet,
                                        preview::Model::Canon};
  const preview::Model model = kModels[data[0] % 7];
  const preview::Paper& paper = data[0] & 0x80 ? preview::kLetter : preview::kA4;
  CheckingSink sink(paper);
  preview::UnknownCommands unknown;
  preview::Interpret(std::span<const std::uint8_t>(data + 1, size - 1), model, paper, sink, unknown);
  return 0;
}
