#pragma once
// When the diagrams queued so far are printed as a sheet of their own. The run alone decides:
// the readers only hand their diagrams on.
struct DriverOperations;
struct PrintRun;

enum class SheetMoment {
  DiagramQueued,  // a diagram, or a puzzle's board, went into the queue
  InputEnd,       // a pass read its input to the end
  RangeEnd,       // the page that ends the page range was printed
};

// A full queue is a sheet unless the pages print the diagrams; what is left at the end of the
// input is one unless the run stopped, and at the end of the page range unless the page
// printers placed it on the pages.
bool SheetDue(const PrintRun& run, SheetMoment moment);

// Prints the queue as a sheet when SheetDue says so, with the printer's driver operations or
// the given ones.
void PrintSheetIfDue(PrintRun& run, SheetMoment moment);
void PrintSheetIfDue(PrintRun& run, SheetMoment moment, const DriverOperations& operations);
