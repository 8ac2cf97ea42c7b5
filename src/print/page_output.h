#pragma once
// Page output: top margin, headline, body lines with bold switching, annotation brackets,
// symbols, diagram numbers and column gaps, footline and page end; the page's diagrams are
// printed inside the text, or their places recorded for the page printers.
struct PrintRun;
struct LineBuffers;
struct DriverOperations;

void PrintPageInline(PrintRun& driver, const LineBuffers& lines);
// The same where the caller knows the highest slot the page's diagram marks name (a page kept
// by the left-column pass, printed again for its right columns).
void PrintPageInline(PrintRun& driver, const LineBuffers& lines, int highestSlot);
void PrintPage(PrintRun& driver, const LineBuffers& lines);
void PrintHeadline(PrintRun& driver);
void PrintFootline(PrintRun& driver);
// LaserJet and Canon: prints the first k queued diagrams at their places on the page.
void PrintPageDiagrams(PrintRun& driver, int k);

// The driver operations page output calls.
const DriverOperations& PageDrivers(const PrintRun& driver);
