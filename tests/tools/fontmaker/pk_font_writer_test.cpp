#include "pk_font_writer.h"

#include <gtest/gtest.h>

#include <random>

#include "fonts/pk_decoder.h"

namespace {

// Pictures that exercise the packings: repeated rows that change colour (repeat counts), rows
// of one colour (long runs over several rows), runs longer than any two-nybble number, widths
// that are no multiple of 8, a single column, and noise.
std::vector<Bitmap> Pictures() {
  std::vector<Bitmap> pictures;
  pictures.push_back(Bitmap::FromText({"..##..", "..##..", "..##..", "######", "......", "......", "#....#", "#....#"}));
  pictures.push_back(Bitmap::FromText({"#", ".", "#", "#", "."}));
  Bitmap wide(301, 9);  // a black row far longer than a short run, then white rows
  for (int x = 0; x < 301; ++x) wide.Set(x, 4);
  pictures.push_back(wide);
  Bitmap stripes(40, 40);
  for (int y = 0; y < 40; ++y)
    for (int x = 0; x < 40; ++x) stripes.Set(x, y, (x + y) % 4 == 0 || (y > 10 && y < 20 && x > 5 && x < 30));
  pictures.push_back(stripes);
  std::mt19937 random(7);
  for (int size : {3, 13, 50}) {
    Bitmap noise(size, size + 2);
    for (int y = 0; y < noise.height(); ++y)
      for (int x = 0; x < noise.width(); ++x) noise.Set(x, y, random() % 3 == 0);
    pictures.push_back(noise);
  }
  pictures.push_back(Bitmap(17, 5));  // all white
  Bitmap black(9, 4);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 9; ++x) black.Set(x, y);
  pictures.push_back(black);
  return pictures;
}

// Writes the pictures as characters 0.. with the packing, reads the font back with the
// program's reader and compares every glyph dot for dot.
void ExpectRoundTrip(PkPacking packing, int dynF) {
  const std::vector<Bitmap> pictures = Pictures();
  std::vector<PkCharacter> characters;
  for (std::size_t i = 0; i < pictures.size(); ++i)
    characters.push_back({static_cast<int>(i), pictures[i], static_cast<int>(i) - 2, pictures[i].height() - 1, pictures[i].width()});
  const std::vector<std::uint8_t> file = WritePkFont({"round trip", 40, 300}, characters, packing, dynF);

  FontRecord record;
  std::vector<std::uint8_t> store(kGlyphStoreSize);
  std::int32_t fill = 0;
  ASSERT_EQ(DecodePackedFont(file, record, store, fill), PkOutcome::Loaded);
  EXPECT_EQ(record.glyphCount, pictures.size());
  for (std::size_t i = 0; i < pictures.size(); ++i) {
    const GlyphEntry& glyph = record.glyphs[i];
    ASSERT_TRUE(glyph.present()) << "character " << i;
    EXPECT_EQ(glyph.hoff, static_cast<int>(i) - 2);
    EXPECT_EQ(glyph.voff, pictures[i].height() - 1);
    const std::vector<std::uint8_t> bytes(store.begin() + glyph.offset, store.begin() + glyph.offset + glyph.bitmapBytes());
    EXPECT_EQ(Bitmap::FromPackedRows(glyph.width, glyph.height, bytes).Text(), pictures[i].Text()) << "character " << i;
  }
}

TEST(PkFontWriter, EveryPackingReadsBackDotForDot) {
  ExpectRoundTrip(PkPacking::Bitmap, -1);
  ExpectRoundTrip(PkPacking::Smallest, -1);
  for (int dynF = 0; dynF <= 13; ++dynF) {
    SCOPED_TRACE("dyn_f " + std::to_string(dynF));
    ExpectRoundTrip(PkPacking::RunCounts, dynF);
  }
}

TEST(PkFontWriter, LargeGlyphsTakeTheLongerPacketForms) {
  Bitmap tall(20, 300);  // taller than a short packet can say
  for (int y = 0; y < 300; y += 3) tall.Set(y % 20, y);
  const std::vector<std::uint8_t> file = WritePkFont({"big", 300, 300}, {{'T', tall, 0, 300, 20}}, PkPacking::RunCounts);
  FontRecord record;
  std::vector<std::uint8_t> store(kGlyphStoreSize);
  std::int32_t fill = 0;
  ASSERT_EQ(DecodePackedFont(file, record, store, fill), PkOutcome::Loaded);
  EXPECT_EQ(record.glyphs['T'].height, 300);
  EXPECT_EQ(record.glyphs['T'].voff, 300);
  const std::size_t firstPacket = 2 + 1 + 3 + 16;  // pre, id, comment "big", four numbers
  EXPECT_EQ(file[firstPacket] & 0x07, 4) << "the extended form";
}

TEST(PkFontWriter, SmallestPackingIsNeverLargerThanEitherPacking) {
  for (const Bitmap& picture : Pictures()) {
    const std::vector<PkCharacter> one{{'x', picture, 0, 0, picture.width()}};
    const std::size_t smallest = WritePkFont({}, one, PkPacking::Smallest).size();
    EXPECT_LE(smallest, WritePkFont({}, one, PkPacking::Bitmap).size());
    EXPECT_LE(smallest, WritePkFont({}, one, PkPacking::RunCounts).size());
  }
}

}  // namespace
