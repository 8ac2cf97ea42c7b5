#pragma once
// A game's position as a diagram of the queue: where the PGN readers turn the board they follow
// into the board they print.
#include "chess/position.h"
#include "records/diagram.h"

Diagram DiagramOf(const chess::Position& position);
