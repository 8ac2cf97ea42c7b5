// From the export to the rendered page: the sample export is read, its diagrams are printed by the
// program's own drivers, and the preview must show every square's glyph where the driver put it.
#include <gtest/gtest.h>

#include "drivers/dispatch.h"
#include "drivers/ninepin/xfg_font.h"
#include "drivers/port.h"
#include "drivers/twentyfourpin/qfg_font.h"
#include "input/reader_harness.h"
#include "preview/preview_support.h"
#include "support/dot_matrix_fonts.h"

namespace {

using preview::Model;

struct Family {
  const char* name;
  Model model;
  std::int8_t printerType;
  int rows, columns;        // R strips of 8 dots, N dot columns per square
  int width;                // dots across a diagram, frame included
  int blankRowsAboveFrame;  // the 9-pin frame leaves the top dot row of its first band empty
  int symbolColumns, symbolPinRows;
};

std::uint8_t GlyphByte(const Family& f, int code, int j, int k) {
  if (code != 0) return DistinctGlyphByte(code, j, k);
  if (f.model != Model::NinePin) return 0;
  return k == 1 ? 0xFF : j == 1 ? 0x80 : 0x00;  // the 9-pin loader's empty light square
}

struct Printed {
  std::string stream;
  DiagramQueue queue;  // as read, before the sheet emptied it
  PrinterStrings strings;
};

Printed PrintSample(const Family& f) {
  reader_test::ReaderRun run;
  run.test->parameters.printerType = f.printerType;
  run.TxtFile(reader_test::DataPath("games.txt"));
  Program& program = *run.test;
  const std::string font = MakeDotFontFile(f.rows, f.columns);
  const std::span<const std::uint8_t> file{reinterpret_cast<const std::uint8_t*>(font.data()), font.size()};
  EXPECT_TRUE(f.model == Model::NinePin ? DecodeXfgFont(file, program.chessFont)
                                        : DecodeQfgFont(file, f.printerType, program.chessFont));
  program.diagramLines = static_cast<std::uint16_t>(DiagramLinesFor(program.chessFont));
  program.diagramColumns = static_cast<std::uint16_t>(DiagramColumnsFor(program.chessFont));
  program.fileName = "games.txt";
  Printed printed;
  printed.queue = program.diagramQueue;
  InitPrinter(program);
  printed.strings = program.printerStrings;
  // A text line with the king figurine between two letters, on a page of its own.
  SendString(program, "e" + program.printerStrings.symbolPrefix + program.printerStrings.SymbolCommand(177) + "4\r\n\f");
  PrintQueuedDiagrams(program);
  printed.stream = run.test.port().bytes;
  return printed;
}

int FirstDottedRow(const preview::Page& page) {
  for (int y = 0; y < page.Height(); ++y)
    if (page.CountDots(0, y, page.Width(), 1) > 0) return y;
  return -1;
}

int FirstDottedColumn(const preview::Page& page, int from, int top, int height) {
  for (int x = from; x < page.Width(); ++x)
    if (page.CountDots(x, top, 1, height) > 0) return x;
  return -1;
}

// Every dot of all 64 squares, compared with the glyph of the square's code.
void ExpectSquaresShowTheirGlyphs(const preview::Page& page, const Family& f, const Diagram& diagram, int x0, int y0) {
  int wrong = 0;
  for (int file = 0; file < 8; ++file)
    for (int rank = 1; rank <= 8; ++rank) {
      const int code = diagram.squares[static_cast<std::size_t>(file * 8 + rank - 1)];
      for (int j = 1; j <= f.rows; ++j)
        for (int k = 1; k <= f.columns; ++k)
          for (int bit = 0; bit < 8; ++bit) {
            const bool expected = (GlyphByte(f, code, j, k) & (0x80 >> bit)) != 0;
            const int x = x0 + 8 + file * f.columns + k - 1;
            const int y = y0 + 8 + (8 - rank) * 8 * f.rows + (j - 1) * 8 + bit;
            if (page.Dot(x, y) != expected && wrong++ == 0)
              ADD_FAILURE() << "square " << char('a' + file) << rank << " (code " << code << ") row " << j
                            << " column " << k << " bit " << bit;
          }
    }
  EXPECT_EQ(wrong, 0);
}

class PrintedChain : public ::testing::TestWithParam<Family> {};

TEST_P(PrintedChain, SampleExportRendersWithEveryDiagramSquareInPlace) {
  const Family& f = GetParam();
  const Printed printed = PrintSample(f);
  ASSERT_EQ(printed.queue.count, 2);  // the sample holds two diagrams, one seen from Black's side

  const auto result = preview_test::Render(f.model, printed.stream);
  EXPECT_EQ(result.unknown.Total(), 0) << result.unknown.Summary();
  ASSERT_EQ(result.pages.size(), 2u);  // one per form feed: the text page's and the sheet's

  // Page 1: the figurine, on the first line, fills the cell between "e" and "4".
  const preview::Page& text = result.page(0);
  ASSERT_EQ(text.Texts().size(), 2u);
  const int cell = text.XDpi() / 10, cellX = text.Texts()[0].x + cell;
  EXPECT_EQ(text.Texts()[1].x, cellX + cell);
  const std::string& symbol = printed.strings.SymbolCommand(177);
  const int bytesPerColumn = static_cast<int>(symbol.size()) / f.symbolColumns;
  int wrong = 0;
  for (int c = 0; c < f.symbolColumns; ++c)
    for (int b = 0; b < 8 * bytesPerColumn; ++b) {
      const auto byte = static_cast<std::uint8_t>(symbol[static_cast<std::size_t>(c * bytesPerColumn + b / 8)]);
      wrong += text.Dot(cellX + c, b * f.symbolPinRows) != ((byte & (0x80 >> (b % 8))) != 0);
    }
  EXPECT_EQ(wrong, 0);

  // Page 2: the sheet, its two diagrams side by side.
  const preview::Page& sheet = result.page(1);
  const int y0 = FirstDottedRow(sheet) - f.blankRowsAboveFrame;
  const int height = 64 * f.rows + 16;
  int x0 = FirstDottedColumn(sheet, 0, y0, height);
  for (int slot = 0; slot < printed.queue.count; ++slot) {
    ASSERT_GE(x0, 0);
    SCOPED_TRACE("diagram " + std::to_string(slot + 1));
    ExpectSquaresShowTheirGlyphs(sheet, f, printed.queue.slots[static_cast<std::size_t>(slot)], x0, y0);
    x0 = FirstDottedColumn(sheet, x0 + f.width, y0, height);
  }
  EXPECT_EQ(x0, -1);  // nothing drawn beside the two
}

INSTANTIATE_TEST_SUITE_P(DotMatrix, PrintedChain,
                         ::testing::Values(Family{"NinePin", Model::NinePin, NinePin, 3, 27, 8 * 27 + 17, 1, 24, 3},
                                           Family{"Proprinter", Model::Proprinter, IbmProprinter, 3, 24, 8 * 24 + 16, 0, 18, 1},
                                           Family{"EpsonLq", Model::EpsonLq, EpsonLq, 3, 24, 8 * 24 + 16, 0, 18, 1},
                                           Family{"Nec24", Model::Nec24, Nec24Pin, 2, 16, 8 * 16 + 16, 0, 18, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
