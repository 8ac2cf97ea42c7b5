// Any byte stream, read as any printer's, must render without a crash, a hang or an exception,
// and its pages must pass the checks of preview_pages.h. The first byte picks the printer model.
// The same stream handed over in parts, as a port or a pipe hands it, must give the same pages.
#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "preview/printer_stream.h"
#include "preview_pages.h"

namespace {

// What tells pages apart: their marks and where they are, and their dots.
class DigestSink : public preview::PageSink {
 public:
  explicit DigestSink(const preview::Paper& paper) : check_(paper) {}
  void TakePage(preview::Page page) override {
    std::uint64_t digest = page.Texts().size();  // wraps round, as a digest may
    for (const preview::TextMark& mark : page.Texts())
      digest = digest * 31 + static_cast<std::uint64_t>(mark.x) * 7 + static_cast<std::uint64_t>(mark.y) * 3 + mark.character;
    for (int y = 0; page.HasDots() && y < page.Height(); ++y)
      for (int i = 0; i < page.Stride(); ++i) digest = digest * 3 + static_cast<std::uint64_t>(page.Row(y)[i]) * (y + i + 1);
    digests.push_back(digest);
    check_.TakePage(std::move(page));
  }
  std::vector<std::uint64_t> digests;

 private:
  preview_pages::CheckingSink check_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1 || size > 1 + preview_pages::kMaxStream) return 0;
  constexpr preview::Model kModels[] = {preview::Model::NinePin,  preview::Model::Proprinter, preview::Model::EpsonLq,
                                        preview::Model::Nec24,    preview::Model::DeskJet,    preview::Model::LaserJet,
                                        preview::Model::Canon};
  const preview::Model model = kModels[data[0] % 7];
  const preview::Paper& paper = data[0] & 0x80 ? preview::kLetter : preview::kA4;
  const std::span<const std::uint8_t> stream(data + 1, size - 1);
  DigestSink whole(paper);
  preview::UnknownCommands unknown;
  preview::Interpret(stream, model, paper, whole, unknown);

  DigestSink parts(paper);
  preview::UnknownCommands partsUnknown;
  preview::PrinterStream printer(model, paper, parts, partsUnknown, preview::Passes::Together);
  const std::size_t part = 1 + size % 17;
  for (std::size_t at = 0; at < stream.size(); at += part) printer.Feed(stream.subspan(at, std::min(part, stream.size() - at)));
  printer.Finish();
  if (parts.digests != whole.digests || partsUnknown.Total() != unknown.Total()) __builtin_trap();
  return 0;
}
