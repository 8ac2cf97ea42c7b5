// The driver dispatch is built alongside the readers. Until it is linked in, this weak
// definition stands in for it, and any test that reaches a full diagram queue fails loudly
// instead of silently printing nothing. The real definition overrides it.
#include <stdexcept>

#include "drivers/dispatch.h"

__attribute__((weak)) void PrintQueuedDiagrams(Program&) {
  throw std::logic_error("PrintQueuedDiagrams called before the driver dispatch is linked");
}
