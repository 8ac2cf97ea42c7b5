#pragma once
// Pictures of made fonts for people to look at: a board in the opening position with every
// square picture below it, or a row of symbols, drawn at a common 600 pixels per inch so that
// fonts for different printers can be compared, and written as PNG.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "bitmap.h"
#include "square_pictures.h"

inline constexpr double kPreviewPixelsPerInch = 600;

// A picture at the printer's resolution; dots black on white, each printed as a round dot of
// the printer's own size, so that a hatching looks as dark as it will on paper.
struct PrintedPicture {
  Bitmap dots;
  double dotsPerInchX = 300;
  double dotsPerInchY = 300;
  double dotInches = 1.0 / 250;  // the diameter of a printed dot
};

// The size of a printed dot: a 9-pin wire, a 24-pin wire, a laser or inkjet dot.
double PrintedDotInches(double dotsPerInchX);

PrintedPicture BoardSheet(const std::array<Bitmap, kSquareCodes>& squares, double dotsPerInchX, double dotsPerInchY);
PrintedPicture SymbolSheet(const std::vector<Bitmap>& symbols);

// Throws std::runtime_error when the file cannot be written.
void WritePreviewPng(const std::string& path, const PrintedPicture& picture);
