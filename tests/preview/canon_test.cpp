// The Canon LBP-8III/4: ECMA-48 text and moves, the downloaded bitmap fonts, the frame brackets
// and the page eject, in the sequences the Canon driver sends.
#include <gtest/gtest.h>

#include <cmath>

#include "preview/preview_support.h"

namespace {

using preview::Model;
using preview_test::CountAllDots;
using preview_test::Render;

const std::string kEsc = "\x1b", kCsi = "\x1b[";
const std::string kInit = kEsc + "<" + kEsc + ";" + kCsi + "?6h" + kEsc + ")' 1" + kCsi + "3;10y" + kCsi + "120 C" +
                          kCsi + "0 K";
const std::string kDotUnits = kCsi + "7 I" + kCsi + "11h";
constexpr int kLeft = 71, kFirstBaseline = 188;  // on A4

std::string Big16(int value) { return {static_cast<char>((value >> 8) & 0xFF), static_cast<char>(value & 0xFF)}; }

struct TestGlyph {
  int code, width, hoff, height, voff;
  std::string bits;
};

// The font name, the header of 18 parameters and the glyph records, highest code first.
std::string Download(int slot, int maxWidth, int cellHeight, int ascent, const std::vector<TestGlyph>& glyphs) {
  std::string records;
  for (auto g = glyphs.rbegin(); g != glyphs.rend(); ++g)
    records += std::string(1, static_cast<char>(g->code)) + Big16(g->width) + Big16(-g->hoff & 0xFFFF) +
               Big16(g->height) + Big16((g->height + 1 - g->voff) & 0xFFFF) + g->bits;
  const std::string digit = std::to_string(slot);
  return kEsc + "P" + digit + "xVemtrax" + digit + ".ISO_USA" + kEsc + "\\" + kCsi + std::to_string(records.size()) +
         ";" + std::to_string(glyphs.size()) + ";0;0;66;8;" + std::to_string(30000 / maxWidth) + ";1200;0;0;3;" +
         std::to_string((maxWidth + 7) / 8 * 8) + ";" + std::to_string(cellHeight + 5) + ";" +
         std::to_string(cellHeight + 1 - ascent) + ";0;0;0;0.p" + records;
}

TEST(CanonText, LinesOnTheTenPitchSixLinesPerInchGridWithSgrWeights) {
  std::string stream = kInit;
  for (int row = 0; row < 50; ++row) {
    for (int column = 0; column < 78; ++column) stream += static_cast<char>('!' + (row + column) % 90);
    stream += "\r\n";
  }
  stream += kCsi + "1;23m" + "B" + kCsi + "0m" + "n\x81\f";
  const auto result = Render(Model::Canon, stream);
  EXPECT_EQ(result.unknown.Total(), 0) << result.unknown.Summary();
  ASSERT_EQ(result.pages.size(), 1u);
  const auto& texts = result.page().Texts();
  ASSERT_EQ(texts.size(), 50u * 78u + 3u);
  for (std::size_t i = 0; i < 50 * 78; ++i) {
    ASSERT_EQ(texts[i].x, kLeft + 30 * static_cast<int>(i % 78)) << i;
    ASSERT_EQ(texts[i].y, kFirstBaseline + 50 * static_cast<int>(i / 78)) << i;
  }
  const preview::TextMark* last = &texts[50 * 78];
  EXPECT_TRUE(last[0].bold);
  EXPECT_FALSE(last[1].bold);
  EXPECT_EQ(last[2].character, U'\u00FC');  // code page 437
  EXPECT_EQ(last[2].y, kFirstBaseline + 50 * 50);
}

TEST(CanonText, FormFeedEjectsAndTheNextPageStartsAtTheTop) {
  const auto result = Render(Model::Canon, kInit + "a\r\n\fb\f\f");
  ASSERT_EQ(result.pages.size(), 3u);
  EXPECT_EQ(result.text(0, 1).y, kFirstBaseline);
  EXPECT_TRUE(result.page(2).Texts().empty());
}

TEST(CanonFonts, SymbolLetterPrintsTheDownloadedGlyphAndTheTextFontReturns) {
  // Glyph "A": 12 x 2 dots, 3 dots left of the reference point, its top 20 dots above the baseline.
  const TestGlyph symbol{'A', 12, 3, 2, 20, std::string("\xFF\xF0\x80\x10", 4)};
  const std::string stream = kInit + Download(0, 41, 40, 33, {symbol}) + "e" + kCsi + "0%y" + kCsi + "0%v" + "A" +
                             kCsi + "0%z" + "4";
  const auto result = Render(Model::Canon, stream);
  EXPECT_EQ(result.unknown.Total(), 0) << result.unknown.Summary();
  const auto& page = result.page();
  const int left = kLeft + 30 - 3, top = kFirstBaseline - 20;
  EXPECT_EQ(page.CountDots(left, top, 12, 1), 12);
  EXPECT_TRUE(page.Dot(left, top + 1));
  EXPECT_TRUE(page.Dot(left + 11, top + 1));
  EXPECT_EQ(CountAllDots(page), 14);
  ASSERT_EQ(page.Texts().size(), 2u);
  EXPECT_EQ(page.Texts()[1].x, kLeft + 30 + 30000 / (30000 / 41));  // the symbol font's pitch
}

TEST(CanonDiagrams, FramesAndEverySquareGlyphWhereTheDriverPutsThem) {
  // A chessmen font of 40-dot squares: the glyph of square code n is a single dot n dots right
  // of and n dots below the square's top left corner, so that a glyph in the wrong square shows.
  constexpr int h = 40, w = 40;
  std::vector<TestGlyph> glyphs;
  for (int code = 0; code < 26; ++code) {
    std::string bits(static_cast<std::size_t>(w / 8 * h), '\0');
    bits[static_cast<std::size_t>(code * (w / 8) + code / 8)] = static_cast<char>(0x80 >> (code % 8));
    glyphs.push_back({'a' + code, w, 0, h, h, bits});  // the top at the ascent: the cell's top row
  }
  std::array<int, 64> squares{};
  for (int i = 0; i < 64; ++i) squares[static_cast<std::size_t>(i)] = (i * 7) % 26;

  const int x = 300, y = 400;
  std::string stream = kInit + Download(1, w, h, h, glyphs) + kCsi + "0%y" + kDotUnits + kCsi + "1%v" + kCsi +
                       std::to_string(y) + ";" + std::to_string(x) + "f";
  const auto n = [](int v) { return std::to_string(v); };
  stream += kCsi + "5;0;9{" + kCsi + n(8 * h + 27) + "e" + kCsi + n(8 * w + 27) + "a" + kCsi + "9}";
  stream += kCsi + n(8 * h + 17) + "k" + kCsi + n(8 * w + 17) + "j";
  stream += kCsi + "2;0;9{" + kCsi + n(8 * h + 7) + "e" + kCsi + n(8 * w + 7) + "a" + kCsi + "9}";
  stream += kCsi + n(7 * h + 3) + "k" + kCsi + n(8 * w + 3) + "j";
  for (int rank = 8; rank >= 1; --rank) {
    stream += kCsi + "5;6%y";
    for (int file = 0; file < 8; ++file) stream += static_cast<char>('a' + squares[static_cast<std::size_t>(file * 8 + rank - 1)]);
    stream += kCsi + "5;6%z";
    if (rank > 1) stream += kCsi + n(h) + "e";
  }
  stream += kCsi + "0%z" + kCsi + "0 L\f";

  const auto result = Render(Model::Canon, stream);
  EXPECT_EQ(result.unknown.Total(), 0) << result.unknown.Summary();
  ASSERT_EQ(result.pages.size(), 1u);
  const auto& page = result.page();
  const int px = kLeft + x, py = kFirstBaseline + y;
  const int outer = 8 * w + 27, inner = 8 * w + 7;
  EXPECT_EQ(page.CountDots(px, py, outer, 5), 5 * outer);  // 5 dots thick outside
  EXPECT_EQ(page.CountDots(px, py + 5, outer, 5), 5 * 10);
  EXPECT_EQ(page.CountDots(px + 10, py + 10, inner, 2), 2 * inner);  // 2 dots thick inside, 10 dots in
  int wrong = 0;
  for (int file = 0; file < 8; ++file)
    for (int rank = 1; rank <= 8; ++rank) {
      const int code = squares[static_cast<std::size_t>(file * 8 + rank - 1)];
      wrong += !page.Dot(px + 14 + file * w + code, py + 14 + (8 - rank) * h + code);
    }
  EXPECT_EQ(wrong, 0);
  const int frameDots = (outer * outer - (outer - 10) * (outer - 10)) + (inner * inner - (inner - 4) * (inner - 4));
  EXPECT_EQ(CountAllDots(page), frameDots + 64);
}

}  // namespace
