#pragma once
// The "puzzles" output of a PGN file: diagram sheets with one board per game and whose move it
// is under every board, then the solutions as text pages through the formatter.
struct ReadPass;
class TextSink;

// The passes of a puzzle print, once the run has set up its layout and the diagram room.
void RunPuzzlePasses(ReadPass& pass, TextSink& sink);
