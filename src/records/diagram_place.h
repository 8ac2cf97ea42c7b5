#pragma once
// Where a diagram goes, as page output works it out and the drivers print it.
#include <cstdint>

// Dot-matrix printers: from the left of the line, in character cells and then dots.
struct DiagramOffset {
  std::uint8_t chars = 0;  // character cells
  std::uint8_t dots = 0;   // dots within the next cell
};

// Page printers: the diagram's place on the page.
struct DiagramPosition {
  std::int32_t x = 0, y = 0;  // 1/300 inch
};
