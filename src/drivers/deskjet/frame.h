#pragma once
// The frame around a DeskJet diagram, as raster rows. With W the square width in dots (a
// multiple of 8), a frame row is W + 4 bytes: 8W + 28 dots of frame and 4 white dots; the
// board's squares lie in dots 14 .. 8W + 13.
#include <cstdint>
#include <string>
#include <vector>

struct PrintRun;

enum class FrameRow {
  OuterBar,    // A: all black
  OuterSides,  // B: 5 black, white, 5 black
  InnerBar,    // C: 5 black, 5 white, black, 5 white, 5 black
  InnerSides,  // D: as C, but only 2 black dots at each side of the board
};

std::vector<std::uint8_t> FrameRowBytes(FrameRow row, int squareWidth);

// The 14 rows of the top or bottom edge, in raster graphics of their own.
std::string FrameEdgeCommands(bool top, int squareWidth);

// The edge at the current cursor, with the square width of the chessmen font's geometry.
void FrameTopDeskJet(PrintRun& driver);
void FrameBottomDeskJet(PrintRun& driver);
