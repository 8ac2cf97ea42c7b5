#pragma once
// What each printer family can do, one record per family. The program asks these questions of
// the record instead of testing the model's number; the driver table (drivers/dispatch) is keyed
// by the record's class. A new device gets a model number (records/parameters.h), a record here
// and, if it prints through a driver, its operations in the driver table.
#include <cstdint>

enum class PrinterClass : std::uint8_t { NinePin, TwentyFourPin, DeskJet, LaserJet, Canon, Book, None };

// The chess font format a family prints its diagrams with.
enum class ChessFontFormat : std::uint8_t { None, Xfg, Qfg, Dfg };

struct PrinterFamily {
  PrinterClass printerClass = PrinterClass::None;
  ChessFontFormat chessFont = ChessFontFormat::None;
  // Takes the symbol font: loaded at start-up and when the Options dialog turns to this model.
  bool takesSymbolFont = false;
  // Prints a diagram inside the text, line by line down the page; a two-column run with
  // diagrams then prints its columns in two passes.
  bool printsDiagramsInText = false;
  // Places the page's diagrams after its text, at the positions the text recorded; the diagrams
  // never print as a sheet of their own there, and "Both columns" means nothing.
  bool placesDiagramsOnPage = false;
  // Letters beyond ASCII go out in Roman-8, through the page printers' byte map.
  bool textInRoman8 = false;
  // A text line's symbols are drawn over it once its text is out, not selected within the text.
  bool symbolsAfterText = false;
  // The symbol command drops the text's weight: the line's weight is selected again after it.
  bool symbolDropsWeight = false;
  // A diagram in the text is aimed by text cells and dots within a cell: the dots of a cell and
  // of the diagram's frame. 0 dots: it is aimed at a position in 1/300 inch.
  int textCellDots = 0;
  int diagramFrameDots = 0;
  // A diagram placed on the page stands this far below its recorded line (1/300 inch).
  int placedDiagramDrop = 0;
  // Sets its own pages as a PDF and draws its boards as vectors (the book): no driver, no
  // chess font, and its ports carry the PDF's bytes.
  bool typesetsPdf = false;
};

// The record of printerType's family; a number that names no printer model gets a record that
// can do nothing (class None).
const PrinterFamily& FamilyOf(int printerType);
