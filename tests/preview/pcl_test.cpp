// PCL 5 as the LaserJet and the DeskJet take it: Courier on the logical page, cursor commands,
// rectangles, bitmap soft fonts and raster graphics, each checked at the dots it must cover.
#include <gtest/gtest.h>

#include <cmath>

#include "preview/preview_support.h"

namespace {

using preview::Model;
using preview_test::CountAllDots;
using preview_test::Render;

const std::string kEsc = "\x1b";
// The initialisation the two HP models share, then each model's own part.
const std::string kHpInit = kEsc + "E" + kEsc + "*c0F" + kEsc + "(8U" + kEsc + "(s3T" + kEsc + "(s12V" + kEsc +
                            "(s10H" + kEsc + "(s0B" + kEsc + "&l6D";
const std::string kBoldOnLaser = kEsc + "(3X", kBoldOffLaser = kEsc + "(2X";
const std::string kLaserInit = kHpInit + "\x11" + kEsc + "*c2D" + kEsc + "*c6F" + kEsc + "(s3B" + "\x11" + kEsc +
                               "*c3D" + kEsc + "*c6F" + kBoldOffLaser;
const std::string kBoldOnDesk = kEsc + "(s3t12v10h3B", kBoldOffDesk = kEsc + "(s3t12v10h0B";
const std::string kDeskInit = kHpInit + kEsc + "*b0M" + kEsc + "*t300R" + kBoldOffDesk;

constexpr int kA4Left = 71, kLetterLeft = 75;  // the logical page's left edge, dots
constexpr int kTopMargin = 150;                // 1/2 inch
constexpr double kFirstBaseline = kTopMargin + 0.75 * 50;

std::string Big16(int value) { return {static_cast<char>((value >> 8) & 0xFF), static_cast<char>(value & 0xFF)}; }

// A fixed-pitch bitmap font header as the LaserJet driver downloads it.
std::string FontHeader(int baseline, int cellWidth, int cellHeight, int pitchDots) {
  std::string h = Big16(26) + std::string("\x00\x01", 2) + Big16(0) + Big16(baseline) + Big16(cellWidth) +
                  Big16(cellHeight) + std::string("\x00\x00", 2) + Big16(277) + Big16(4 * pitchDots) +
                  Big16(4 * cellHeight) + Big16(0) + std::string("\x00\x00\x00\x03", 4);
  return kEsc + ")s26W" + h;
}

std::string Character(int code, int left, int top, int width, int height, int pitchDots, const std::string& bits) {
  std::string d = std::string("\x04\x00\x0e\x01\x00\x00", 6) + Big16(left & 0xFFFF) + Big16(top & 0xFFFF) + Big16(width) +
                  Big16(height) + Big16(4 * pitchDots);
  return kEsc + "*c" + std::to_string(code) + "E" + kEsc + "(s" + std::to_string(d.size() + bits.size()) + "W" + d + bits;
}

TEST(PclText, AFullPageOfCourierOnTheTenPitchSixLinesPerInchGrid) {
  struct Case {
    Model model;
    std::string init;
    preview::Paper paper;
    int left;
    int linesPerPage;  // the text length: the page less a half inch at the top and the bottom
  };
  const Case cases[] = {
      {Model::LaserJet, kLaserInit, preview::kA4, kA4Left, 64},
      {Model::DeskJet, kDeskInit, preview::kA4, kA4Left, 64},
      {Model::LaserJet, kLaserInit, preview::kLetter, kLetterLeft, 60},
  };
  for (const Case& c : cases) {
    std::string stream = c.init;
    for (int row = 0; row <= c.linesPerPage; ++row) {
      for (int column = 0; column < 78; ++column) stream += static_cast<char>('!' + (row + column) % 90);
      stream += "\r\n";
    }
    const auto result = Render(c.model, stream + "\f", c.paper);
    SCOPED_TRACE(std::string(preview::NameOf(c.model)) + " " + std::to_string(c.linesPerPage));
    EXPECT_EQ(result.unknown.Total(), 0) << result.unknown.Summary();
    ASSERT_EQ(result.pages.size(), 2u);  // the last line no longer fits the text length
    EXPECT_EQ(result.page(1).Texts().size(), 78u);
    EXPECT_EQ(result.text(0, 1).y, std::lround(kFirstBaseline));
    const auto& texts = result.page().Texts();
    ASSERT_EQ(texts.size(), static_cast<std::size_t>(78 * c.linesPerPage));
    for (std::size_t i = 0; i < texts.size(); ++i) {
      const int row = static_cast<int>(i / 78), column = static_cast<int>(i % 78);
      ASSERT_EQ(texts[i].x, c.left + 30 * column) << i;
      ASSERT_EQ(texts[i].y, std::lround(kFirstBaseline + 50 * row)) << i;
      ASSERT_FALSE(texts[i].bold);
      ASSERT_DOUBLE_EQ(texts[i].pointSize, 12.0);
    }
  }
}

TEST(PclText, BoldByFontCopiesOrByCharacteristicsAndRoman8) {
  for (const auto& [model, init, on, off] : {std::tuple{Model::LaserJet, kLaserInit, kBoldOnLaser, kBoldOffLaser},
                                             std::tuple{Model::DeskJet, kDeskInit, kBoldOnDesk, kBoldOffDesk}}) {
    const auto result = Render(model, init + "a" + on + "b" + off + "c\xB4\xCF\r\n");
    const auto& texts = result.page().Texts();
    ASSERT_EQ(texts.size(), 5u);
    EXPECT_FALSE(texts[0].bold);
    EXPECT_TRUE(texts[1].bold);
    EXPECT_FALSE(texts[2].bold);
    EXPECT_EQ(texts[3].character, U'\u00C7');  // Roman-8 180
    EXPECT_EQ(texts[4].character, U'\u00FC');  // Roman-8 207
    EXPECT_EQ(texts[4].x, kA4Left + 4 * 30);
  }
}

TEST(PclCursor, AbsoluteAndRelativeMovesPushAndPop) {
  struct Case {
    std::string moves;
    int x, y;  // where the next character lands, from the logical page's left and the top margin
  };
  const Case cases[] = {
      {kEsc + "*p300x600Y", 300, 600},
      {kEsc + "*p300x600Y" + kEsc + "*p+30x-100Y", 330, 500},
      {kEsc + "*p-28y40X", 40, static_cast<int>(std::lround(0.75 * 50 - 28))},
      {kEsc + "&a720h360V", 300, 150},  // decipoints
      {kEsc + "&a5c2R", 150, static_cast<int>(std::lround(0.75 * 50 + 100))},
      {kEsc + "*p100x100Y" + kEsc + "&f0S" + kEsc + "*p900x900Y" + kEsc + "&f1S", 100, 100},
  };
  for (const Case& c : cases) {
    const auto result = Render(Model::LaserJet, kLaserInit + c.moves + "A");
    EXPECT_EQ(result.unknown.Total(), 0) << result.unknown.Summary();
    EXPECT_EQ(result.text(0).x, kA4Left + c.x) << preview::Readable(c.moves);
    EXPECT_EQ(result.text(0).y, kTopMargin + c.y) << preview::Readable(c.moves);
  }
}

TEST(PclRectangles, FillTheGivenSizeAtTheCursor) {
  const auto result = Render(Model::LaserJet, kLaserInit + kEsc + "*p100x200Y" + kEsc + "*c40a20b0P");
  const auto& page = result.page();
  EXPECT_EQ(page.CountDots(kA4Left + 100, kTopMargin + 200, 40, 20), 800);
  EXPECT_EQ(CountAllDots(page), 800);
}

// The frame of a LaserJet diagram: push, top bar, right bar, pop; push, left bar, bottom bar, pop.
std::string DrawFrame(int size, int thickness) {
  const std::string a = std::to_string(thickness - 1), b = std::to_string(size - thickness);
  return kEsc + "&f0S" + kEsc + "*c" + b + "a" + a + "B" + kEsc + "*c0P" + kEsc + "*p+" + b + "X" + kEsc + "*c" + a +
         "a" + b + "B" + kEsc + "*c0P" + kEsc + "&f1S" + kEsc + "&f0S" + kEsc + "*p+" + a + "Y" + kEsc + "*c" + a +
         "a" + b + "B" + kEsc + "*c0P" + kEsc + "*p+" + a + "x+" + b + "Y" + kEsc + "*p-" + a + "Y" + kEsc + "*c" + b +
         "a" + a + "B" + kEsc + "*c0P" + kEsc + "&f1S";
}

TEST(PclRectangles, DiagramFrameIsAClosedSquareOutlineAndTheCursorReturns) {
  const auto result = Render(Model::LaserJet, kLaserInit + kEsc + "*p500x400Y" + DrawFrame(348, 5) + "A");
  const auto& page = result.page();
  const int x = kA4Left + 500, y = kTopMargin + 400;
  EXPECT_EQ(CountAllDots(page), 347 * 347 - 339 * 339);  // 347 across, bars 4 thick
  EXPECT_EQ(page.CountDots(x, y, 347, 347), 347 * 347 - 339 * 339);
  EXPECT_EQ(page.CountDots(x + 4, y + 4, 339, 339), 0);
  EXPECT_EQ(result.text(0).x, x);
  EXPECT_EQ(result.text(0).y, y);
}

TEST(PclSoftFonts, GlyphsLandAtTheCursorWithTheirOffsetsAndAdvanceByThePitch) {
  // A 10 x 3 glyph whose bitmap starts 2 dots left of the reference point and 10 dots above it.
  const std::string bits = std::string("\xFF\xC0", 2) + std::string("\x80\x40", 2) + std::string("\xFF\xC0", 2);
  const std::string download = kEsc + "(s16.66h8.5v0s0b0T" + kEsc + "*c1D" + kEsc + "*c6F" + FontHeader(40, 48, 41, 48) +
                               Character('A', -2, 10, 10, 3, 48, bits);
  const auto result = Render(Model::LaserJet, kLaserInit + download + kEsc + "(1X" + kEsc + "*p300x600Y" + "AA" +
                                                  kBoldOffLaser + "z");
  EXPECT_EQ(result.unknown.Total(), 0) << result.unknown.Summary();
  const auto& page = result.page();
  const int left = kA4Left + 300 - 2, top = kTopMargin + 600 - 10;
  for (const int glyphLeft : {left, left + 48}) {
    EXPECT_EQ(page.CountDots(glyphLeft, top, 10, 1), 10);
    EXPECT_TRUE(page.Dot(glyphLeft, top + 1));
    EXPECT_TRUE(page.Dot(glyphLeft + 9, top + 1));
    EXPECT_EQ(page.CountDots(glyphLeft, top + 2, 10, 1), 10);
  }
  EXPECT_EQ(CountAllDots(page), 2 * 22);
  ASSERT_EQ(page.Texts().size(), 1u);  // the Courier copy is selected again by its ID
  EXPECT_EQ(page.Texts()[0].x, kA4Left + 300 + 96);
}

TEST(PclFontSelection, ACourierCopyByIdKeepsThePitchInForceAndCharacteristicsSelectAnew) {
  // A bitmap font 48 dots to the character (6.25 per inch) selected by its ID passes its pitch on.
  const std::string download = kEsc + "*c1D" + kEsc + "*c6F" + FontHeader(40, 48, 41, 48) +
                               Character('A', 0, 1, 8, 1, 48, "\xFF");
  struct Case {
    std::string before;  // what is selected before the Courier copy
    std::string select;
    int advance;
    bool bold;
  };
  const Case cases[] = {
      {"", kBoldOnLaser, 30, true},  // selected after Courier, the copy keeps 10 per inch
      {kEsc + "(1XA", kBoldOffLaser, 48, false},
      {kEsc + "(1XA", kBoldOnLaser, 48, true},
      {kEsc + "(1XA", kBoldOffLaser + kEsc + "(s10h12V", 30, false},
      {kEsc + "(1XA", kBoldOnLaser + kEsc + "(s10h12V", 30, true},
      {kEsc + "(1XA", kEsc + "(s10H", 30, false},  // by characteristics: Courier, the bitmap font's weight
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(preview::Readable(c.before + c.select));
    const auto result = Render(Model::LaserJet, kLaserInit + download + c.before + c.select + "zz");
    EXPECT_EQ(result.unknown.Total(), 0) << result.unknown.Summary();
    const auto& texts = result.page().Texts();
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[1].x - texts[0].x, c.advance);
    EXPECT_EQ(texts[0].bold, c.bold);
    EXPECT_NEAR(texts[0].pointSize, 12.0 * c.advance / 30, 1e-9);  // Courier grows with its cell
  }
}

TEST(PclSoftFonts, AMissingGlyphKeepsThePitchAndADeletedFontGivesWayToCourier) {
  const std::string download = kEsc + "*c1D" + kEsc + "*c6F" + FontHeader(40, 48, 41, 48) +
                               Character('A', 0, 1, 8, 1, 48, "\xFF");
  const auto result = Render(Model::LaserJet, kLaserInit + download + kEsc + "(1X" + "BA" + kEsc + "*c0F" + "A");
  EXPECT_EQ(CountAllDots(result.page()), 8);
  EXPECT_EQ(result.page().CountDots(kA4Left + 48, std::lround(kFirstBaseline) - 1, 8, 1), 8);  // after "B"'s blank
  ASSERT_EQ(result.page().Texts().size(), 1u);
  EXPECT_EQ(result.text(0).x, kA4Left + 96);
}

TEST(PclRaster, RowsStartAtTheCursorAndStepDownOneRowAtTheResolution) {
  struct Case {
    int resolution, scale;
  };
  for (const Case c : {Case{300, 1}, Case{150, 2}, Case{75, 4}}) {
    const std::string raster = kEsc + "*t" + std::to_string(c.resolution) + "R" + kEsc + "*p50x60Y" + kEsc + "*r1A" +
                               kEsc + "*b2W\x80\x01" + kEsc + "*b1W\xFF" + kEsc + "*rB";
    const auto result = Render(Model::DeskJet, kDeskInit + raster);
    EXPECT_EQ(result.unknown.Total(), 0) << result.unknown.Summary();
    const auto& page = result.page();
    const int x = kA4Left + 50, y = kTopMargin + 60, s = c.scale;
    EXPECT_EQ(page.CountDots(x, y, s, s), s * s) << c.resolution;
    EXPECT_EQ(page.CountDots(x + 15 * s, y, s, s), s * s) << c.resolution;
    EXPECT_EQ(page.CountDots(x, y + s, 8 * s, s), 8 * s * s) << c.resolution;
    EXPECT_EQ(CountAllDots(page), 10 * s * s) << c.resolution;
  }
}

TEST(PclRaster, DeskJetSymbolOverItsBlankAndBackOnTheTextLine) {
  // The symbol font's cell top lies A = 40 dots above the baseline; the glyph (2 rows, voff 30)
  // starts after A - voff empty rows, and the cursor then moves height - voff = -28 rows: down 28.
  std::string symbol = kEsc + "*p" + std::to_string(30 * 3 - 1) + "x-40Y" + kEsc + "*r1A";
  for (int i = 0; i < 10; ++i) symbol += kEsc + "*b1W" + std::string(1, '\0');
  symbol += kEsc + "*b1W\xF0" + kEsc + "*b1W\xF0" + kEsc + "*rB " + kEsc + "*p+28Y";
  const auto result = Render(Model::DeskJet, kDeskInit + "ab d" + symbol + "\r\n" + "x");
  EXPECT_EQ(result.unknown.Total(), 0) << result.unknown.Summary();
  const auto& page = result.page();
  const int baseline = static_cast<int>(std::lround(kFirstBaseline));
  EXPECT_EQ(page.CountDots(kA4Left + 89, baseline - 30, 4, 2), 8);
  EXPECT_EQ(CountAllDots(page), 8);
  EXPECT_EQ(result.text(3).x, kA4Left);
  EXPECT_EQ(result.text(3).y, baseline + 50);  // the next line is where it would have been
}

TEST(PclUnknown, CommandsAreSkippedByTheirSyntaxAndCounted) {
  const auto result = Render(Model::LaserJet, kLaserInit + kEsc + "&u300D" + kEsc + "*o1Q" + "A" + kEsc + "z" + "B");
  EXPECT_EQ(result.unknown.Total(), 3) << result.unknown.Summary();
  EXPECT_EQ(result.unknown.CountOf("ESC&u#D"), 1);
  ASSERT_EQ(result.page().Texts().size(), 2u);
  EXPECT_EQ(result.text(1).x, kA4Left + 30);
  // A command whose parameters go on past the end of the stream, in whatever parts it came.
  const std::string cut = kLaserInit + "A" + kEsc + "(s10h";
  EXPECT_EQ(Render(Model::LaserJet, cut).unknown.CountOf("ESC(?"), 1);
  EXPECT_EQ(preview_test::RenderInParts(Model::LaserJet, cut, 3).unknown.CountOf("ESC(?"), 1);
}

}  // namespace
