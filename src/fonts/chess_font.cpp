#include "fonts/chess_font.h"

#include <cmath>

int DiagramLinesFor(const ChessFont& font) { return static_cast<int>(std::trunc(font.diagramHeightInches * 6.0)) + 1; }

int DiagramColumnsFor(const ChessFont& font) { return static_cast<int>(std::trunc(font.diagramWidthInches * 10.0)) + 1; }
