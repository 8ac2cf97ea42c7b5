// The 9-pin chess font loader on any file: see dot_font_run.h for what must hold.
#include <cstddef>
#include <cstdint>

#include "dot_font_run.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  dot_font_run::LoadThenPrint({data, size}, NinePin, kXfgFontFormat);
  return 0;
}
