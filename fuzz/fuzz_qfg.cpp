// The 24-pin chess font loader on any file, for each of the three 24-pin models (their gap
// commands differ): see dot_font_run.h for what must hold.
#include <cstddef>
#include <cstdint>

#include "dot_font_run.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  for (const std::int8_t model : {IbmProprinter, EpsonLq, Nec24Pin})
    dot_font_run::LoadThenPrint({data, size}, model, kQfgFontFormat);
  return 0;
}
