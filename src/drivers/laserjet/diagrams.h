#pragma once
// LaserJet diagrams: eight rows of the downloaded chessmen font inside a double frame of PCL
// filled rectangles, placed at the positions page output or the sheet layout recorded.
struct PrintRun;

// A square outline size - 1 dots across with bars thickness - 1 dots thick, from the cursor;
// the cursor ends where it started.
void DrawFrameLaserJet(PrintRun& driver, int size, int thickness);

// Prints queue slots 0 .. count - 1 at diagramPositions, ejects the page and empties the
// queue; nothing at all for an empty queue. A cancel leaves the queue as it was.
void PrintPageDiagramsLaserJet(PrintRun& driver);
