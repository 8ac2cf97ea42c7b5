#pragma once
// 9-pin diagrams: one inside the running text, or every queued diagram on a diagram sheet.
#include "records/diagram_place.h"

struct PrintRun;

// Draws queue slot `slot` offset.chars cells plus offset.dots dots from the left edge, starting
// at the current paper position, and leaves the paper below the diagram's lines with the head
// at the left edge.
void PrintDiagramHere9Pin(PrintRun& driver, int slot, DiagramOffset offset);

// Prints queue slots 0 .. count - 1 side by side, numbered, ends the page and empties the queue.
// A cancel returns at once and the queue keeps its diagrams.
void PrintDiagramSheet9Pin(PrintRun& driver);
