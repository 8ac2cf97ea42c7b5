/*
 * Encodes test glyphs as a PK byte stream and reads decoded bitmaps back as rows of dots for
 * comparison. PkWriter appends to one buffer in call order and does not check that order, so a
 * caller can also build damaged files. Glyph first makes the raster, as plain bits or as runs in
 * nybbles, because the packet form and the length field depend on its size; the header and then
 * the raster follow.
 */
#include "support/pk_writer.h"

#include <stdexcept>

namespace {

constexpr std::uint8_t kPre = 247;
constexpr std::uint8_t kIdentification = 89;
constexpr std::uint8_t kXxx1 = 240;
constexpr std::uint8_t kYyy = 244;
constexpr std::uint8_t kPost = 245;
constexpr std::uint8_t kNoOp = 246;
constexpr int kBitmapDynF = 14;
constexpr std::uint8_t kTfmFiller = 0x5A;  // TFM widths and escapements: ignored by the reader

bool IsBlack(char dot) { return dot == '#'; }

// For 8 bits half is 128, so -128 to 127 fit.
bool FitsSigned(std::int64_t value, int bits) {
  const std::int64_t half = std::int64_t{1} << (bits - 1);
  return value >= -half && value < half;
}

// Rows follow each other without padding; only the last byte is filled up with zero bits. "#.#"
// and "##." give 101110, stored as the single byte 0xB8.
std::vector<std::uint8_t> PackBits(const std::vector<std::string>& rows) {
  std::vector<int> bits;
  for (const std::string& row : rows)
    for (char dot : row) bits.push_back(IsBlack(dot) ? 1 : 0);
  std::vector<std::uint8_t> bytes((bits.size() + 7) / 8, 0);
  for (std::size_t i = 0; i < bits.size(); ++i)
    if (bits[i]) bytes[i / 8] |= static_cast<std::uint8_t>(0x80 >> (i % 8));
  return bytes;
}

}  // namespace

// Keeps only the low `bytes` bytes of the value. Negative offsets cast to unsigned thus come out
// in two's complement: -1 in one byte is FF.
PkWriter& PkWriter::BigEndian(std::uint64_t value, int bytes) {
  for (int i = bytes - 1; i >= 0; --i) bytes_.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
  return *this;
}

PkWriter& PkWriter::Raw(std::initializer_list<std::uint8_t> bytes) {
  bytes_.insert(bytes_.end(), bytes);
  return *this;
}

PkWriter& PkWriter::Preamble(const std::string& comment) {
  Raw({kPre, kIdentification});
  // The length has one byte, so a comment may have at most 255 characters.
  BigEndian(comment.size(), 1);
  bytes_.insert(bytes_.end(), comment.begin(), comment.end());
  // A fixed-point number with 20 fraction bits: 10 is written as 00 A0 00 00.
  BigEndian(10u << 20, 4);  // design size
  BigEndian(0x12345678, 4);  // checksum
  BigEndian(300u << 16, 4);  // horizontal and vertical resolution, scaled
  BigEndian(300u << 16, 4);
  return *this;
}

// lengthBytes selects the command, 240 for one byte up to 243 for four; 5 would already give the
// code of yyy.
PkWriter& PkWriter::Special(int lengthBytes, const std::string& payload) {
  bytes_.push_back(static_cast<std::uint8_t>(kXxx1 + lengthBytes - 1));
  BigEndian(payload.size(), lengthBytes);
  bytes_.insert(bytes_.end(), payload.begin(), payload.end());
  return *this;
}

PkWriter& PkWriter::Yyy(std::uint32_t value) {
  bytes_.push_back(kYyy);
  return BigEndian(value, 4);
}

PkWriter& PkWriter::NoOp() { return Raw({kNoOp}); }
PkWriter& PkWriter::Post() { return Raw({kPost}); }

PkWriter& PkWriter::Glyph(const PkGlyph& glyph) {
  const std::int64_t width = glyph.width.value_or(glyph.rows.empty() ? 0 : static_cast<std::int64_t>(glyph.rows[0].size()));
  const std::int64_t height = glyph.height.value_or(static_cast<std::int64_t>(glyph.rows.size()));
  // Bitmap packing overrides the glyph's dynF, as the value 14 is what tells a reader that the
  // raster is plain bits.
  const int dynF = glyph.packing == PkPacking::Bitmap ? kBitmapDynF : glyph.dynF;
  std::vector<std::uint8_t> raster;
  if (glyph.raster)
    raster = *glyph.raster;
  else if (glyph.packing == PkPacking::Bitmap)
    raster = PackBits(glyph.rows);
  else
    raster = PackRuns(glyph.rows, dynF, glyph.useRepeatCounts);
  const bool black = glyph.firstRunBlack.value_or(!glyph.rows.empty() && !glyph.rows[0].empty() && IsBlack(glyph.rows[0][0]));
  const auto rasterSize = static_cast<std::int64_t>(raster.size());

  PkForm form = glyph.form;
  // Picks the smallest form whose fields hold all values. A short length has 2 bits in the flag
  // byte and 8 after it, hence the limit 1024. The extended form stops at 3 * 65536, not 4,
  // because low flag bits of 7 announce the long form. A form set by the caller is not checked,
  // and values too large for it are cut.
  if (form == PkForm::Auto) {
    const bool byteCode = glyph.code >= 0 && glyph.code <= 255;
    if (byteCode && width <= 255 && height <= 255 && FitsSigned(glyph.hoff, 8) && FitsSigned(glyph.voff, 8) &&
        8 + rasterSize < 4 * 256)
      form = PkForm::Short;
    else if (byteCode && width <= 65535 && height <= 65535 && FitsSigned(glyph.hoff, 16) && FitsSigned(glyph.voff, 16) &&
             13 + rasterSize < 3 * 65536)
      form = PkForm::Extended;
    else
      form = PkForm::Long;
  }

  const std::uint8_t head = static_cast<std::uint8_t>((dynF << 4) | (black ? 0x08 : 0));
  switch (form) {
    case PkForm::Short: {
      // The length counts what follows the character code: 8 header bytes and the raster. A raster
      // of 300 bytes gives 308, or 0x134, so the flag gets 1 and the next byte is 0x34.
      const std::int64_t length = 8 + rasterSize + glyph.lengthAdjust;
      bytes_.push_back(static_cast<std::uint8_t>(head | ((length >> 8) & 0x03)));
      BigEndian(static_cast<std::uint64_t>(length), 1);
      BigEndian(static_cast<std::uint64_t>(glyph.code), 1);
      Raw({kTfmFiller, kTfmFiller, kTfmFiller});
      BigEndian(static_cast<std::uint64_t>(width), 1);  // escapement
      BigEndian(static_cast<std::uint64_t>(width), 1);
      BigEndian(static_cast<std::uint64_t>(height), 1);
      BigEndian(static_cast<std::uint64_t>(glyph.hoff), 1);
      BigEndian(static_cast<std::uint64_t>(glyph.voff), 1);
      break;
    }
    case PkForm::Extended: {
      // Thirteen header bytes follow the code here: three of TFM width and five fields of two. A
      // raster of 70000 bytes gives 70013, or 0x1117D: low flag bits 4 + 1, then 11 7D.
      const std::int64_t length = 13 + rasterSize + glyph.lengthAdjust;
      bytes_.push_back(static_cast<std::uint8_t>(head | (4 + ((length >> 16) & 0x03))));
      BigEndian(static_cast<std::uint64_t>(length), 2);
      BigEndian(static_cast<std::uint64_t>(glyph.code), 1);
      Raw({kTfmFiller, kTfmFiller, kTfmFiller});
      BigEndian(static_cast<std::uint64_t>(width), 2);  // escapement
      BigEndian(static_cast<std::uint64_t>(width), 2);
      BigEndian(static_cast<std::uint64_t>(height), 2);
      BigEndian(static_cast<std::uint64_t>(glyph.hoff), 2);
      BigEndian(static_cast<std::uint64_t>(glyph.voff), 2);
      break;
    }
    case PkForm::Long:
    // Auto has been replaced above; its label only completes the switch.
    case PkForm::Auto: {
      const std::int64_t length = 28 + rasterSize + glyph.lengthAdjust;
      bytes_.push_back(static_cast<std::uint8_t>(head | 7));
      BigEndian(static_cast<std::uint64_t>(length), 4);
      BigEndian(static_cast<std::uint64_t>(glyph.code), 4);
      Raw({kTfmFiller, kTfmFiller, kTfmFiller, kTfmFiller});
      // The long form holds escapements in 1/65536 of a dot, while the other two forms hold whole
      // dots.
      BigEndian(static_cast<std::uint64_t>(width) << 16, 4);  // horizontal escapement
      BigEndian(0, 4);                                        // vertical escapement
      BigEndian(static_cast<std::uint64_t>(width), 4);
      BigEndian(static_cast<std::uint64_t>(height), 4);
      BigEndian(static_cast<std::uint64_t>(static_cast<std::int64_t>(glyph.hoff)), 4);
      BigEndian(static_cast<std::uint64_t>(static_cast<std::int64_t>(glyph.voff)), 4);
      break;
    }
  }
  bytes_.insert(bytes_.end(), raster.begin(), raster.end());
  return *this;
}

// With dynF 8, values 1 to 8 take one nybble and 9 to 88 take two: 9 is {9, 0}, 88 is {13, 15}.
// The first nybble never exceeds 13, which leaves 14 and 15 free to mark repeat counts.
std::vector<int> PackedNumberNybbles(std::int64_t value, int dynF) {
  if (value < 1) throw std::invalid_argument("packed numbers start at 1");
  if (value <= dynF) return {static_cast<int>(value)};
  if (value <= (13 - dynF) * 16 + dynF) {
    const std::int64_t rest = value - dynF - 1;
    return {static_cast<int>(rest / 16 + dynF + 1), static_cast<int>(rest % 16)};
  }
  // The offset makes the smallest long value 16, so there are at least two hex digits and at least
  // one leading zero. One zero fewer than digits tells the reader how many follow: with dynF 8, 89
  // becomes {0, 1, 0} and 300 becomes {0, 14, 3}.
  std::int64_t j = value - (13 - dynF) * 16 - dynF + 15;
  std::vector<int> digits;
  for (; j > 0; j /= 16) digits.insert(digits.begin(), static_cast<int>(j % 16));
  std::vector<int> nybbles(digits.size() - 1, 0);
  nybbles.insert(nybbles.end(), digits.begin(), digits.end());
  return nybbles;
}

std::vector<std::uint8_t> NybblesToBytes(const std::vector<int>& nybbles) {
  std::vector<std::uint8_t> bytes((nybbles.size() + 1) / 2, 0);
  for (std::size_t i = 0; i < nybbles.size(); ++i)
    bytes[i / 2] |= static_cast<std::uint8_t>((nybbles[i] & 0x0F) << (i % 2 == 0 ? 4 : 0));
  return bytes;
}

// All rows must be as long as the first. Three rows "#..#" with dynF 8 are written once with two
// repeats: runs 1 and 2, then 14 and 2 for the count, then run 1. The nybbles 1, 2, 14, 2, 1
// become 12 E2 10.
std::vector<std::uint8_t> PackRuns(const std::vector<std::string>& rows, int dynF, bool useRepeatCounts) {
  if (rows.empty() || rows[0].empty()) return {};
  const std::size_t width = rows[0].size();

  // Rows written once each, with how often each is repeated. Only a row with a change of colour
  // inside it gets a repeat count: in a row of one colour the runs may complete several rows at
  // once, and the count would belong to the first of them.
  std::vector<std::string> written;
  std::vector<std::int64_t> repeats;
  for (std::size_t r = 0; r < rows.size();) {
    std::size_t same = 1;
    const bool mixed = rows[r].find('#') != std::string::npos && rows[r].find('.') != std::string::npos;
    if (useRepeatCounts && mixed)
      while (r + same < rows.size() && rows[r + same] == rows[r]) ++same;
    written.push_back(rows[r]);
    // Counts the extra copies, so a row that occurs once has 0.
    repeats.push_back(static_cast<std::int64_t>(same - 1));
    r += same;
  }

  // Joining the rows lets a run go on across row ends, as the format expects.
  std::string dots;
  for (const std::string& row : written) dots += row;
  std::vector<int> nybbles;
  for (std::size_t start = 0; start < dots.size();) {
    std::size_t end = start;
    while (end < dots.size() && IsBlack(dots[end]) == IsBlack(dots[start])) ++end;
    // The run that completes a repeated row carries its repeat count in front of it.
    for (std::size_t r = start / width; r < written.size() && (r + 1) * width <= end; ++r) {
      // Only the row in which the run starts can have a count; further rows it fills are of one
      // colour and have 0 here.
      if ((r + 1) * width - 1 < start || repeats[r] == 0) continue;
      if (repeats[r] == 1) {
        nybbles.push_back(15);
      } else {
        nybbles.push_back(14);
        const std::vector<int> count = PackedNumberNybbles(repeats[r], dynF);
        nybbles.insert(nybbles.end(), count.begin(), count.end());
      }
    }
    const std::vector<int> run = PackedNumberNybbles(static_cast<std::int64_t>(end - start), dynF);
    nybbles.insert(nybbles.end(), run.begin(), run.end());
    start = end;
  }
  return NybblesToBytes(nybbles);
}

// In the store each row starts on a new byte, unlike the PK raster. The store must reach to the
// glyph's last row, as the index is not checked.
std::vector<std::string> GlyphRows(const GlyphEntry& glyph, std::span<const std::uint8_t> store) {
  std::vector<std::string> rows;
  const int rowBytes = glyph.rowBytes();
  for (int r = 0; r < glyph.height; ++r) {
    std::string row;
    bool padClean = true;
    for (int b = 0; b < rowBytes; ++b) {
      const std::uint8_t byte = store[static_cast<std::size_t>(glyph.offset + r * rowBytes + b)];
      for (int bit = 0; bit < 8; ++bit) {
        const bool black = (byte >> (7 - bit)) & 1;
        if (b * 8 + bit < glyph.width)
          row += black ? '#' : '.';
        else if (black)
          padClean = false;
      }
    }
    // The mark makes the row longer than the glyph's width, so a comparison with the expected dots
    // fails.
    if (!padClean) row += '!';
    rows.push_back(row);
  }
  return rows;
}
