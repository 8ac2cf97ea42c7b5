#pragma once
// The print run: one or two passes over the input file, and the diagrams still queued at the
// end. The layout values the passes share come from print/layout.h.
#include <string>

struct Program;

// Opens the file and prints it; false when the file cannot be opened.
bool RunPrintOnFile(Program& program, const std::string& path);

// The run on the already opened input (the read pass's reader.input).
void RunPrint(Program& program);
