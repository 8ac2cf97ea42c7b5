/*
 * Builds packed fonts byte by byte with a writer, decodes them and compares the result with glyphs
 * drawn as rows of '#' and '.'. A decode fills three things together: the glyph entries with the
 * metrics, the shared store of bitmaps and the fill mark that says where the next bitmap goes.
 * Expected offsets and sizes are therefore running sums over the glyphs written before. The later
 * tests damage, cut or overfill the input and check what survives from before the fault.
 */
#include "fonts/pk_decoder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/pk_writer.h"

namespace {

using Rows = std::vector<std::string>;

// The outcome starts as a failure, so a decode that was never run cannot pass for a loaded font.
// Both accessors index the glyph table directly, so the code must be one the table holds.
struct Decoded {
  PkOutcome outcome = PkOutcome::InvalidFont;
  FontRecord record;
  std::vector<std::uint8_t> store = std::vector<std::uint8_t>(kGlyphStoreSize, 0);
  std::int32_t fill = 0;
  Rows RowsOf(std::int64_t code) const { return GlyphRows(record.glyphs[static_cast<std::size_t>(code)], store); }
  const GlyphEntry& Glyph(std::int64_t code) const { return record.glyphs[static_cast<std::size_t>(code)]; }
};

// Metrics that a failed load must leave alone.
FontRecord RecordWithEarlierMetrics() {
  FontRecord record;
  record.maxWidth = 11;
  record.cellHeight = 22;
  record.ascent = 5;
  return record;
}

Decoded Decode(const std::vector<std::uint8_t>& file, FontRecord start = {}, std::int32_t fill = 0) {
  Decoded d;
  d.record = start;
  // This clears the glyph entries and leaves the metrics, which lets a test tell old metrics that
  // were kept from new ones.
  ResetGlyphs(d.record);
  d.fill = fill;
  d.outcome = DecodePackedFont(file, d.record, d.store, d.fill);
  return d;
}

// Ten dots across take two bytes a row, so this glyph fills 14 bytes of the store. The arrow
// below, seven dots across, fills 7. Most expected offsets and sizes are sums of these two.
const Rows kCross = {
    "....##....",  // three equal rows: a repeat count of 2
    "....##....",
    "....##....",
    "##########",  // two rows of one colour: runs across rows
    "##########",
    "....##....",  // two equal rows: a repeat count of 1
    "....##....",
};

const Rows kArrow = {
    "#......",
    "##.....",
    "###....",
    "####...",
    "###....",
    "##.....",
    "#......",
};

PkGlyph Glyph(std::int64_t code, Rows rows, PkPacking packing = PkPacking::RunCounts, int dynF = 8) {
  PkGlyph glyph;
  glyph.code = code;
  glyph.rows = std::move(rows);
  glyph.packing = packing;
  glyph.dynF = dynF;
  return glyph;
}

// A deterministic pattern with runs of many lengths, for wide glyphs.
Rows Speckled(int width, int height) {
  Rows rows;
  std::uint32_t state = 12345;
  for (int r = 0; r < height; ++r) {
    std::string row;
    bool black = false;
    while (static_cast<int>(row.size()) < width) {
      // Unsigned arithmetic wraps, so the sequence and with it the drawn glyph is the same on
      // every platform.
      state = state * 1103515245u + 12345u;
      // Every third row has runs of up to 300 dots and the others up to 12, so short and long
      // forms of the packed numbers both occur. The upper bits are used because the low ones of
      // such a generator repeat quickly.
      const int run = 1 + static_cast<int>((state >> 16) % (r % 3 == 0 ? 300 : 12));
      // The last run is cut at the row's width, so each row has exactly that many dots.
      row.append(static_cast<std::size_t>(std::min(run, width - static_cast<int>(row.size()))), black ? '#' : '.');
      black = !black;
    }
    rows.push_back(row);
  }
  return rows;
}

TEST(PkDecoder, PreambleAndPostOnlyGiveAnEmptyFontOfHeightOne) {
  // The comment of 255 characters is the longest that the preamble's one-byte length can announce.
  // The earlier metrics go in to show that a successful load replaces them even when there are no
  // glyphs.
  const Decoded d = Decode(PkWriter().Preamble(std::string(255, 'c')).Post().bytes(), RecordWithEarlierMetrics());
  ASSERT_EQ(d.outcome, PkOutcome::Loaded);
  EXPECT_EQ(d.record.glyphCount, 0);
  EXPECT_EQ(d.record.downloadSize, 0);
  EXPECT_EQ(d.record.maxWidth, 0);
  EXPECT_EQ(d.record.ascent, 0);
  // With no ascent and no rows below, what remains is the one row that is added whenever the
  // ascent is zero.
  EXPECT_EQ(d.record.cellHeight, 1);
  EXPECT_EQ(d.fill, 0);
  for (const GlyphEntry& glyph : d.record.glyphs) EXPECT_FALSE(glyph.present());
}

// Every packing, dyn_f and packet form decodes to the same dots; the bitmaps follow each other.
TEST(PkDecoder, EveryPackingAndFormDecodesTheDrawnDots) {
  struct Packing {
    PkPacking packing;
    int dynF;
    bool repeats;
  };
  const Packing packings[] = {{PkPacking::Bitmap, 14, false}, {PkPacking::RunCounts, 0, true}, {PkPacking::RunCounts, 1, true},
                              {PkPacking::RunCounts, 5, true}, {PkPacking::RunCounts, 8, false}, {PkPacking::RunCounts, 13, true}};
  const Rows wide = Speckled(70, 12);
  const Rows widest = Speckled(kPkMaxPackedWidth, 2);
  for (const Packing& p : packings) {
    for (PkForm form : {PkForm::Short, PkForm::Extended, PkForm::Long}) {
      SCOPED_TRACE("dyn_f " + std::to_string(p.dynF) + " form " + std::to_string(static_cast<int>(form)));
      PkWriter writer;
      writer.Preamble();
      int code = 'a';
      for (const Rows* rows : {&kCross, &kArrow, &wide, &widest}) {
        // The skip comes before the code is counted up, and the widest glyph is last, so the
        // letters a to c mean the same glyphs in all three forms.
        if (form == PkForm::Short && rows == &widest) continue;  // too long for a short packet
        PkGlyph glyph = Glyph(code++, *rows, p.packing, p.dynF);
        glyph.form = form;
        glyph.useRepeatCounts = p.repeats;
        glyph.hoff = -2;
        glyph.voff = 6;
        writer.Glyph(glyph);
      }
      const Decoded d = Decode(writer.Post().bytes());
      ASSERT_EQ(d.outcome, PkOutcome::Loaded);
      EXPECT_EQ(d.RowsOf('a'), kCross);
      EXPECT_EQ(d.RowsOf('b'), kArrow);
      EXPECT_EQ(d.RowsOf('c'), wide);
      const GlyphEntry& a = d.Glyph('a');
      // The entry reads height, width, voff, hoff and offset: 7 rows of 10 dots, stored from byte
      // 0.
      EXPECT_EQ(a, (GlyphEntry{7, 10, 6, -2, 0}));
      EXPECT_EQ(d.Glyph('b').offset, 2 * 7);
      EXPECT_EQ(d.Glyph('c').offset, 2 * 7 + 7);
      // The wide glyph has 70 dots, so 9 bytes, in each of 12 rows: 14 + 7 + 108 = 129. The widest
      // adds 400 bytes for each of 2 rows and brings the end to 929.
      std::int32_t end = 2 * 7 + 7 + 9 * 12;
      int glyphs = 3;
      if (form != PkForm::Short) {
        EXPECT_EQ(d.RowsOf('d'), widest);
        EXPECT_EQ(d.Glyph('d').offset, end);
        end += 400 * 2;
        ++glyphs;
      }
      EXPECT_EQ(d.fill, end);
      EXPECT_EQ(d.record.glyphCount, glyphs);
      // The download size is the stored bytes and nine more for each glyph: 129 + 27 = 156 for the
      // short form, 929 + 36 = 965 for the others.
      EXPECT_EQ(d.record.downloadSize, end + 9 * glyphs);
    }
  }
}

// Rasters written nybble by nybble, to pin the packed numbers and repeat counts themselves.
TEST(PkDecoder, HandPackedRastersGiveTheirRows) {
  struct Case {
    const char* what;
    int dynF;
    bool firstBlack;
    int width;
    int height;
    std::vector<std::uint8_t> raster;
    Rows rows;
  };
  // In the first case the white run of 3 puts two dots at the end of row one and, after that row's
  // copy, one dot at the start of the next. The count 14 2 is then read in the middle of a row and
  // must still apply to the whole of it, giving ".##." three times.
  const Case cases[] = {
      // black 2, 15 (this row once more), white 3, 14 2 (this row twice more), black 2, white 1
      {"repeat counts read inside the row they repeat", 13, true, 4, 5, {0x2F, 0x3E, 0x22, 0x10},
       {"##..", "##..", ".##.", ".##.", ".##."}},
      // 0 1 0: the smallest number of the long form for dyn_f 13 (14); then 6
      {"long form of a packed number", 13, false, 20, 1, {0x01, 0x06}, {"..............######"}},
      // dyn_f 0: 1 5 is (1 - 0 - 1) * 16 + 5 + 1 = 6; then 2 3 is 16 + 3 + 1 = 20
      {"two-nybble numbers", 0, true, 26, 1, {0x15, 0x23}, {"######...................."}},
      // 3 wide: 101 010 111 and the ninth bit in the next byte
      {"dyn_f 14 rows share bytes", 14, false, 3, 3, {0xAB, 0x80}, {"#.#", ".#.", "###"}},
      {"dyn_f 14 row wider than a byte", 14, false, 10, 2, {0xFF, 0xC0, 0xF0}, {"##########", "......####"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PkGlyph glyph;
    glyph.code = 'x';
    // Width and height are given outright because there are no drawn rows to take them from.
    glyph.width = c.width;
    glyph.height = c.height;
    glyph.packing = c.dynF == 14 ? PkPacking::Bitmap : PkPacking::RunCounts;
    glyph.dynF = c.dynF;
    glyph.raster = c.raster;
    glyph.firstRunBlack = c.firstBlack;
    const Decoded d = Decode(PkWriter().Preamble().Glyph(glyph).Post().bytes());
    ASSERT_EQ(d.outcome, PkOutcome::Loaded);
    EXPECT_EQ(d.RowsOf('x'), c.rows);
  }
}

TEST(PkDecoder, MetricsFollowTheGlyphsPresent) {
  struct Glyph3 {
    int width, height, voff;
  };
  struct Case {
    const char* what;
    std::vector<Glyph3> glyphs;
    int maxWidth, ascent, cellHeight;
  };
  // The cell is the largest voff plus the most rows any glyph has below the reference row. In the
  // second case that is 8 and, from 10 - 8, 4 - 2 and 1 + 4, a 5, so 13. The first has no ascent,
  // 5 rows below and the extra row: 6.
  const Case cases[] = {
      {"all voff <= 0: no ascent, one row more", {{3, 4, 0}, {5, 2, -3}}, 5, 0, 6},
      {"positive voff: rows above plus rows below", {{3, 10, 8}, {2, 4, 2}, {1, 1, -4}}, 3, 8, 13},
      {"glyphs above the reference row only", {{4, 3, 7}}, 4, 7, 7},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PkWriter writer;
    writer.Preamble();
    int code = 0;
    int bytes = 0;
    for (const Glyph3& g : c.glyphs) {
      PkGlyph glyph = Glyph(code++, Rows(static_cast<std::size_t>(g.height), std::string(static_cast<std::size_t>(g.width), '#')));
      glyph.voff = g.voff;
      writer.Glyph(glyph);
      // Widths are rounded up to whole bytes, and nine bytes are added per glyph, the same sum the
      // decoder keeps.
      bytes += (g.width + 7) / 8 * g.height + 9;
    }
    const Decoded d = Decode(writer.Post().bytes(), RecordWithEarlierMetrics());
    ASSERT_EQ(d.outcome, PkOutcome::Loaded);
    EXPECT_EQ(d.record.maxWidth, c.maxWidth);
    EXPECT_EQ(d.record.ascent, c.ascent);
    EXPECT_EQ(d.record.cellHeight, c.cellHeight);
    EXPECT_EQ(d.record.glyphCount, c.glyphs.size());
    EXPECT_EQ(d.record.downloadSize, bytes);
  }
}

TEST(PkDecoder, SpecialsAndNoOpsAnywhereChangeNothing) {
  const std::vector<std::uint8_t> plain =
      PkWriter().Preamble().Glyph(Glyph('A', kCross)).Glyph(Glyph('B', kArrow, PkPacking::Bitmap)).Post().bytes();
  PkWriter busy;
  busy.Preamble().Special(1, "before").NoOp().Yyy(0xFFFFFFFF).Glyph(Glyph('A', kCross));
  // 300 characters do not fit a one-byte length, so this special needs the two-byte form; the next
  // two use three and four bytes.
  busy.Special(2, std::string(300, 's')).Special(3, "three").Special(4, "four").NoOp().NoOp();
  busy.Raw({243, 0x80, 0x00, 0x00, 0x00});  // xxx4 with a length of 2^31 or more skips nothing
  busy.Glyph(Glyph('B', kArrow, PkPacking::Bitmap)).Special(1, "").Yyy(7).NoOp().Post();
  const Decoded expected = Decode(plain);
  const Decoded d = Decode(busy.bytes());
  ASSERT_EQ(expected.outcome, PkOutcome::Loaded);
  ASSERT_EQ(d.outcome, PkOutcome::Loaded);
  EXPECT_EQ(d.record, expected.record);
  EXPECT_EQ(d.fill, expected.fill);
  // The whole store is compared, so a stray byte written anywhere by a skipped packet would show,
  // not just one inside a glyph.
  EXPECT_EQ(d.store, expected.store);
}

// Codes beyond 127, and long-form sizes beyond 16 bits, are passed over; the glyphs around them load.
TEST(PkDecoder, PacketsOutsideTheFontAreSkipped) {
  struct Case {
    const char* what;
    std::int64_t code;
    PkForm form;
    std::optional<std::int64_t> width;
    std::optional<std::int64_t> height;
  };
  const Case cases[] = {
      {"short, code 128", 128, PkForm::Short, {}, {}},
      {"short, code 255", 255, PkForm::Short, {}, {}},
      {"extended, code 200", 200, PkForm::Extended, {}, {}},
      {"long, code 128", 128, PkForm::Long, {}, {}},
      {"long, code -1", -1, PkForm::Long, {}, {}},
      {"long, width 65536", 'C', PkForm::Long, 65536, {}},
      {"long, width -1", 'C', PkForm::Long, -1, {}},
      {"long, height 70000", 'C', PkForm::Long, {}, 70000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PkGlyph outside = Glyph(c.code, kArrow);
    outside.form = c.form;
    // Only the number in the header is replaced. The packet's length has to lead past it, because
    // the glyph for 'B' behind it must still be found.
    outside.width = c.width;
    outside.height = c.height;
    const Decoded d = Decode(PkWriter().Preamble().Glyph(Glyph('A', kCross)).Glyph(outside).Glyph(Glyph('B', kArrow)).Post().bytes());
    ASSERT_EQ(d.outcome, PkOutcome::Loaded);
    EXPECT_EQ(d.RowsOf('A'), kCross);
    EXPECT_EQ(d.RowsOf('B'), kArrow);
    // The bitmap follows the cross directly: a skipped packet takes no room in the store and
    // counts neither as a glyph nor in the download size.
    EXPECT_EQ(d.Glyph('B').offset, 14);
    EXPECT_FALSE(d.Glyph('C').present());
    EXPECT_EQ(d.record.glyphCount, 2);
    EXPECT_EQ(d.record.downloadSize, 14 + 9 + 7 + 9);
  }
}

TEST(PkDecoder, LongFormKeepsTheLowSixteenBitsOfTheOffsets) {
  PkGlyph glyph = Glyph('L', kArrow, PkPacking::Bitmap);
  glyph.form = PkForm::Long;
  glyph.hoff = -3;
  // The low sixteen bits of 0x00010005 are 5. For hoff the low half of -3 is 0xFFFD, which read as
  // a signed number is -3 again.
  glyph.voff = 0x00010005;
  const Decoded d = Decode(PkWriter().Preamble().Glyph(glyph).Post().bytes());
  ASSERT_EQ(d.outcome, PkOutcome::Loaded);
  EXPECT_EQ(d.Glyph('L'), (GlyphEntry{7, 7, 5, -3, 0}));
  EXPECT_EQ(d.RowsOf('L'), kArrow);
  EXPECT_EQ(d.record.ascent, 5);
}

TEST(PkDecoder, ZeroWidthGlyphsArePresentAndTakeNoBytes) {
  PkGlyph empty = Glyph(' ', {});
  PkGlyph tallBitmap = Glyph('|', {}, PkPacking::Bitmap);
  // The height without any width needs no bitmap bytes, but it still counts for the cell.
  tallBitmap.height = 7;
  tallBitmap.width = 0;
  PkGlyph tallPacked = Glyph('!', {});
  tallPacked.height = 9;
  tallPacked.width = 0;
  tallPacked.form = PkForm::Extended;
  const Decoded d = Decode(
      PkWriter().Preamble().Glyph(Glyph('A', kArrow)).Glyph(empty).Glyph(tallBitmap).Glyph(tallPacked).Glyph(Glyph('B', kCross)).Post().bytes());
  ASSERT_EQ(d.outcome, PkOutcome::Loaded);
  for (int code : {' ', '|', '!'}) {
    EXPECT_TRUE(d.Glyph(code).present()) << code;
    // All three begin at byte 7, where the next glyph with dots begins as well. An offset
    // therefore does not identify a glyph, and presence has to be recorded apart from it.
    EXPECT_EQ(d.Glyph(code).offset, 7) << code;
    EXPECT_EQ(d.Glyph(code).width, 0) << code;
  }
  EXPECT_EQ(d.Glyph('!').height, 9);
  EXPECT_EQ(d.Glyph('B').offset, 7);
  EXPECT_EQ(d.RowsOf('B'), kCross);
  EXPECT_EQ(d.record.glyphCount, 5);
  EXPECT_EQ(d.record.downloadSize, 7 + 14 + 5 * 9);
  EXPECT_EQ(d.record.maxWidth, 10);
  EXPECT_EQ(d.record.cellHeight, 10);  // the 9 rows of '!' count
}

TEST(PkDecoder, ASecondPacketForACodeReplacesTheFirstAndBothCount) {
  const Decoded d = Decode(PkWriter().Preamble().Glyph(Glyph('A', kCross)).Glyph(Glyph('A', kArrow)).Post().bytes());
  ASSERT_EQ(d.outcome, PkOutcome::Loaded);
  EXPECT_EQ(d.RowsOf('A'), kArrow);
  // The first bitmap stays in the store at bytes 0 to 13, and the second is put behind it. Glyph
  // count and download size go by packets, while the width of 7 comes from the entries that are
  // left at the end.
  EXPECT_EQ(d.Glyph('A').offset, 14);
  EXPECT_EQ(d.record.glyphCount, 2);
  EXPECT_EQ(d.record.downloadSize, 14 + 9 + 7 + 9);
  EXPECT_EQ(d.record.maxWidth, 7);
}

// A broken file: error, the glyphs before it kept, the broken one not entered, metrics as they were.
TEST(PkDecoder, BrokenFilesAreInvalidAndKeepWhatCameBefore) {
  auto withA = [] { return PkWriter().Preamble().Glyph(Glyph('A', kCross)); };
  auto broken = [&](PkGlyph glyph) { return withA().Glyph(glyph).Post().bytes(); };
  // Header numbers and raster are set independently here, so they can contradict each other; the
  // code is always 'B', which the checks below look for.
  auto raw = [](int width, int height, int dynF, std::vector<std::uint8_t> raster) {
    PkGlyph glyph;
    glyph.code = 'B';
    glyph.width = width;
    glyph.height = height;
    glyph.dynF = dynF;
    glyph.packing = dynF == 14 ? PkPacking::Bitmap : PkPacking::RunCounts;
    glyph.raster = std::move(raster);
    return glyph;
  };
  // The adjustment changes the length announced in the packet and not the bytes written, so the
  // end of the raster and the end of the packet no longer agree.
  PkGlyph longer = Glyph('B', kArrow);
  longer.lengthAdjust = 1;
  PkGlyph shorter = Glyph('B', kArrow, PkPacking::Bitmap);
  shorter.lengthAdjust = -1;
  PkGlyph tooWide = Glyph('B', Rows(1, std::string(kPkMaxPackedWidth + 1, '#')));
  // A width of zero keeps the bitmap empty, so neither the store nor the raster can be the cause.
  // The glyph is accepted, and the load fails at the metrics: 40000 rows from voff -1 down give
  // over 40000 rows, beyond the 32767 of a signed 16-bit number.
  PkGlyph tooTall = raw(0, 40000, 14, {});
  tooTall.voff = -1;
  // The code -1 makes this a packet to be skipped. A long header has 28 bytes after the code and
  // the raster is empty, so the adjustment gives 28 - 29 = -1. Skipping by it would move backwards
  // in the file.
  PkGlyph behind = Glyph(-1, kArrow);
  behind.form = PkForm::Long;
  behind.raster = std::vector<std::uint8_t>{};
  behind.lengthAdjust = -29;  // a length of -1: the end lies before the code

  struct Case {
    const char* what;
    std::vector<std::uint8_t> file;
    bool hasA;
    bool entersB = false;  // B itself is sound, the font as a whole is not
  };
  std::vector<Case> cases = {
      {"first byte not pre", {246, 89, 0}, false},
      {"not the PK identification", {247, 88, 0}, false},
      {"packet length one too long", broken(longer), true},
      {"packet length one too short", broken(shorter), true},
      // width 4, height 1: a run of 5 leaves the glyph
      {"run beyond the last row", broken(raw(4, 1, 13, {0x50})), true},
      // 15 then a full row: two rows for a glyph of one
      {"repeat count beyond the last row", broken(raw(4, 1, 13, {0xF4})), true},
      // height 2: one row of runs, then the packet ends
      {"too few runs", broken(raw(4, 2, 13, {0x40})), true},
      {"bitmap bits missing", broken(raw(8, 3, 14, {0xFF, 0xFF})), true},
      {"packed glyph wider than 3200 dots", broken(tooWide), true},
      {"cell higher than 16 bits hold", broken(tooTall), true, true},
      {"skipped packet ending before its code", broken(behind), true},
      {"special longer than the file", withA().Raw({241, 0x7F, 0xFF}).bytes(), true},
      {"no post", withA().bytes(), true},
  };
  // A second preamble, 247, is as invalid in the middle of a file as the commands above it. The
  // post that follows shows that the command itself is the cause and not a missing end.
  for (int command = 247; command <= 255; ++command)
    cases.push_back({"command 247..255", withA().Raw({static_cast<std::uint8_t>(command)}).Post().bytes(), true});

  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Decoded d = Decode(c.file, RecordWithEarlierMetrics());
    ASSERT_EQ(d.outcome, PkOutcome::InvalidFont);
    // The metrics are taken over at the very end of a good load, so the earlier ones must still be
    // there after any fault.
    EXPECT_EQ(d.record.maxWidth, 11);
    EXPECT_EQ(d.record.cellHeight, 22);
    EXPECT_EQ(d.record.ascent, 5);
    EXPECT_EQ(d.Glyph('B').present(), c.entersB);
    EXPECT_EQ(d.Glyph('A').present(), c.hasA);
    if (c.hasA) {
      EXPECT_EQ(d.RowsOf('A'), kCross);
      // The count goes up with each glyph entered, so it includes 'B' in the one case where the
      // fault is found after the last packet.
      EXPECT_EQ(d.record.glyphCount, c.entersB ? 2 : 1);
    }
  }
}

// Cut anywhere, a font is invalid, and exactly the glyphs whose packets were whole are present.
TEST(PkDecoder, AFileCutShortKeepsTheWholeGlyphsBeforeTheCut) {
  PkGlyph extended = Glyph('B', kArrow, PkPacking::Bitmap);
  extended.form = PkForm::Extended;
  PkGlyph longForm = Glyph('C', kCross, PkPacking::RunCounts, 3);
  longForm.form = PkForm::Long;
  PkWriter writer;
  writer.Preamble().Glyph(Glyph('A', kCross));
  // Each mark is the file size just after a whole packet, so a cut at or beyond it keeps that
  // glyph. A cut inside the special or the no-op between two glyphs keeps the earlier one only.
  const std::size_t endA = writer.size();
  writer.Special(1, "between").Glyph(extended);
  const std::size_t endB = writer.size();
  writer.NoOp().Glyph(longForm);
  const std::size_t endC = writer.size();
  writer.Post();
  const std::vector<std::uint8_t>& whole = writer.bytes();
  ASSERT_EQ(Decode(whole).outcome, PkOutcome::Loaded);

  // Every shorter length is tried, from the empty file to one that lacks just the last byte. The
  // full length is left out because it is valid, as checked above.
  for (std::size_t cut = 0; cut < whole.size(); ++cut) {
    SCOPED_TRACE("cut at " + std::to_string(cut));
    const Decoded d = Decode(std::vector<std::uint8_t>(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(cut)),
                             RecordWithEarlierMetrics());
    ASSERT_EQ(d.outcome, PkOutcome::InvalidFont);
    EXPECT_EQ(d.Glyph('A').present(), cut >= endA);
    EXPECT_EQ(d.Glyph('B').present(), cut >= endB);
    EXPECT_EQ(d.Glyph('C').present(), cut >= endC);
    if (cut >= endB) {
      EXPECT_EQ(d.RowsOf('B'), kArrow);
    }
    EXPECT_EQ(d.record.cellHeight, 22);
  }
}

// The store counts as full when its fill reaches the end: 51,199 bytes hold, 51,200 do not.
TEST(PkDecoder, TheLastByteOfTheStoreIsNeverFilled) {
  const Rows eightByNine(9, "#.#.#.#.");
  const Rows eightByTen(10, "#.#.#.#.");
  // Ten bytes are free from here. Glyphs eight dots wide take one byte a row, so nine rows leave
  // the last byte unused and ten rows reach the end of the store.
  const std::int32_t start = kGlyphStoreSize - 10;

  const Decoded fits = Decode(PkWriter().Preamble().Glyph(Glyph('A', eightByNine)).Post().bytes(), {}, start);
  ASSERT_EQ(fits.outcome, PkOutcome::Loaded);
  EXPECT_EQ(fits.fill, kGlyphStoreSize - 1);
  EXPECT_EQ(fits.Glyph('A').offset, start);
  EXPECT_EQ(fits.RowsOf('A'), eightByNine);

  const Decoded full = Decode(PkWriter().Preamble().Glyph(Glyph('A', eightByTen)).Post().bytes(), {}, start);
  EXPECT_EQ(full.outcome, PkOutcome::StoreFull);
  EXPECT_EQ(full.fill, kGlyphStoreSize);

  // A font far beyond the store stops at its end.
  PkWriter big;
  big.Preamble();
  // Each glyph takes 8 bytes x 60 rows = 480, so 128 of them would need 61,440 bytes. The store
  // runs full inside the 107th.
  for (int code = 0; code < 128; ++code) big.Glyph(Glyph(code, Speckled(64, 60), PkPacking::Bitmap));
  const Decoded overflow = Decode(big.Post().bytes());
  EXPECT_EQ(overflow.outcome, PkOutcome::StoreFull);
  EXPECT_EQ(overflow.fill, kGlyphStoreSize);
}

// Reads blocks of 8,192 bytes in order, the last one the rest of the file; a glyph may straddle two.
class RecordingSource : public PkByteSource {
 public:
  // Reads start at position 0 or later, so the default of -1 matches none of them and nothing
  // fails.
  explicit RecordingSource(const std::vector<std::uint8_t>& bytes, std::int64_t failAt = -1) : inner_(bytes), failAt_(failAt) {}
  std::int64_t Size() const override { return inner_.Size(); }
  bool ReadBlock(std::int64_t position, std::span<std::uint8_t> out) override {
    // The request is noted before the outcome is known, so a read that fails is in the list too.
    reads.emplace_back(position, static_cast<std::int64_t>(out.size()));
    return position != failAt_ && inner_.ReadBlock(position, out);
  }
  std::vector<std::pair<std::int64_t, std::int64_t>> reads;

 private:
  PkMemorySource inner_;
  std::int64_t failAt_;
};

TEST(PkDecoder, ReadsTheFileInBlocksOf8192Bytes) {
  PkWriter writer;
  writer.Preamble().Glyph(Glyph('A', kCross));
  // The special takes three bytes for its command and length besides the text. Its text is sized
  // so that it ends at 8192 - 5, which puts the first five bytes of the next packet in one block
  // and the rest in the other.
  writer.Special(2, std::string(static_cast<std::size_t>(kPkBlockSize - 5) - writer.size() - 3, 'x'));
  writer.Glyph(Glyph('B', Speckled(40, 30), PkPacking::Bitmap));  // straddles 8,192
  // The 9000 skipped bytes carry the file past the end of the second block, so 'C' can only be
  // found if skipping also moves on to the third.
  writer.Special(2, std::string(9000, 'y')).Glyph(Glyph('C', kArrow)).Post();
  const std::vector<std::uint8_t>& file = writer.bytes();
  ASSERT_GT(file.size(), 2 * kPkBlockSize);

  RecordingSource source(file);
  Decoded d;
  d.outcome = DecodePackedFont(source, d.record, d.store, d.fill);
  ASSERT_EQ(d.outcome, PkOutcome::Loaded);
  EXPECT_EQ(d.RowsOf('B'), Speckled(40, 30));
  EXPECT_EQ(d.RowsOf('C'), kArrow);
  const std::int64_t rest = static_cast<std::int64_t>(file.size()) - 2 * kPkBlockSize;
  // Three reads, each starting where the last one ended, show that no block is read twice, not
  // even for the glyph that straddles two.
  EXPECT_EQ(source.reads, (std::vector<std::pair<std::int64_t, std::int64_t>>{{0, kPkBlockSize}, {kPkBlockSize, kPkBlockSize}, {2 * kPkBlockSize, rest}}));

  // A block the host cannot read makes the font invalid; what was read before stays.
  RecordingSource failing(file, kPkBlockSize);
  Decoded f;
  ResetGlyphs(f.record);
  EXPECT_EQ(DecodePackedFont(failing, f.record, f.store, f.fill), PkOutcome::InvalidFont);
  EXPECT_EQ(f.RowsOf('A'), kCross);
  EXPECT_FALSE(f.Glyph('B').present());
}

}  // namespace
