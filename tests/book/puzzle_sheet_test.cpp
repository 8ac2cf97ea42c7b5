/*
 * Checks the laying out of puzzle boards in a grid on PDF sheets, first by asking the grid for its
 * cells, then by drawing. The caption setter's draw callback stands in for text output and records
 * what would be written and where. Puzzles read from a PGN sample go through Add() to Finish(),
 * and the recorded captions are then held against the cell positions the same grid reports.
 */
#include "book/puzzle_sheet.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "book/book_document.h"
#include "book/book_support.h"
#include "input/puzzle_reader.h"
#include "input/reader_harness.h"

namespace {

constexpr double kMargin = 20 * kPointsPerMillimetre;

SheetArea InsideMargins(PaperSize paper) { return {kMargin, kMargin, paper.width - 2 * kMargin, paper.height - 2 * kMargin}; }

// The tests repeat this leading of 12 as a plain number in the cell height, the row gap and the
// distance between captions, so they change together.
CaptionSetter NoCaptions() {
  CaptionSetter captions;
  captions.leading = 12;
  return captions;
}

TEST(PuzzleSheets, GridFillsThePageInsideTheMargins) {
  struct Case {
    const char* name;
    PaperSize paper;
    // In points, 0 for the default size. A board 60 mm wide has squares of 60 / 8 = 7.5 mm.
    double squareSize;
    int columns;  // 0: any
  };
  const Case cases[] = {
      {"A4, boards of the default size", kPaperA4, 0, PuzzleSheets::kDefaultColumns},
      {"Letter, boards of the default size", kPaperLetter, 0, PuzzleSheets::kDefaultColumns},
      {"A4, boards of 60 mm", kPaperA4, 60 * kPointsPerMillimetre / 8, 2},
      {"A4, boards of 30 mm", kPaperA4, 30 * kPointsPerMillimetre / 8, 4},
      {"a board larger than the paper", {200, 180}, 40, 1},
  };
  for (const Case& c : cases) {
    // The document appends to bytes through a reference, so bytes is declared first and outlives
    // it.
    std::vector<unsigned char> bytes;
    auto document = book_test::PdfInto(bytes, c.paper);
    BoardFonts fonts;
    const SheetArea area = InsideMargins(c.paper);
    PuzzleSheets sheets(*document, area, c.squareSize, fonts, NoCaptions());
    if (c.columns > 0) {
      EXPECT_EQ(sheets.Columns(), c.columns) << c.name;
    }
    EXPECT_GE(sheets.Rows(), 1) << c.name;
    // Measured from the style in use, not from c.squareSize: a board of 8 * 40 = 320 points must
    // come out smaller to fit paper 200 wide.
    const BoardExtent extent = MeasureBoard(sheets.Style());
    // The captions add 2.35 * 12 = 28.2 points below the board.
    const double cellHeight = extent.height + 2.35 * 12;
    const int last = sheets.Columns() * sheets.Rows() - 1;
    for (int n = 0; n <= last; ++n) {
      EXPECT_GE(sheets.CellLeft(n), area.left - 1e-6) << c.name << " cell " << n;
      EXPECT_LE(sheets.CellLeft(n) + extent.width, area.left + area.width + 1e-6) << c.name << " cell " << n;
      EXPECT_GE(sheets.CellTop(n), area.top - 1e-6) << c.name << " cell " << n;
      EXPECT_LE(sheets.CellTop(n) + cellHeight, area.top + area.height + 1e-6) << c.name << " cell " << n;
      if (n % sheets.Columns() > 0) {  // side by side without overlapping
        EXPECT_GE(sheets.CellLeft(n) - sheets.CellLeft(n - 1), extent.width) << c.name;
      }
      // Cells count row by row, so the cell one row up is Columns() back.
      if (n >= sheets.Columns()) {
        EXPECT_GE(sheets.CellTop(n) - sheets.CellTop(n - sheets.Columns()), cellHeight) << c.name;
      }
    }
    // Spare width goes between the columns, so the last one ends at the right margin; a single
    // column has no gap to widen.
    if (sheets.Columns() > 1) {
      EXPECT_NEAR(sheets.CellLeft(last) + extent.width, area.left + area.width, 1e-6) << c.name;
    }
    if (sheets.Rows() > 1) {
      EXPECT_NEAR(sheets.CellTop(last) + cellHeight, area.top + area.height, 1e-6) << c.name;
    }
    // No room is left for another column or row of boards.
    EXPECT_GT((sheets.Columns() + 1) * extent.width + sheets.Columns() * PuzzleSheets::kGapAcross, area.width) << c.name;
    EXPECT_GT((sheets.Rows() + 1) * cellHeight + sheets.Rows() * 12, area.height) << c.name;
  }
}

TEST(PuzzleSheets, EveryPuzzleOfTheSampleHasItsBoardAndCaptionOnASheet) {
  std::vector<unsigned char> bytes;
  auto document = book_test::PdfInto(bytes);
  BoardFonts fonts;
  struct Caption {
    int sheet;
    double x, y;
    std::string text;
  };
  std::vector<Caption> captions;
  CaptionSetter setter = NoCaptions();
  // The callback is needed to construct the sheets it asks, so it reaches them through this
  // pointer, which must be set before anything is drawn.
  PuzzleSheets* sheetsSeen = nullptr;
  setter.draw = [&](cairo_t*, double x, double y, double width, const std::string& text, CaptionSetter::Line) {
    EXPECT_GT(width, 0);
    // SheetsDrawn() does not yet count the sheet being drawn, which makes it that sheet's index
    // from 0.
    captions.push_back({sheetsSeen->SheetsDrawn(), x, y, text});
  };
  int decorated = 0;
  PuzzleSheets sheets(*document, InsideMargins(kPaperA4), 0, fonts, setter, [&](cairo_t*) { ++decorated; });
  sheetsSeen = &sheets;

  reader_test::ReaderRun run;
  run.Open(std::string(VEMTRAX_SAMPLES) + "/puzzles.pgn");
  std::vector<Puzzle> puzzles;
  ReadPgnPuzzles(*run.test, [&](const Puzzle& puzzle) {
    puzzles.push_back(puzzle);
    // The puzzle is already in the list, so its size numbers the first one 1.
    sheets.Add({puzzle.board, puzzle.rotated, puzzle.whiteToMove, static_cast<int>(puzzles.size()), puzzle.title});
  });
  sheets.Finish();
  ASSERT_EQ(puzzles.size(), 12u);
  const int perSheet = sheets.Columns() * sheets.Rows();
  // Rounded up, as a partly filled sheet counts: 5 to a sheet would give 16 / 5 = 3.
  EXPECT_EQ(sheets.SheetsDrawn(), (12 + perSheet - 1) / perSheet);
  EXPECT_EQ(decorated, sheets.SheetsDrawn());
  ASSERT_TRUE(document->Finish());
  EXPECT_EQ(document->Pages(), sheets.SheetsDrawn());

  // Each puzzle leaves its heading at 2n and its side to move at 2n + 1; the loop relies on this
  // count.
  ASSERT_EQ(captions.size(), 2 * puzzles.size());
  const BoardExtent extent = MeasureBoard(sheets.Style());
  for (std::size_t n = 0; n < puzzles.size(); ++n) {
    const Caption& heading = captions[2 * n];
    const Caption& side = captions[2 * n + 1];
    const int cell = static_cast<int>(n) % perSheet;
    EXPECT_EQ(heading.sheet, static_cast<int>(n) / perSheet);
    EXPECT_EQ(heading.text, std::to_string(n + 1) + ". " + puzzles[n].title);
    EXPECT_EQ(side.text, puzzles[n].whiteToMove ? "White to move" : "Black to move");
    // Centred under the board's squares, the side to move below the heading.
    EXPECT_DOUBLE_EQ(heading.x, sheets.CellLeft(cell) + extent.squaresLeft + 4 * sheets.Style().squareSize);
    EXPECT_GT(heading.y, sheets.CellTop(cell) + extent.height);
    EXPECT_DOUBLE_EQ(side.y - heading.y, 12);
  }
  // Fixed texts, since the loop only compares captions with what the reader returned. Index 3 is
  // the second puzzle's side to move.
  EXPECT_EQ(captions[0].text, "1. Back-rank mate");
  EXPECT_EQ(captions[3].text, "Black to move");
}

TEST(PuzzleSheets, NothingAddedDrawsNoSheet) {
  std::vector<unsigned char> bytes;
  auto document = book_test::PdfInto(bytes);
  BoardFonts fonts;
  PuzzleSheets sheets(*document, InsideMargins(kPaperA4), 0, fonts, NoCaptions());
  sheets.Finish();
  EXPECT_EQ(sheets.SheetsDrawn(), 0);
  EXPECT_EQ(document->Pages(), 0);
}

}  // namespace
