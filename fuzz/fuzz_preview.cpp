// Any byte stream, read as any printer's, must render without a crash, a hang or an exception,
// and its pages must pass the checks of preview_pages.h. The first byte picks the printer model.
#include <cstddef>
#include <cstdint>
#include <span>

#include "preview_pages.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1 || size > 1 + preview_pages::kMaxStream) return 0;
  constexpr preview::Model kModels[] = {preview::Model::NinePin,  preview::Model::Proprinter, preview::Model::EpsonLq,
                                        preview::Model::Nec24,    preview::Model::DeskJet,    preview::Model::LaserJet,
                                        preview::Model::Canon};
  const preview::Model model = kModels[data[0] % 7];
  const preview::Paper& paper = data[0] & 0x80 ? preview::kLetter : preview::kA4;
  preview_pages::CheckingSink sink(paper);
  preview::UnknownCommands unknown;
  preview::Interpret(std::span<const std::uint8_t>(data + 1, size - 1), model, paper, sink, unknown);
  return 0;
}
