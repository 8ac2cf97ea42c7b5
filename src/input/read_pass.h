#pragma once
// One pass of the readers over an input file: where they are in it.
#include <cstdint>

#include "input/reader_state.h"

struct ReadPass {
  ReaderState reader;
  std::uint32_t lineNumber = 0;  // 32 bits: a large export has more lines than 16 bits count
};
