#pragma once
// Page output: top margin, headline, body lines with bold switching, annotation brackets,
// symbols, diagram numbers and column gaps, footline and page end; the page's diagrams are
// printed inside the text, or their places recorded for the page printers.
struct Program;
struct DriverOperations;

void PrintPageInline(Program& program);
void PrintPage(Program& program);
void PrintHeadline(Program& program);
void PrintFootline(Program& program);
// LaserJet and Canon: prints the first k queued diagrams at their places on the page.
void PrintPageDiagrams(Program& program, int k);

// The driver operations page output calls.
const DriverOperations& PageDrivers(const Program& program);
