#include "pk_font_writer.h"

#include <cmath>
#include <stdexcept>

namespace {

namespace pk {
constexpr std::uint8_t kPre = 247;
constexpr std::uint8_t kIdentification = 89;
constexpr std::uint8_t kPost = 245;
constexpr std::uint8_t kNoOp = 246;
constexpr int kBitmapDynF = 14;
constexpr int kLargestDynF = 13;
constexpr std::uint8_t kFirstRunBlack = 0x08;
constexpr int kRepeatNybble = 14;
constexpr int kRepeatOnceNybble = 15;
constexpr double kPointsPerInch = 72.27;
constexpr double kFixOne = 1 << 20;    // fix_word 1.0
constexpr double kScaledOne = 1 << 16; // scaled 1.0
}  // namespace pk

class ByteWriter {
 public:
  void Put(std::uint8_t byte) { bytes.push_back(byte); }
  void BigEndian(std::int64_t value, int count) {
    for (int i = count - 1; i >= 0; --i) Put(static_cast<std::uint8_t>(static_cast<std::uint64_t>(value) >> (8 * i)));
  }
  void Append(const std::vector<std::uint8_t>& more) { bytes.insert(bytes.end(), more.begin(), more.end()); }
  std::vector<std::uint8_t> bytes;
};

void PackedNumber(std::int64_t value, int dynF, std::vector<int>& nybbles) {
  if (value <= dynF) {
    nybbles.push_back(static_cast<int>(value));
  } else if (value <= (13 - dynF) * 16 + dynF) {
    const std::int64_t rest = value - dynF - 1;
    nybbles.push_back(static_cast<int>(rest / 16 + dynF + 1));
    nybbles.push_back(static_cast<int>(rest % 16));
  } else {
    // As many zero nybbles as the hexadecimal digits of j after the first.
    std::int64_t j = value - (13 - dynF) * 16 - dynF + 15;
    std::vector<int> digits;
    for (; j > 0; j /= 16) digits.insert(digits.begin(), static_cast<int>(j % 16));
    nybbles.insert(nybbles.end(), digits.size() - 1, 0);
    nybbles.insert(nybbles.end(), digits.begin(), digits.end());
  }
}

bool MixedRow(const Bitmap& picture, int y) {
  for (int x = 1; x < picture.width(); ++x)
    if (picture.At(x, y) != picture.At(0, y)) return true;
  return false;
}

bool SameRows(const Bitmap& picture, int a, int b) {
  for (int x = 0; x < picture.width(); ++x)
    if (picture.At(x, a) != picture.At(x, b)) return false;
  return true;
}

std::vector<int> RunCountNybbles(const Bitmap& picture, int dynF) {
  const int width = picture.width();
  // The rows written once, each with how often it is repeated. Only rows that change colour
  // get a repeat count: rows of one colour are cheaper as part of a long run.
  std::vector<int> rows, repeats;
  for (int y = 0; y < picture.height();) {
    int same = 1;
    if (MixedRow(picture, y))
      while (y + same < picture.height() && SameRows(picture, y, y + same)) ++same;
    rows.push_back(y);
    repeats.push_back(same - 1);
    y += same;
  }
  std::vector<int> nybbles;
  const std::int64_t dots = static_cast<std::int64_t>(rows.size()) * width;
  auto dotAt = [&](std::int64_t i) { return picture.At(static_cast<int>(i % width), rows[static_cast<std::size_t>(i / width)]); };
  std::size_t nextRepeated = 0;
  for (std::int64_t start = 0; start < dots;) {
    std::int64_t end = start;
    while (end < dots && dotAt(end) == dotAt(start)) ++end;
    // A repeat count belongs to the row being filled when it is read: it goes before the first
    // run that starts in that row. A mixed row always has one.
    while (nextRepeated < rows.size() && static_cast<std::int64_t>(nextRepeated + 1) * width <= start) ++nextRepeated;
    if (nextRepeated < rows.size() && static_cast<std::int64_t>(nextRepeated) * width <= start) {
      const int count = repeats[nextRepeated];
      if (count == 1) {
        nybbles.push_back(pk::kRepeatOnceNybble);
      } else if (count > 1) {
        nybbles.push_back(pk::kRepeatNybble);
        PackedNumber(count, dynF, nybbles);
      }
      ++nextRepeated;
    }
    PackedNumber(end - start, dynF, nybbles);
    start = end;
  }
  return nybbles;
}

std::vector<std::uint8_t> ToBytes(const std::vector<int>& nybbles) {
  std::vector<std::uint8_t> bytes((nybbles.size() + 1) / 2, 0);
  for (std::size_t i = 0; i < nybbles.size(); ++i)
    bytes[i / 2] |= static_cast<std::uint8_t>(nybbles[i] << (i % 2 == 0 ? 4 : 0));
  return bytes;
}

// dyn_f 14: the dots as one stream of bits, rows not aligned to bytes.
std::vector<std::uint8_t> PlainBits(const Bitmap& picture) {
  const std::int64_t dots = static_cast<std::int64_t>(picture.width()) * picture.height();
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>((dots + 7) / 8), 0);
  for (std::int64_t i = 0; i < dots; ++i)
    if (picture.At(static_cast<int>(i % picture.width()), static_cast<int>(i / picture.width())))
      bytes[static_cast<std::size_t>(i / 8)] |= static_cast<std::uint8_t>(0x80 >> (i % 8));
  return bytes;
}

// One glyph's raster as run counts with this dyn_f: nybbles, two to a byte.
std::vector<std::uint8_t> PackRunCounts(const Bitmap& picture, int dynF) { return ToBytes(RunCountNybbles(picture, dynF)); }

// The dyn_f that packs the picture into the fewest nybbles.
int BestDynF(const Bitmap& picture) {
  int best = 0;
  std::size_t fewest = 0;
  for (int dynF = 0; dynF <= pk::kLargestDynF; ++dynF) {
    const std::size_t count = RunCountNybbles(picture, dynF).size();
    if (dynF == 0 || count < fewest) best = dynF, fewest = count;
  }
  return best;
}

bool FitsSigned(std::int64_t value, int bytes) {
  const std::int64_t half = std::int64_t{1} << (8 * bytes - 1);
  return value >= -half && value < half;
}

void WriteCharacter(ByteWriter& out, const PkCharacter& character, PkPacking packing, int forcedDynF, double designSizeDots) {
  const Bitmap& picture = character.picture;
  const int width = picture.width(), height = picture.height();
  int dynF = pk::kBitmapDynF;
  std::vector<std::uint8_t> raster;
  const bool hasDots = width > 0 && height > 0;
  if (packing != PkPacking::Bitmap && hasDots) {
    dynF = forcedDynF >= 0 ? forcedDynF : BestDynF(picture);
    raster = PackRunCounts(picture, dynF);
  }
  if (packing == PkPacking::Bitmap || !hasDots ||
      (packing == PkPacking::Smallest && PlainBits(picture).size() <= raster.size())) {
    dynF = pk::kBitmapDynF;
    raster = PlainBits(picture);
  }
  const bool firstBlack = dynF != pk::kBitmapDynF && picture.At(0, 0);
  const std::uint8_t flag = static_cast<std::uint8_t>((dynF << 4) | (firstBlack ? pk::kFirstRunBlack : 0));
  const auto tfmWidth = static_cast<std::int64_t>(std::lround(character.escapement / designSizeDots * pk::kFixOne));
  const auto rasterSize = static_cast<std::int64_t>(raster.size());
  const int code = character.code;
  if (code < 0 || code > 255) throw std::invalid_argument("PK character codes are 0..255");

  // The short preamble (fields of one byte) and the extended short one (fields of two) differ
  // only in their field size, the length they hold and the flag's low bits; false where a
  // value does not fit.
  const auto shortPreamble = [&](int size) {
    const std::int64_t limit = std::int64_t{1} << (8 * size);
    const std::int64_t length = (size == 1 ? 8 : 13) + rasterSize;
    const std::int64_t lengthLimit = (size == 1 ? 4 : 3) * limit;
    if (width >= limit || height >= limit || character.escapement >= limit || !FitsSigned(character.hoff, size) ||
        !FitsSigned(character.voff, size) || length >= lengthLimit || tfmWidth >= (1 << 24))
      return false;
    out.Put(static_cast<std::uint8_t>(flag | ((size == 1 ? 0 : 4) + (length >> (8 * size)))));
    out.BigEndian(length & (limit - 1), size);
    out.BigEndian(code, 1);
    out.BigEndian(tfmWidth, 3);
    for (const std::int64_t field : {std::int64_t{character.escapement}, std::int64_t{width}, std::int64_t{height},
                                     std::int64_t{character.hoff}, std::int64_t{character.voff}})
      out.BigEndian(field, size);
    return true;
  };
  if (!shortPreamble(1) && !shortPreamble(2)) {  // the long preamble, fields of four bytes
    out.Put(static_cast<std::uint8_t>(flag | 7));
    out.BigEndian(28 + rasterSize, 4);
    out.BigEndian(code, 4);
    out.BigEndian(tfmWidth, 4);
    out.BigEndian(static_cast<std::int64_t>(character.escapement) << 16, 4);
    out.BigEndian(0, 4);
    out.BigEndian(width, 4);
    out.BigEndian(height, 4);
    out.BigEndian(character.hoff, 4);
    out.BigEndian(character.voff, 4);
  }
  out.Append(raster);
}

}  // namespace

std::vector<std::uint8_t> WritePkFont(const PkFontHeader& header, const std::vector<PkCharacter>& characters,
                                      PkPacking packing, int dynF) {
  if (dynF > pk::kLargestDynF) throw std::invalid_argument("dyn_f for run counts is 0..13");
  ByteWriter out;
  out.Put(pk::kPre);
  out.Put(pk::kIdentification);
  out.BigEndian(static_cast<std::int64_t>(header.comment.size()), 1);
  for (char c : header.comment) out.Put(static_cast<std::uint8_t>(c));
  const double dotsPerPoint = header.dotsPerInch / pk::kPointsPerInch;
  out.BigEndian(std::lround(header.designSizeDots / dotsPerPoint * pk::kFixOne), 4);  // design size in points
  out.BigEndian(0, 4);                                                                // no TFM file to match
  out.BigEndian(std::lround(dotsPerPoint * pk::kScaledOne), 4);                       // hppp
  out.BigEndian(std::lround(dotsPerPoint * pk::kScaledOne), 4);                       // vppp
  for (const PkCharacter& character : characters) WriteCharacter(out, character, packing, dynF, header.designSizeDots);
  out.Put(pk::kPost);
  while (out.bytes.size() % 4 != 0) out.Put(pk::kNoOp);  // PK files end on a multiple of four
  return out.bytes;
}
