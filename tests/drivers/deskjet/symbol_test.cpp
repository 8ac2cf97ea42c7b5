// DeskJet symbols in the text: raster graphics from the symbol font over the line's blank.
#include "drivers/deskjet/symbol.h"

#include <gtest/gtest.h>

#include "deskjet_fixture.h"
#include "support/bytes_readable.h"

namespace {

using namespace deskjet_test;

struct SymbolFont : DeskJetProgram {
  SymbolFont() {
    LoadSymbols({
        Glyph('A', {"#......#", ".######.", "..#..#.."}, 1, 2),  // 177: one row below the baseline
        Glyph('B', {"##", "##"}, 0, 2),                       // 178: standing on the baseline
        Glyph('C', {"###.....#"}, -2, 5),                     // 179: high above it; 2 bytes a row
    });
  }
};

TEST(DeskJetSymbol, RasterFromTheTopOfTheCellAndBackToTheBaseline) {
  const std::string empty{"\x1B*b1W\0", 6};
  const struct {
    std::uint8_t code;
    int column;
    std::string expected;
  } cases[] = {
      // ascent 5 (the highest voff): 3 empty rows above the glyph's top, up 1 afterwards.
      {177, 10, Esc("*p299x-5Y") + Esc("*r1A") + Repeat(empty, 3) + RasterRow({0x81}) + RasterRow({0x7E}) + RasterRow({0x24}) +
                    Esc("*rB ") + Esc("*p-1Y")},
      // voff = height: the raster ends on the baseline, no move.
      {178, 0, Esc("*p0x-5Y") + Esc("*r1A") + Repeat(empty, 3) + RasterRow({0xC0}) + RasterRow({0xC0}) + Esc("*rB ")},
      // voff beyond the height: the raster ends above the baseline, down 4.
      {179, 2, Esc("*p62x-5Y") + Esc("*r1A") + RasterRow({0xE0, 0x80}) + Esc("*rB ") + Esc("*p+4Y")},
  };
  for (const auto& c : cases) {
    SymbolFont p;
    PrintSymbolDeskJet(*p.t, c.code, c.column);
    EXPECT_TRUE(BytesMatch(p.bytes(), c.expected)) << "symbol " << int{c.code};
  }
}

// The raster of a symbol is made once for the run: a symbol font loaded since, also one whose
// bitmap takes the old one's place with its size, is the one drawn.
TEST(DeskJetSymbol, ASymbolFontLoadedAnewIsTheOneDrawn) {
  const std::vector<PkGlyph> again{Glyph('A', {"#.#.#.#.", "........", "##....##"}, 1, 2), Glyph('B', {"##", "##"}, 0, 2),
                                   Glyph('C', {"###.....#"}, -2, 5)};
  SymbolFont p, fresh;
  PrintSymbolDeskJet(*p.t, 177, 10);
  const std::string before = p.bytes();
  p.LoadSymbols(again);
  fresh.LoadSymbols(again);
  p.t.port().bytes.clear();
  PrintSymbolDeskJet(*p.t, 177, 10);
  PrintSymbolDeskJet(*fresh.t, 177, 10);
  EXPECT_NE(p.bytes(), before);
  EXPECT_TRUE(BytesMatch(p.bytes(), fresh.bytes()));
}

TEST(DeskJetSymbol, WithoutAGlyphNothingIsSent) {
  SymbolFont p;
  for (std::uint8_t code : {std::uint8_t{180}, std::uint8_t{214}, std::uint8_t{65}, std::uint8_t{255}}) PrintSymbolDeskJet(*p.t, code, 5);
  EXPECT_EQ(p.t.port().attempts, 0);
}

TEST(DeskJetSymbol, NoSymbolFontLoadedPrintsNothing) {
  TestProgram t;
  t->lastKey() = keys::Enter;
  PrintSymbolDeskJet(*t, 177, 3);
  EXPECT_EQ(t.port().attempts, 0);
}

}  // namespace
