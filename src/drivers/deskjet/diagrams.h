#pragma once
// DeskJet diagrams: one inside the running text, or every queued diagram on a diagram sheet,
// drawn as raster graphics inside a raster frame.
#include <cstdint>

struct PrintRun;

// Draws queue slot `slot` with its frame from column x (a negative x counts as 0), starting 28
// dots above the current line, and leaves the cursor below the room page output keeps for it.
void PrintDiagramHereDeskJet(PrintRun& driver, int slot, std::int32_t x);

// Prints queue slots 0 .. count - 1 at their sheet positions, numbered, ends the page and
// empties the queue. A cancel returns at once: no page end, and the queue keeps its diagrams.
void PrintDiagramSheetDeskJet(PrintRun& driver);
