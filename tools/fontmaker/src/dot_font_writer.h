#pragma once
// Writes the chess fonts of the dot-matrix printers (XFG for the 9-pin printer, QFG for the
// 24-pin printers): square codes 1..25, each R rows of N bytes, every byte scrambled by its
// place in the row with the program's own base value.
#include <array>
#include <cstdint>
#include <vector>

#include "square_pictures.h"

// Squares of N dots across and 8R dots down; the picture of code 0 is not written (the
// program makes it).
std::vector<std::uint8_t> WriteDotFont(const std::array<Bitmap, kSquareCodes>& squares);
