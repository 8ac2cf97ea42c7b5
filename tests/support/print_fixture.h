#pragma once
// A program set up for a text print: layout values computed, pass state reset, printer
// strings that show themselves in the byte stream, and a driver table that records its calls.
#include <string>

#include "drivers/dispatch.h"
#include "support/bytes_readable.h"
#include "support/test_platform.h"

// Driver operations that write what they were asked to do into the byte stream, e.g.
// "{here 0 3+5}", "{at 0 x=120}", "{symbol 180 @12}", "{page diagrams 2 #7}".
const DriverOperations& RecordingDriverTable();

struct PrintFixture {
  PrintFixture();
  // Computes the layout and resets the pass for the current parameters.
  void Prepare();
  Program& program() { return *test.program; }
  std::string Bytes() { return ReadableBytes(test.port().bytes); }
  void ClearBytes() { test.port().bytes.clear(); }

  TestProgram test;
};
