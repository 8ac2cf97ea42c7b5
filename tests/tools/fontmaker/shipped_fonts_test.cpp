// The fonts under fonts/ as the program reads them, and as the font maker draws them.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>

#include "drivers/dot_font.h"
#include "drivers/ninepin/xfg_font.h"
#include "drivers/twentyfourpin/qfg_font.h"
#include "font_set.h"
#include "fonts/laser_font.h"
#include "fonts/pk_decoder.h"
#include "support/test_platform.h"

namespace {

std::vector<std::uint8_t> ReadShipped(const std::string& name) {
  // Binary mode keeps the bytes as they are on disk. A missing file fails the check with its name
  // and then yields an empty vector; ASSERT_TRUE cannot stand here, since it returns nothing from
  // a function that has a value to return.
  std::ifstream in(std::filesystem::path(VEMTRAX_SHIPPED_FONTS) / name, std::ios::binary);
  EXPECT_TRUE(in) << name;
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The dots of square code n of a loaded dot-matrix font, as text rows.
std::vector<std::string> DotGlyph(const ChessFont& font, int n) {
  // Each font byte holds eight dots one above the other, the highest bit on top, so a glyph of 3
  // byte rows and 27 columns becomes 24 strings of 27 characters. Byte rows and columns count from
  // 1 for GlyphOffset.
  std::vector<std::string> rows;
  for (int j = 1; j <= font.glyphRows; ++j)
    for (int bit = 0; bit < 8; ++bit) {
      std::string row;
      for (int k = 1; k <= font.glyphColumns; ++k)
        row += (font.glyphBuffer[static_cast<std::size_t>(GlyphOffset(n, j, k))] >> (7 - bit)) & 1 ? '#' : '.';
      rows.push_back(row);
    }
  return rows;
}

struct DotCase {
  const char* name;
  bool xfg;
  // rows counts bytes, not dots: 3 stands for 24 dots from top to bottom.
  int rows, columns;
  const char* sizeText;
  int perRow;
};
// GoogleTest finds this by argument-dependent lookup and prints the file name for a failing
// parameter instead of the raw bytes of the struct.
void PrintTo(const DotCase& c, std::ostream* os) { *os << c.name; }

class ShippedDotFont : public ::testing::TestWithParam<DotCase> {};

TEST_P(ShippedDotFont, LoadsWithTheGeometryOfItsSizeAndHoldsEveryPicture) {
  const DotCase& c = GetParam();
  ChessFont font;
  const std::vector<std::uint8_t> file = ReadShipped(c.name);
  ASSERT_TRUE(c.xfg ? DecodeXfgFont(file, font) : DecodeQfgFont(file, 2, font));
  EXPECT_EQ(font.glyphRows, c.rows);
  EXPECT_EQ(font.glyphColumns, c.columns);
  EXPECT_EQ(font.diagramSizeText, c.sizeText);
  EXPECT_EQ(font.diagramsPerRow, c.perRow);
  // The empty dark square and the 24 pieces: all there, all different, none blank.
  std::set<std::vector<std::string>> pictures;
  // Code 0 is the empty light square; the other codes are measured against it.
  const std::vector<std::string> blank = DotGlyph(font, 0);
  for (int n = 1; n <= 25; ++n) {
    EXPECT_NE(DotGlyph(font, n), blank) << "square code " << n;
    pictures.insert(DotGlyph(font, n));
  }
  // The set drops equal pictures, so two squares drawn alike would leave 24.
  EXPECT_EQ(pictures.size(), 25u);
}

INSTANTIATE_TEST_SUITE_P(Fonts, ShippedDotFont,
                         ::testing::Values(DotCase{"BOOK27.XFG", true, 3, 27, "0.97in x 0.96in", 7},
                                           DotCase{"BOOK36.XFG", true, 4, 36, "1.27in x 1.25in", 5},
                                           DotCase{"BOOK24.QFG", false, 3, 24, "1.16in x 1.15in", 6},
                                           DotCase{"BOOK32.QFG", false, 4, 32, "1.51in x 1.51in", 4}));

// The glyph entries in record hold offsets into store, so the two belong together and are returned
// as one.
struct PkFont {
  FontRecord record;
  std::vector<std::uint8_t> store = std::vector<std::uint8_t>(kGlyphStoreSize);
  // Starts as a failure, so that only a decode that reports Loaded passes the callers' check.
  PkOutcome outcome = PkOutcome::InvalidFont;
  // Rows lie one after another in the store, rowBytes() bytes each, and the leftmost dot is the
  // highest bit: dot x = 10 is bit 5 of the second byte of its row. Unlike the bytes in DotGlyph,
  // which run downwards, a byte here holds eight dots side by side.
  std::vector<std::string> Rows(int code) const {
    const GlyphEntry& glyph = record.glyphs[static_cast<std::size_t>(code)];
    std::vector<std::string> rows;
    for (int y = 0; y < glyph.height; ++y) {
      std::string row;
      for (int x = 0; x < glyph.width; ++x)
        row += (store[static_cast<std::size_t>(glyph.offset + y * glyph.rowBytes() + x / 8)] >> (7 - x % 8)) & 1 ? '#' : '.';
      rows.push_back(row);
    }
    return rows;
  }
};

PkFont LoadPk(const std::string& name) {
  PkFont font;
  std::int32_t fill = 0;
  font.outcome = DecodePackedFont(ReadShipped(name), font.record, font.store, fill);
  return font;
}

struct DfgCase {
  int size;
  // glyphRows is again in bytes: 40 dots make 5, 56 make 7.
  int glyphRows, perRow, leftOffset, gap;
  const char* sizeText;
};
void PrintTo(const DfgCase& c, std::ostream* os) { *os << c.size << "-dot squares"; }

class ShippedChessmenFont : public ::testing::TestWithParam<DfgCase> {};

// "Load chess font" on a page printer, with the file chosen.
TEST_P(ShippedChessmenFont, LoadsWithTheGeometryOfItsSquares) {
  const DfgCase& c = GetParam();
  TestProgram t;
  t->parameters.printerType = LaserJet;
  const std::string path = (std::filesystem::path(VEMTRAX_SHIPPED_FONTS) / ("BOOK" + std::to_string(c.size) + ".DFG")).string();
  ASSERT_EQ(LoadLaserChessFontFile(*t, *t, "", path), FontLoad::Loaded);
  const ChessFont& font = t->chessFont;
  EXPECT_EQ(font.glyphColumns, c.size);
  EXPECT_EQ(font.glyphRows, c.glyphRows);
  EXPECT_EQ(font.diagramsPerRow, c.perRow);
  EXPECT_EQ(font.diagramLeftOffset, c.leftOffset);
  EXPECT_EQ(font.diagramGapDots, c.gap);
  EXPECT_EQ(font.diagramSizeText, c.sizeText);
}

// Every glyph a full square with its reference point at the bottom left: the metrics the
// page printers step the board by are then exactly one square.
TEST_P(ShippedChessmenFont, HoldsEverySquareAsAFullSquare) {
  const int size = GetParam().size;
  const PkFont font = LoadPk("BOOK" + std::to_string(size) + ".DFG");
  ASSERT_EQ(font.outcome, PkOutcome::Loaded);
  EXPECT_EQ(font.record.maxWidth, size);
  EXPECT_EQ(font.record.cellHeight, size);
  EXPECT_EQ(font.record.ascent, size);
  // The space and the letters a to y: 1 + 25.
  EXPECT_EQ(font.record.glyphCount, 26);
  std::set<std::vector<std::string>> pictures;
  std::vector<int> codes{' '};  // the empty light square
  for (int code = 'a'; code <= 'y'; ++code) codes.push_back(code);
  for (int code : codes) {
    const GlyphEntry& glyph = font.record.glyphs[static_cast<std::size_t>(code)];
    // A glyph that is absent has no picture to read, so the test ends before Rows uses its entry.
    ASSERT_TRUE(glyph.present()) << "character " << code;
    EXPECT_EQ(glyph.width, size);
    EXPECT_EQ(glyph.height, size);
    EXPECT_EQ(glyph.hoff, 0);
    EXPECT_EQ(glyph.voff, size);
    pictures.insert(font.Rows(code));
  }
  EXPECT_EQ(pictures.size(), 26u);
  // 32 is the space again: at size 40 this expects 40 strings of 40 '.' characters, with no dot
  // black.
  EXPECT_EQ(font.Rows(32), std::vector<std::string>(static_cast<std::size_t>(size), std::string(static_cast<std::size_t>(size), '.')));
}

INSTANTIATE_TEST_SUITE_P(Fonts, ShippedChessmenFont,
                         ::testing::Values(DfgCase{40, 5, 4, 5, 0, "1.16in x 1.16in"}, DfgCase{48, 6, 4, 3, 30, "1.37in x 1.37in"},
                                           DfgCase{56, 7, 4, 1, 90, "1.59in x 1.59in"}));

TEST(ShippedSymbolFont, HoldsAllThirtyEightSymbolsInATextCell) {
  const PkFont font = LoadPk("CBSYM.DPK");
  ASSERT_EQ(font.outcome, PkOutcome::Loaded);
  EXPECT_EQ(font.record.glyphCount, 38);
  EXPECT_EQ(font.record.maxWidth, 30);
  EXPECT_LE(font.record.cellHeight, 50);
  std::set<std::vector<std::string>> pictures;
  for (int symbol = 177; symbol <= 214; ++symbol) {
    // The font numbers its glyphs 112 below the symbol codes: 177 is found at 65 and 214 at 102,
    // which makes 38 in all.
    const GlyphEntry& glyph = font.record.glyphs[static_cast<std::size_t>(symbol - 112)];
    ASSERT_TRUE(glyph.present()) << "symbol " << symbol;
    EXPECT_EQ(glyph.hoff, 0);
    EXPECT_GT(glyph.height, 0);
    pictures.insert(font.Rows(symbol - 112));
  }
  EXPECT_EQ(pictures.size(), 38u);
}

// `make fonts` must give the same bytes again; this also keeps fonts/ in step with the maker.
TEST(ShippedFonts, AreWhatTheFontMakerDrawsFromTheOutlineFont) {
  const OutlineFont outline(kShippedOutlineFont);
  // The comparison sits inside EXPECT_TRUE so that a mismatch reports the file name and not the
  // contents of two byte vectors.
  for (const FontPlan& plan : ShippedFonts()) EXPECT_TRUE(MakeFont(outline, plan).bytes == ReadShipped(plan.fileName)) << plan.fileName;
}

}  // namespace
