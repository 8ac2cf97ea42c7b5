#pragma once
// The captions of a puzzle sheet: a line under each board that says whose move it is, centred on
// the board in the text font. Where the boards of a row stand closer than a caption is wide, the
// row's captions go in the printer's narrow pitch, so that they do not run into each other.
#include <string>
#include <string_view>

#include "records/diagram.h"

struct PrintRun;
struct DiagramPosition;

// Empty for a board without a caption.
std::string_view CaptionText(Caption caption);

// The dot-matrix printers, in the text line under a sheet row of boards first..last: each caption
// centred on its board, the first board's middle firstMiddle dots from the left edge, the next
// ones pitch dots apart. cell and narrowCell are the widths of a character at 10 characters per
// inch and in condensed print. Sends nothing and returns false when no board has a caption; the
// caller ends the line.
bool SendCaptionLineDotMatrix(PrintRun& driver, int first, int last, double firstMiddle, double pitch, double cell,
                              double narrowCell);

// The page printers: where a board's caption stands, its baseline kCaptionDrop dots below the
// frame whose top left corner is at. middleOffset is the board's middle from the frame's left
// edge, frameHeight the frame's height, cell and narrowCell as above.
struct CaptionPlace {
  int x = 0, y = 0;
  bool narrow = false;
};
inline constexpr int kCaptionDrop = 40;
CaptionPlace PageCaptionPlace(const PrintRun& driver, const DiagramPosition& at, int middleOffset, int frameHeight,
                              double cell, double narrowCell);

// The line that ends a dot-matrix or DeskJet diagram sheet: kDiagramsOf and the printed file's
// name, given without its directories (a handout shows no home directory) and in the printer's
// code, shortened to what the sheet's 80 columns leave.
inline constexpr std::string_view kDiagramsOf = "Diagrams of ";
std::string SheetFileName(std::string_view name);
// Ends a dot-matrix or DeskJet diagram sheet: the line naming the file (name in the printer's
// code, shortened by SheetFileName), the printer's closing bytes and a form feed. A sheet sent
// whole leaves the queue empty.
void EndDiagramSheet(PrintRun& driver, std::string_view name, std::string_view closing);
