// The XFG and QFG chess fonts: size rules, unscrambling, glyph slot 0 and diagram geometry.
#include <gtest/gtest.h>

#include <optional>

#include "drivers/ninepin/xfg_font.h"
#include "drivers/twentyfourpin/qfg_font.h"
#include "records/parameters.h"
#include "support/bytes_readable.h"
#include "support/dot_matrix_fonts.h"

namespace {

// The span only views the string. A temporary passed here lives to the end of the full expression,
// so the decoding must happen in that same expression.
std::span<const std::uint8_t> Bytes(const std::string& file) {
  return {reinterpret_cast<const std::uint8_t*>(file.data()), file.size()};
}

// A slot is 2,048 bytes, 16 rows of 128 columns, whatever the font's real size. Slots count from
// 0, rows and columns from 1: glyph 25, row 16, column 128 is 25 x 2048 + 15 x 128 + 127 = 53,247.
// An index beyond the buffer throws.
std::uint8_t GlyphAt(const ChessFont& font, int n, int j, int k) {
  return font.glyphBuffer.at(static_cast<std::size_t>(n * 2048 + (j - 1) * 128 + (k - 1)));
}

struct SizeCase {
  std::uint32_t size;
  std::optional<GlyphSize> expected;  // {R, N}
};

TEST(XfgFont, SizeRuleFindsRowsAndColumnsOrRefuses) {
  // A file holds 25 glyphs of R x N bytes, so a size is accepted only when 25 x R x N gives it
  // back exactly. For 500 bytes the rounded R is 2 and N is 10, and 25 x 2 x 10 = 500.
  const SizeCase cases[] = {
      {2025, GlyphSize{3, 27}},  {2000, std::nullopt},     // 25 x 3 x 26 = 1,950
      {225, GlyphSize{1, 9}},    {500, GlyphSize{2, 10}},  // sqrt(9S/80)/5 = 1.5 exactly rounds up
      {32700, GlyphSize{12, 109}}, {32768, std::nullopt}, {55, std::nullopt}, {0, std::nullopt},
      {4294967295u, std::nullopt},
  };
  for (const SizeCase& c : cases) EXPECT_EQ(XfgSizeFor(c.size), c.expected) << c.size << " bytes";
}

TEST(QfgFont, SizeRuleFindsColumnsAndRowsOrRefuses) {
  // The largest font is 25 x 16 x 128 = 51,200 bytes, and one byte more is refused. Size 0 passes
  // this rule as {0, 0}, so the decoder has to reject an empty file itself.
  const SizeCase cases[] = {
      {1800, GlyphSize{3, 24}}, {1700, std::nullopt},  // N 23, R 3: 1,725
      {51200, GlyphSize{16, 128}}, {175, GlyphSize{1, 7}}, {200, GlyphSize{1, 8}}, {800, GlyphSize{2, 16}},
      {51201, std::nullopt},    {0, GlyphSize{0, 0}},  {4294967295u, std::nullopt},
  };
  for (const SizeCase& c : cases) EXPECT_EQ(QfgSizeFor(c.size), c.expected) << c.size << " bytes";
}

TEST(XfgFont, WorkedExampleOf2025Bytes) {
  ChessFont font;
  ASSERT_TRUE(DecodeXfgFont(Bytes(MakeDotFontFile(3, 27)), font));
  EXPECT_EQ(font.glyphRows, 3);
  EXPECT_EQ(font.glyphColumns, 27);
  EXPECT_EQ(font.diagramSizeText, "0.97in x 0.96in");
  EXPECT_EQ(font.diagramsPerRow, 7);
  EXPECT_EQ(font.diagramBands, 9);
  EXPECT_EQ(font.diagramLeftOffset, 3);
  EXPECT_EQ(font.diagramGapDots, 21);
  // 207/216 inch at six lines an inch is 5.75, cut to 5 plus one line. 233/240 inch at ten columns
  // an inch is 9.7, cut to 9 plus one column.
  EXPECT_EQ(DiagramLinesFor(font), 6);
  EXPECT_EQ(DiagramColumnsFor(font), 10);
  EXPECT_DOUBLE_EQ(font.diagramWidthInches, 233.0 / 240);
  EXPECT_DOUBLE_EQ(font.diagramHeightInches, 207.0 / 216);
}

TEST(XfgFont, GlyphsAreUnscrambledIntoTheirSlotsAndSlotZeroIsMade) {
  ChessFont font;
  ASSERT_TRUE(DecodeXfgFont(Bytes(MakeDotFontFile(3, 27)), font));
  // The samples take in the first and last glyph, row and column, where a slip in the unscrambling
  // or in the slot offset would show.
  for (int n : {1, 2, 13, 25})
    for (int j : {1, 3})
      for (int k : {1, 2, 27}) EXPECT_EQ(GlyphAt(font, n, j, k), DistinctGlyphByte(n, j, k)) << n << "," << j << "," << k;
  // The empty light square: a dot line along the top and one along the left edge.
  EXPECT_EQ(GlyphAt(font, 0, 1, 1), 0xFF);
  // 0x80 sets only the top dot of a column and so carries the top line on; 0xFF fills the column
  // and, repeated in rows 2 and 3, forms the left line.
  EXPECT_EQ(GlyphAt(font, 0, 1, 2), 0x80);
  EXPECT_EQ(GlyphAt(font, 0, 1, 27), 0x80);
  EXPECT_EQ(GlyphAt(font, 0, 2, 1), 0xFF);
  EXPECT_EQ(GlyphAt(font, 0, 3, 1), 0xFF);
  EXPECT_EQ(GlyphAt(font, 0, 2, 2), 0x00);
  EXPECT_EQ(GlyphAt(font, 0, 3, 27), 0x00);
}

TEST(XfgFont, InvalidBytesLeaveTheFontAsItWas) {
  ChessFont font;
  ASSERT_TRUE(DecodeXfgFont(Bytes(MakeDotFontFile(3, 27)), font));
  const ChessFont before = font;
  EXPECT_FALSE(DecodeXfgFont(Bytes(std::string(2000, 'x')), font));
  EXPECT_EQ(font.glyphRows, 3);
  EXPECT_EQ(font.glyphBuffer, before.glyphBuffer);
  EXPECT_EQ(font.diagramSizeText, before.diagramSizeText);
}

TEST(QfgFont, WorkedExampleOf1800BytesOnBothModelGroups) {
  ChessFont ibm, epson;
  ASSERT_TRUE(DecodeQfgFont(Bytes(MakeDotFontFile(3, 24)), IbmProprinter, ibm));
  ASSERT_TRUE(DecodeQfgFont(Bytes(MakeDotFontFile(3, 24)), EpsonLq, epson));
  for (const ChessFont* font : {&ibm, &epson}) {
    EXPECT_EQ(font->glyphColumns, 24);
    EXPECT_EQ(font->glyphRows, 3);
    EXPECT_EQ(font->diagramSizeText, "1.16in x 1.15in");
    EXPECT_EQ(font->diagramsPerRow, 6);
    EXPECT_EQ(font->diagramBands, 9);
    EXPECT_EQ(font->diagramLeftOffset, 3);
    EXPECT_EQ(font->diagramGapDots, 15);
    // The explicit length keeps the final zero byte, which a plain C string would lose. 0xD0 is
    // 208 dots, 8 x 24 + 16, with the low byte first.
    EXPECT_TRUE(BytesMatch(font->diagramGraphicsCommand, std::string("\x1B*\x27\xD0\x00", 5)));
    EXPECT_EQ(DiagramLinesFor(*font), 7);
    EXPECT_EQ(DiagramColumnsFor(*font), 12);
  }
  // The 15-dot gap differs by model: here it is printed as 15 blank columns of 3 bytes, 45 zeros
  // in all, while the Epson command below moves the head by 15.
  EXPECT_TRUE(BytesMatch(ibm.diagramGapCommand, std::string("\x1B*\x27\x0F\x00", 5) + std::string(45, '\0')));
  EXPECT_TRUE(BytesMatch(epson.diagramGapCommand, std::string("\x1B\\\x0F\x00", 4)));
  for (int n : {1, 25}) EXPECT_EQ(GlyphAt(ibm, n, 3, 24), DistinctGlyphByte(n, 3, 24));
  for (int j = 1; j <= 3; ++j)
    for (int k = 1; k <= 24; ++k) EXPECT_EQ(GlyphAt(ibm, 0, j, k), 0) << "the empty light square is blank";
}

TEST(QfgFont, LargestFontPrintsOneDiagramPerSheetRow) {
  ChessFont font;
  ASSERT_TRUE(DecodeQfgFont(Bytes(MakeDotFontFile(16, 128)), EpsonLq, font));
  EXPECT_EQ(font.diagramsPerRow, 1);
  EXPECT_TRUE(BytesMatch(font.diagramGraphicsCommand, std::string("\x1B*\x27\x10\x04", 5)));  // 1,040 dots
  // This is the very last byte of the last slot, so the largest font fills the buffer to its end.
  EXPECT_EQ(GlyphAt(font, 25, 16, 128), DistinctGlyphByte(25, 16, 128));
}

TEST(QfgFont, EmptyFileIsNoFontAndKeepsThePreviousOne) {
  ChessFont font;
  ASSERT_TRUE(DecodeQfgFont(Bytes(MakeDotFontFile(3, 24)), EpsonLq, font));
  EXPECT_FALSE(DecodeQfgFont(Bytes(""), EpsonLq, font));
  EXPECT_FALSE(DecodeQfgFont(Bytes(std::string(1700, 'x')), EpsonLq, font));
  EXPECT_EQ(font.glyphRows, 3);
  EXPECT_EQ(font.diagramsPerRow, 6);
}

TEST(ChessFontSize, LinesAndColumnsAreExactWhereTheDotsAreKnown) {
  ChessFont font;
  // 8 x 16 + 16 = 144 dots = 0.8 inch exactly: 8 cells, plus one.
  ASSERT_TRUE(DecodeQfgFont(Bytes(MakeDotFontFile(2, 16)), EpsonLq, font));
  // Going through inches in floating point, 0.8 x 10 could land just below 8 and lose a column, so
  // the dots have to decide.
  EXPECT_EQ(DiagramColumnsFor(font), 9);
  // Without dots (the laser fonts give inches only) the inches are truncated as before.
  ChessFont inches;
  // This font has no glyph size, only inches: 1.0 x 6 gives 6 lines plus one, and 2.55 x 10 = 25.5
  // is cut to 25 plus one.
  inches.diagramHeightInches = 1.0;
  inches.diagramWidthInches = 2.55;
  EXPECT_EQ(DiagramLinesFor(inches), 7);
  EXPECT_EQ(DiagramColumnsFor(inches), 26);
}

}  // namespace
