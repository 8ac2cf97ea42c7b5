#pragma once
// The Print dialog: the kind of output, the input file, the pages, then the reading window in
// which the whole print run shows its progress.
struct Program;
struct OutputChoice;
struct PrintState;

// In the order of the dialog's list; puzzles only for PGN files.
enum class OutputKind { TextAndDiagrams = 0, Diagrams = 1, Text = 2, PureText = 3, Puzzles = 4 };

void PrintDialog(Program& program);

// The dialog's steps that the command line's print takes with its arguments as the answers.
// The print-run flags of an output kind.
void SetOutputKind(OutputChoice& print, OutputKind kind);
// Turns the range fromPage..toPage on or off; an empty "to" is "from", and a reversed range is
// turned round.
void SetPageRange(OutputChoice& print, bool on);
// Prints fileName in the reading window; a file that cannot be opened is reported.
void PrintInReadingWindow(Program& program);
