// The DFG chessmen font: geometry from its metrics, a load from a file, the sheet positions.
#include "fonts/laser_font.h"

#include <gtest/gtest.h>

#include "fonts/pk_decoder.h"
#include "settings/chess_font_at_hand.h"
#include "support/pk_writer.h"
#include "support/test_platform.h"

namespace {

// A square glyph: `width` dots across, `height` rows, all above the reference row but one.
PkGlyph Square(std::uint8_t code, int width, int height) {
  PkGlyph glyph;
  glyph.code = code;
  // Each row is a string of dots with '#' for black, so the glyph is solid and its width and
  // height are all that vary.
  glyph.rows.assign(static_cast<std::size_t>(height), std::string(static_cast<std::size_t>(width), '#'));
  glyph.voff = height - 1;
  return glyph;
}

TEST(LaserFontGeometry, WorkedValues) {
  struct Case {
    int maxWidth, cellHeight;
    int glyphRows, boardDots, perRow, leftOffset, gap;
    const char* sizeText;
  };
  // The board takes eight squares and 28 further dots: 8 * 40 + 28 = 348, which at 300 dots an
  // inch is 1.16in. glyphRows is the cell height in steps of eight dots, rounded up, so 50 gives
  // 7. The left offset is half of what whole cells of 30 dots leave over, less one: 348 dots need
  // 12 cells or 360 dots, and 12 / 2 - 1 = 5.
  const Case cases[] = {
      {40, 40, 5, 348, 4, 5, 0, "1.16in x 1.16in"},
      {48, 48, 6, 412, 4, 3, 30, "1.37in x 1.37in"},
      {56, 50, 7, 476, 4, 1, 90, "1.59in x 1.59in"},
      {136, 136, 17, 1116, 2, 11, 60, "3.72in x 3.72in"},
      {144, 144, 18, 1180, 1, 9, 0, "3.93in x 3.93in"},
      {41, 40, 5, 412, 4, 3, 30, "1.37in x 1.16in"},      // 41 dots count as 48
      {0, 0, 0, 28, 4, 0, 0, "0.09in x 0.09in"},          // nothing loaded yet
      {2400, 8, 1, 19228, 1, 0, 0, "64.09in x 0.31in"},  // wider than a sheet: still one a row
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.maxWidth);
    TestProgram t;
    t->glyphs.chessFont.maxWidth = static_cast<std::int16_t>(c.maxWidth);
    t->glyphs.chessFont.cellHeight = static_cast<std::int16_t>(c.cellHeight);
    ApplyLaserFontGeometry(t->glyphs.chessFont, t->chessFont);
    const ChessFont& f = t->chessFont;
    EXPECT_EQ(f.glyphRows, c.glyphRows);
    // Compared with the width the font holds after the call, not with c.maxWidth: the call rounds
    // 41 up to 48 in the font itself, so both places agree.
    EXPECT_EQ(f.glyphColumns, t->glyphs.chessFont.maxWidth);
    EXPECT_EQ(f.glyphColumns % 8, 0);
    EXPECT_EQ(BoardDots(f), c.boardDots);
    EXPECT_EQ(f.diagramsPerRow, c.perRow);
    EXPECT_EQ(f.diagramLeftOffset, c.leftOffset);
    EXPECT_EQ(f.diagramGapDots, c.gap);
    EXPECT_EQ(f.diagramSizeText, c.sizeText);
    EXPECT_DOUBLE_EQ(f.diagramWidthInches, c.boardDots / 300.0);
  }
}

TEST(LaserFontGeometry, GlyphTableNamesTheSquaresBySpaceAndLetters) {
  EXPECT_EQ(GlyphTable(0), ' ');
  EXPECT_EQ(GlyphTable(1), 'a');
  EXPECT_EQ(GlyphTable(2), 'b');
  EXPECT_EQ(GlyphTable(25), 'y');
}

// The font as "Load chess font" leaves it: decoded into the chessmen slot, then measured.
void LoadFont(TestProgram& t, const std::vector<std::uint8_t>& file, const std::string& name) {
  FontStore& fonts = t->glyphs;
  if (!fonts.allocated()) fonts.glyphStore.assign(kGlyphStoreSize, 0);
  // The chessmen go behind the symbol font in the shared store. Starting there on every load lets
  // a new font take the space of the old one.
  fonts.glyphStoreFill = fonts.symbolFontEnd;
  // The old glyphs must go before their rows are overwritten. The metrics survive this, which the
  // broken file test below relies on.
  ResetGlyphs(fonts.chessFont);
  DecodePackedFont(file, fonts.chessFont, fonts.glyphStore, fonts.glyphStoreFill);
  // Runs whether or not the decode got to the end; after a failed one it works from the metrics
  // already there.
  ApplyLaserFontGeometry(t->glyphs.chessFont, t->chessFont);
  t->chessFontPath = name;
}

TEST(LaserFontLoad, AFileOf41DotGlyphsLoadsAs48DotSquares) {
  PkWriter writer;
  writer.Preamble();
  // One glyph of 41 dots among the 25 widens every square: the board becomes 8 * 48 + 28 = 412
  // dots wide but stays 8 * 40 + 28 = 348 high.
  for (std::uint8_t code = 'a'; code <= 'y'; ++code) writer.Glyph(Square(code, code == 'c' ? 41 : 40, 40));
  TestProgram t;
  LoadFont(t, writer.Post().bytes(), "/fonts/wide.dfg");
  EXPECT_EQ(t->glyphs.chessFont.glyphCount, 25);
  EXPECT_EQ(t->glyphs.chessFont.maxWidth, 48);
  EXPECT_EQ(t->glyphs.chessFont.cellHeight, 40);
  EXPECT_EQ(t->chessFont.glyphColumns, 48);
  EXPECT_EQ(t->chessFont.glyphRows, 5);
  EXPECT_EQ(t->chessFont.diagramSizeText, "1.37in x 1.16in");

  // The main menu derives the size in lines and cells from it, exactly: 348 dots are 6.96 lines.
  t->lastKey() = keys::Enter;
  AfterChessFontLoad(ChessFontLoadingOf(*t));
  EXPECT_EQ(t->diagramLines, 7);
  EXPECT_EQ(t->diagramColumns, 14);
  EXPECT_EQ(t->chessFontPath, "wide.dfg");
}

TEST(LaserFontLoad, ABrokenFileStillSetsTheGeometryFromTheLastGoodLoad) {
  TestProgram t;
  LoadFont(t, PkWriter().Preamble().Glyph(Square('a', 40, 40)).Post().bytes(), "good.dfg");
  ASSERT_EQ(t->chessFont.glyphRows, 5);

  // The glyphs decoded before the fault stay, the metrics are the old ones, the path is the
  // broken file's.
  LoadFont(t, PkWriter().Preamble().Glyph(Square('b', 56, 56)).Raw({250}).bytes(), "broken.dfg");
  EXPECT_TRUE(t->glyphs.chessFont.glyphs['b'].present());
  EXPECT_FALSE(t->glyphs.chessFont.glyphs['a'].present());
  EXPECT_EQ(t->glyphs.chessFont.maxWidth, 40);
  EXPECT_EQ(t->chessFont.glyphRows, 5);
  EXPECT_EQ(t->chessFont.diagramSizeText, "1.16in x 1.16in");
  EXPECT_EQ(t->chessFontPath, "broken.dfg");
}

TEST(LaserFontLoad, WithoutAnyGoodLoadNoFontCountsAsLoaded) {
  TestProgram t;
  // The metrics of a new program are zero, and a load that fails leaves them so.
  LoadFont(t, {1, 2, 3}, "junk.dfg");
  EXPECT_EQ(t->chessFont.glyphRows, 0);
  EXPECT_EQ(t->chessFont.glyphColumns, 0);
}

TEST(DiagramSheetPositions, RowByRowWithThreeLinesBetweenRows) {
  TestProgram t;
  t->glyphs.chessFont.maxWidth = 48;
  t->glyphs.chessFont.cellHeight = 48;
  ApplyLaserFontGeometry(t->glyphs.chessFont, t->chessFont);  // 412 dots: 14 cells, 9 lines, four to a row, 30 dots apart
  // Must follow the geometry, since lines and columns come from the board size: 412 / 30 = 13.73
  // gives 14 columns, 412 / 50 = 8.24 gives 9 lines.
  SetDiagramSize(*t);
  ASSERT_EQ(t->diagramColumns, 14);
  ASSERT_EQ(t->diagramLines, 9);
  t->diagramQueue.queueLimit = 6;
  t->print.diagramPositions.fill({-1, -1});
  ComputeDiagramSheetPositions(t->chessFont, t->diagramColumns, t->diagramLines,
                               t->diagramQueue.queueLimit, t->print.diagramPositions);
  // A step across is 14 cells of 30 dots plus the gap of 30, so 450 from the left offset 3. A step
  // down is 9 + 3 lines of 50 dots, so 600. The limit of 6 fills one row of four and two places of
  // the next; the seventh entry keeps its -1.
  const std::vector<std::pair<int, int>> expected = {{3, 100}, {453, 100}, {903, 100}, {1353, 100}, {3, 700}, {453, 700}, {-1, -1}};
  for (std::size_t j = 0; j < expected.size(); ++j) {
    EXPECT_EQ(t->print.diagramPositions[j].x, expected[j].first) << j;
    EXPECT_EQ(t->print.diagramPositions[j].y, expected[j].second) << j;
  }
}

TEST(DiagramSheetPositions, AQueueLimitOfZeroSetsNothing) {
  TestProgram t;
  t->glyphs.chessFont.maxWidth = 40;
  t->glyphs.chessFont.cellHeight = 40;
  ApplyLaserFontGeometry(t->glyphs.chessFont, t->chessFont);
  t->diagramQueue.queueLimit = 0;
  t->print.diagramPositions.fill({-1, -1});
  ComputeDiagramSheetPositions(t->chessFont, t->diagramColumns, t->diagramLines,
                               t->diagramQueue.queueLimit, t->print.diagramPositions);
  for (const DiagramPosition& p : t->print.diagramPositions) EXPECT_EQ(p.x, -1);
}

}  // namespace
