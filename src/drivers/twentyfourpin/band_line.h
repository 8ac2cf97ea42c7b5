#pragma once
// The 24-pin printers draw a band of 24 dot rows in one pass: a band line is the graphics
// command and three bytes per dot column, top strip first.
#include <cstdint>

#include "drivers/dot_bands.h"
#include "records/diagram_place.h"

extern const FramePatterns kTwentyFourPinFrame;

// Puts the band line of the diagram for the band the state is at.
void PutBandLine(PortBlock& block, const ChessFont& font, const TabledDiagram& diagram, const SubRowState& state);

// Fills font.lineColumns from the glyph buffer (after the glyphs have changed).
void BuildLineColumns(ChessFont& font);
// The diagram tabled for font.lineColumns.
TabledDiagram TabledForLines(const ChessFont& font, const Diagram& diagram);

// How a band line of a diagram in the text starts: the IBM Proprinter (AGM) moves with blanks
// and blank graphics columns, the Epson LQ and NEC with ESC "\".
void PutLineStart24Pin(PortBlock& block, std::int8_t printerType, DiagramOffset offset);
