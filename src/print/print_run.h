#pragma once
// The print run: the layout values formatter, composition and page output share, one or two
// passes over the input file, and the diagrams still queued at the end.
#include <string>

struct Program;

// Opens the picked file and prints it; false when the file cannot be opened.
bool RunPrintOnFile(Program& program, const std::string& path);

// The run on the already opened input (Program::reader.input).
void RunPrint(Program& program);

// The layout values of a pass: headline and footline by page parity, column width, number
// field, diagram offsets and indents for the given left and right margins.
void ComputeAlignedLines(Program& program);
void ComputeColumnWidth(Program& program);
void ComputeDiagramOffsets(Program& program, int oddMargin, int evenMargin);
