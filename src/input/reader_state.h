#pragma once
// The reader's state during one pass over an export.
#include <cstdint>
#include <string>

#include "input/input_file.h"
#include "records/diagram.h"

struct ReaderState {
  InputFile input;          // opened or rewound by the print run before each pass
  std::string currentLine;  // the line last read, normalised; at most 255 characters
  std::string title;        // a game's title put together, kept for its buffer
  std::uint8_t parsePosition = 0;
  bool entryWhite = true;
  std::uint8_t entryPiece = 0;
  bool inAnnotation = false;
  int blockNesting = 0;  // TXT blocks open inside each other while ReadTxtBlock runs
  // Games and diagrams read in this pass, for the end-of-input check and progress reports
  // (the diagrams' running number is 16 bits wide and wraps).
  std::uint32_t gamesRead = 0;
  std::uint32_t diagramsRead = 0;
  // The input ended without a game: its error is the form's "no game" error, which the command
  // line tells in words of its own.
  bool noGameFound = false;
  // PGN games with a flaw (a move that cannot be played, a set-up that cannot arise) in this
  // run, and the last flaw's move as written and its game's name, for the command line's
  // warnings. With stopAtFlaw the first flaw ends the reading.
  std::uint32_t flawedGames = 0;
  std::string flawWritten, flawGame;
  bool stopAtFlaw = false;
  // Where a diagram line is parsed while all queue slots are taken (the outputs that never
  // print queued diagrams): the diagram is counted but kept out of the queue.
  Diagram overflowDiagram;

  // A new pass over the input: nothing read of it yet.
  void StartPass() {
    inAnnotation = false;
    gamesRead = 0;
    diagramsRead = 0;
    noGameFound = false;
  }
};
