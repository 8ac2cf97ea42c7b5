#pragma once
// The Print dialog: the kind of output, the input file, the pages, then the reading window in
// which the whole print run shows its progress.
struct Program;

enum class OutputKind { TextAndDiagrams = 0, Diagrams = 1, Text = 2, PureText = 3 };

void PrintDialog(Program& program);
