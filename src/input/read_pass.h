#pragma once
// One pass of the readers over an input file: where they are in it, the desk for progress and
// errors, and the print run they read for (its diagram queue, its output flags, whether it is
// to stop).
#include <cstdint>

#include "drivers/print_run.h"
#include "input/reader_state.h"
#include "ui/desk.h"
#include "ui/error_dialog.h"

struct ReadPass {
  ReadPass(Desk& desk, PrintRun& run) : desk(desk), run(run) {}
  ReadPass(const ReadPass&) = delete;
  ReadPass& operator=(const ReadPass&) = delete;

  ReaderState reader;
  std::uint32_t lineNumber = 0;  // 32 bits: a large export has more lines than 16 bits count
  Desk& desk;
  PrintRun& run;

  // Where a reading error is: the line just read, in the file being printed.
  ErrorPlace errorPlace() const { return {lineNumber, run.fileName}; }
};
