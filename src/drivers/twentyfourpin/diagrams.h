#pragma once
// 24-pin diagrams (IBM Proprinter (AGM), Epson LQ, NEC 24-pin): one inside the running text, or
// every queued diagram on a diagram sheet.
#include "records/diagram_place.h"

struct PrintRun;

// Draws queue slot `slot` offset.chars cells plus offset.dots dots from the left edge. Every
// band but the last feeds a whole band; the last feeds what is left of the diagram's lines.
void PrintDiagramHere24Pin(PrintRun& driver, int slot, DiagramOffset offset);

// Prints queue slots 0 .. count - 1 side by side, numbered, ends the page and empties the queue.
// A cancel returns at once and the queue keeps its diagrams.
void PrintDiagramSheet24Pin(PrintRun& driver);
