#pragma once
// Writes small font files in TeX's PK format for tests: glyphs drawn as rows of '#' (black)
// and '.' (white), packed as plain bitmaps (dyn_f 14) or as run counts with repeat counts,
// in the short, extended or long packet form; specials, no-ops and raw bytes in between.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "fonts/glyph_store.h"

enum class PkPacking { Bitmap, RunCounts };
enum class PkForm { Auto, Short, Extended, Long };

struct PkGlyph {
  std::int64_t code = 'A';
  std::vector<std::string> rows;  // top to bottom; all of one length
  // Width and height default to the rows'; set them for a glyph without dots in its rows.
  std::optional<std::int64_t> width;
  std::optional<std::int64_t> height;
  std::int32_t hoff = 0;
  std::int32_t voff = 0;
  PkPacking packing = PkPacking::RunCounts;
  int dynF = 8;  // for RunCounts, 0..13
  bool useRepeatCounts = true;
  PkForm form = PkForm::Auto;
  std::int64_t lengthAdjust = 0;                    // added to the packet length
  std::optional<std::vector<std::uint8_t>> raster;  // replaces the encoded raster
  std::optional<bool> firstRunBlack;                // replaces the one the rows give
};

class PkWriter {
 public:
  PkWriter& Preamble(const std::string& comment = "made for a test");
  PkWriter& Glyph(const PkGlyph& glyph);
  // xxx1..xxx4: `lengthBytes` 1 to 4, then the payload.
  PkWriter& Special(int lengthBytes, const std::string& payload);
  PkWriter& Yyy(std::uint32_t value);
  PkWriter& NoOp();
  PkWriter& Post();
  PkWriter& Raw(std::initializer_list<std::uint8_t> bytes);
  PkWriter& BigEndian(std::uint64_t value, int bytes);

  const std::vector<std::uint8_t>& bytes() const { return bytes_; }
  std::size_t size() const { return bytes_.size(); }

 private:
  std::vector<std::uint8_t> bytes_;
};

// The raster of rows as run counts in nybbles for `dynF`, with repeat counts for repeated
// rows when `useRepeatCounts`; padded to whole bytes.
std::vector<std::uint8_t> PackRuns(const std::vector<std::string>& rows, int dynF, bool useRepeatCounts);
// The nybbles of one packed number for `dynF`.
std::vector<int> PackedNumberNybbles(std::int64_t value, int dynF);
// Nybbles, high first, two to a byte; an odd count leaves the last low nybble 0.
std::vector<std::uint8_t> NybblesToBytes(const std::vector<int>& nybbles);

// A glyph's bitmap in the store as rows of '#' and '.'; checks that the bits beyond the width
// of each row are 0, marking a row that breaks this with a trailing '!'.
std::vector<std::string> GlyphRows(const GlyphEntry& glyph, std::span<const std::uint8_t> store);
