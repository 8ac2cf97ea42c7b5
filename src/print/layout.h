#pragma once
// The state a printing pass starts from and the layout values formatter, page composition and
// page output share: column width, number field, indents, aligned headline and footline,
// diagram places. The print run sets these before every pass.
#include <cstdint>

struct ChessFont;
struct Parameters;
struct ReadPass;
struct PrintState;
struct RunLayout;

// The pass reset: empty paragraph and pending list, first page number, first line bold. It
// leaves abortFlag alone: the run clears that once, and a right-column pass keeps it.
void ResetPrintPass(ReadPass& pass);
// What a run changes in the settings it prints with, kept afterwards: a right margin of 1 where
// neither margin is set, and a gap between two columns that leaves them an even width.
void AdjustSettingsForRun(Parameters& p);
// Headline and footline by page parity, column width (the gap one wider where the columns
// would differ), number field beside a diagram of diagramColumns cells, indents, column gap and
// the font's diagram places for the margins of the first pass.
void ComputePrintLayout(const Parameters& p, PrintState& print, const ChessFont& font, int diagramColumns);
// The places of a diagram centred in the left column, for the left margins of odd and even
// pages (a right-column pass gives margins shifted by a column and the gap).
void ComputeDiagramPlaces(RunLayout& layout, std::int8_t printer, int glyphColumns, int oddMargin, int evenMargin);
