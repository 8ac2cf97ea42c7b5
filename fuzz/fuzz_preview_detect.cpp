// The preview's model detection on any stream, then the stream read as the printer it named,
// as the command does without --printer: detection must name a model or say why it cannot,
// and the pages must pass the checks of preview_pages.h.
#include <cstddef>
#include <cstdint>
#include <span>

#include "preview/detect.h"
#include "preview_pages.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size > preview_pages::kMaxStream) return 0;
  const std::span<const std::uint8_t> stream(data, size);
  const preview::Detection detection = preview::DetectModel(stream);
  if (detection.model.has_value() == !detection.problem.empty()) __builtin_trap();
  if (!detection.model) return 0;
  preview_pages::CheckingSink sink(preview::kA4);
  preview::UnknownCommands unknown;
  preview::Interpret(stream, *detection.model, preview::kA4, sink, unknown);
  return 0;
}
