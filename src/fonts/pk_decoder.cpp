#include "fonts/pk_decoder.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <limits>

namespace {

// Command bytes of the PK format; below kFirstCommand a byte is the flag of a character packet.
namespace pk_command {
inline constexpr std::uint8_t kFirstCommand = 240;
inline constexpr std::uint8_t Xxx1 = 240;  // special: 1-byte length, then that many bytes
inline constexpr std::uint8_t Xxx3 = 242;
inline constexpr std::uint8_t Xxx4 = 243;  // special with a signed 4-byte length
inline constexpr std::uint8_t Yyy = 244;   // a 4-byte number for the typesetter
inline constexpr std::uint8_t Post = 245;
inline constexpr std::uint8_t NoOp = 246;
inline constexpr std::uint8_t Pre = 247;
inline constexpr std::uint8_t Identification = 89;
}  // namespace pk_command

// The flag byte of a character packet: dyn_f in the high nybble, the colour of the first run,
// and the packet form in the low three bits.
inline constexpr int kBitmapDynF = 14;
inline constexpr std::uint8_t kFirstRunBlackBit = 0x08;
inline constexpr int kExtendedForm = 4;
inline constexpr int kLongForm = 7;
inline constexpr std::int64_t kShortLengthStep = 256;
inline constexpr std::int64_t kExtendedLengthStep = 65536;
inline constexpr std::int64_t kLongDimensionLimit = 65535;
inline constexpr int kPreambleNumbersBytes = 16;  // design size, checksum, two resolutions
// Ignored fields between the character code and the width.
inline constexpr int kShortIgnoredBytes = 3 + 1;    // TFM width, escapement
inline constexpr int kExtendedIgnoredBytes = 3 + 2;
inline constexpr int kLongIgnoredBytes = 4 + 4 + 4;  // TFM width, both escapements
inline constexpr int kYyyBytes = 4;

// Packed numbers: nybble 14 brings a repeat count, 15 a repeat count of one.
inline constexpr int kRepeatNybble = 14;
inline constexpr int kRepeatOnceNybble = 15;
// Larger than any run or repeat count a glyph can take (3,200 x 65,535 dots); a packed number
// saturates here rather than overflowing, which leaves the outcome unchanged.
inline constexpr std::int64_t kPackedNumberCap = std::int64_t{1} << 40;

struct InvalidFont {};
struct StoreFull {};

// Reads the file through one buffer of kPkBlockSize bytes; a byte wanted at or beyond the end
// makes the font invalid.
class BlockReader {
 public:
  explicit BlockReader(PkByteSource& source) : source_(source), size_(source.Size()) {}

  std::uint8_t Byte() {
    if (position_ >= size_) throw InvalidFont{};
    const std::int64_t block = position_ - position_ % kPkBlockSize;
    if (block != blockStart_) Load(block);
    return buffer_[static_cast<std::size_t>(position_++ - block)];
  }

  // Skipping reads past the bytes: the same as reading them one by one.
  void Skip(std::int64_t count) {
    if (count > size_ - position_) throw InvalidFont{};
    position_ += count;
  }

  // Big-endian, unsigned, 1 to 4 bytes.
  std::uint32_t Unsigned(int bytes) {
    std::uint32_t value = 0;
    for (int i = 0; i < bytes; ++i) value = (value << 8) | Byte();
    return value;
  }
  std::int8_t Signed1() { return static_cast<std::int8_t>(Byte()); }
  std::int16_t Signed2() { return static_cast<std::int16_t>(Unsigned(2)); }
  std::int32_t Signed4() { return static_cast<std::int32_t>(Unsigned(4)); }

  std::int64_t position() const { return position_; }

 private:
  void Load(std::int64_t block) {
    const auto count = static_cast<std::size_t>(std::min(kPkBlockSize, size_ - block));
    if (!source_.ReadBlock(block, std::span<std::uint8_t>(buffer_.data(), count))) throw InvalidFont{};
    blockStart_ = block;
  }

  PkByteSource& source_;
  const std::int64_t size_;
  std::int64_t position_ = 0;
  std::int64_t blockStart_ = -1;
  std::array<std::uint8_t, kPkBlockSize> buffer_;
};

// Writes bitmap bytes at `fill`; the store counts as full when fill reaches its end, so the
// last position is never used.
class StoreWriter {
 public:
  StoreWriter(std::span<std::uint8_t> store, std::int32_t& fill) : store_(store), fill_(fill) {}
  void Put(std::uint8_t byte) {
    const auto size = static_cast<std::int64_t>(store_.size());
    if (fill_ < 0 || fill_ >= size) throw StoreFull{};
    store_[static_cast<std::size_t>(fill_++)] = byte;
    if (fill_ >= size) throw StoreFull{};
  }
  std::int32_t fill() const { return fill_; }

 private:
  std::span<std::uint8_t> store_;
  std::int32_t& fill_;
};

class NybbleReader {
 public:
  explicit NybbleReader(BlockReader& reader) : reader_(reader) {}
  int Next() {
    if (haveLow_) {
      haveLow_ = false;
      return byte_ & 0x0F;
    }
    byte_ = reader_.Byte();
    haveLow_ = true;
    return byte_ >> 4;
  }

 private:
  BlockReader& reader_;
  std::uint8_t byte_ = 0;
  bool haveLow_ = false;
};

// One packed number. A repeat count (nybble 14 followed by a packed number, or nybble 15) may
// come first; it is stored in repeatCount and the number after it is returned. Read in a loop,
// not recursively, so that a long chain of repeat nybbles cannot exhaust the stack.
std::int64_t ReadPackedNumber(NybbleReader& nybbles, int dynF, std::int64_t& repeatCount) {
  int awaitingRepeatCount = 0;
  for (;;) {
    const int first = nybbles.Next();
    if (first == kRepeatNybble) {
      ++awaitingRepeatCount;
      continue;
    }
    if (first == kRepeatOnceNybble) {
      repeatCount = 1;
      continue;
    }
    std::int64_t value = 0;
    if (first == 0) {
      std::int64_t digits = 1;
      int lead = 0;
      while ((lead = nybbles.Next()) == 0) ++digits;
      std::int64_t j = lead;
      for (std::int64_t i = 0; i < digits; ++i) j = std::min(j * 16 + nybbles.Next(), kPackedNumberCap);
      value = j - 15 + (13 - dynF) * 16 + dynF;
    } else if (first <= dynF) {
      value = first;
    } else {
      value = (first - dynF - 1) * 16 + nybbles.Next() + dynF + 1;
    }
    if (awaitingRepeatCount > 0) {
      repeatCount = value;
      --awaitingRepeatCount;
      continue;
    }
    return value;
  }
}

class Decoder {
 public:
  Decoder(PkByteSource& source, FontRecord& record, std::span<std::uint8_t> store, std::int32_t& fill)
      : reader_(source), record_(record), writer_(store, fill) {}

  void Run() {
    ReadPreamble();
    for (;;) {
      const std::uint8_t command = reader_.Byte();
      if (command < pk_command::kFirstCommand) {
        ReadCharacter(command);
        continue;
      }
      switch (command) {
        case pk_command::Xxx1:
        case pk_command::Xxx1 + 1:
        case pk_command::Xxx3:
          reader_.Skip(reader_.Unsigned(command - pk_command::Xxx1 + 1));
          break;
        case pk_command::Xxx4: {
          const std::int32_t length = reader_.Signed4();
          if (length > 0) reader_.Skip(length);
          break;
        }
        case pk_command::Yyy:
          reader_.Skip(kYyyBytes);
          break;
        case pk_command::Post:
          SetMetrics();
          return;
        case pk_command::NoOp:
          break;
        default:  // pre again, or an undefined command
          throw InvalidFont{};
      }
    }
  }

 private:
  void ReadPreamble() {
    if (reader_.Byte() != pk_command::Pre) throw InvalidFont{};
    if (reader_.Byte() != pk_command::Identification) throw InvalidFont{};
    reader_.Skip(reader_.Byte());
    reader_.Skip(kPreambleNumbersBytes);
  }

  // A packet the reader does not keep is passed over up to its end; an end that lies behind
  // what was already read means the length disagrees with the packet.
  void SkipTo(std::int64_t end) {
    if (end < reader_.position()) throw InvalidFont{};
    reader_.Skip(end - reader_.position());
  }

  void ReadCharacter(std::uint8_t flag) {
    const int dynF = flag >> 4;
    const bool firstBlack = (flag & kFirstRunBlackBit) != 0;
    const int form = flag & 0x07;
    GlyphEntry glyph;
    std::int64_t end = 0;
    std::int64_t code = 0;

    if (form < kExtendedForm) {
      const std::int64_t length = form * kShortLengthStep + reader_.Unsigned(1);
      code = reader_.Unsigned(1);
      end = reader_.position() + length;
      if (code >= kFontCodes) return SkipTo(end);
      reader_.Skip(kShortIgnoredBytes);
      glyph.width = static_cast<std::uint16_t>(reader_.Unsigned(1));
      glyph.height = static_cast<std::uint16_t>(reader_.Unsigned(1));
      glyph.hoff = reader_.Signed1();
      glyph.voff = reader_.Signed1();
    } else if (form < kLongForm) {
      const std::int64_t length = (form - kExtendedForm) * kExtendedLengthStep + reader_.Unsigned(2);
      code = reader_.Unsigned(1);
      end = reader_.position() + length;
      if (code >= kFontCodes) return SkipTo(end);
      reader_.Skip(kExtendedIgnoredBytes);
      glyph.width = static_cast<std::uint16_t>(reader_.Unsigned(2));
      glyph.height = static_cast<std::uint16_t>(reader_.Unsigned(2));
      glyph.hoff = reader_.Signed2();
      glyph.voff = reader_.Signed2();
    } else {
      const std::int64_t length = reader_.Signed4();
      code = reader_.Signed4();
      end = reader_.position() + length;
      if (code < 0 || code >= kFontCodes) return SkipTo(end);
      reader_.Skip(kLongIgnoredBytes);
      const std::int64_t width = reader_.Signed4();
      if (width < 0 || width > kLongDimensionLimit) return SkipTo(end);
      const std::int64_t height = reader_.Signed4();
      if (height < 0 || height > kLongDimensionLimit) return SkipTo(end);
      glyph.width = static_cast<std::uint16_t>(width);
      glyph.height = static_cast<std::uint16_t>(height);
      // Of the 4-byte offsets the low 16 bits are kept.
      glyph.hoff = static_cast<std::int16_t>(reader_.Signed4() & 0xFFFF);
      glyph.voff = static_cast<std::int16_t>(reader_.Signed4() & 0xFFFF);
    }

    glyph.offset = writer_.fill();
    if (dynF == kBitmapDynF) {
      ReadBitmap(glyph);
    } else {
      if (glyph.width > kPkMaxPackedWidth) throw InvalidFont{};
      ReadPackedRaster(glyph, dynF, firstBlack);
    }
    if (reader_.position() != end) throw InvalidFont{};

    // Entered only now that the whole packet is sound, so that a broken glyph never claims
    // bytes it does not have. A second packet for a code replaces the first; both count.
    record_.glyphs[static_cast<std::size_t>(code)] = glyph;
    record_.downloadSize = static_cast<std::uint16_t>(record_.downloadSize + glyph.bitmapBytes() + kGlyphDescriptorBytes);
    ++record_.glyphCount;
  }

  // dyn_f 14: the dots as plain bits, rows running on without byte alignment.
  void ReadBitmap(const GlyphEntry& glyph) {
    if (glyph.width == 0) return;
    std::uint8_t current = 0;
    int bitsLeft = 0;
    for (int row = 0; row < glyph.height; ++row) {
      for (int column = 0; column < glyph.width; column += 8) {
        const int dots = std::min(8, glyph.width - column);
        std::uint8_t out = 0;
        for (int k = 0; k < dots; ++k) {
          if (bitsLeft == 0) {
            current = reader_.Byte();
            bitsLeft = 8;
          }
          --bitsLeft;
          if ((current >> bitsLeft) & 1) out |= static_cast<std::uint8_t>(0x80 >> k);
        }
        writer_.Put(out);
      }
    }
  }

  // dyn_f 0..13: alternating runs of white and black dots; a completed row is written
  // repeat count + 1 times.
  void ReadPackedRaster(const GlyphEntry& glyph, int dynF, bool black) {
    if (glyph.width == 0) return;  // rows without dots have no runs
    NybbleReader nybbles(reader_);
    std::array<std::uint8_t, kPkMaxPackedWidth / 8> row{};
    const int rowBytes = glyph.rowBytes();
    std::int64_t rowsLeft = glyph.height;
    int column = 0;
    std::int64_t repeatCount = 0;
    while (rowsLeft > 0) {
      std::int64_t run = ReadPackedNumber(nybbles, dynF, repeatCount);
      while (run > 0) {
        const int dots = static_cast<int>(std::min<std::int64_t>(run, glyph.width - column));
        if (black) SetDots(row, column, dots);
        column += dots;
        run -= dots;
        if (column == glyph.width) {
          const std::int64_t times = repeatCount + 1;
          if (times > rowsLeft) throw InvalidFont{};  // more rows than the glyph has
          for (std::int64_t t = 0; t < times; ++t)
            for (int b = 0; b < rowBytes; ++b) writer_.Put(row[static_cast<std::size_t>(b)]);
          rowsLeft -= times;
          repeatCount = 0;
          std::fill_n(row.begin(), rowBytes, std::uint8_t{0});
          column = 0;
          if (rowsLeft == 0 && run > 0) throw InvalidFont{};  // the run goes on below the glyph
        }
      }
      black = !black;
    }
  }

  static void SetDots(std::array<std::uint8_t, kPkMaxPackedWidth / 8>& row, int from, int count) {
    for (int dot = from; dot < from + count; ++dot)
      row[static_cast<std::size_t>(dot / 8)] |= static_cast<std::uint8_t>(0x80 >> (dot % 8));
  }

  void SetMetrics() {
    std::int64_t maxWidth = 0;
    std::int64_t ascent = 0;
    std::int64_t cellHeight = 0;
    for (const GlyphEntry& glyph : record_.glyphs) {
      if (!glyph.present()) continue;
      maxWidth = std::max<std::int64_t>(maxWidth, glyph.width);
      ascent = std::max<std::int64_t>(ascent, glyph.voff);
      cellHeight = std::max<std::int64_t>(cellHeight, std::int64_t{glyph.height} - glyph.voff);
    }
    if (ascent > 0) {
      cellHeight += ascent;
    } else {
      cellHeight += 1;
      ascent = 0;
    }
    // The metrics are 16-bit signed; a cell that large is no font the printers can take.
    constexpr std::int64_t limit = std::numeric_limits<std::int16_t>::max();
    if (maxWidth > limit || cellHeight > limit) throw InvalidFont{};
    record_.maxWidth = static_cast<std::int16_t>(maxWidth);
    record_.ascent = static_cast<std::int16_t>(ascent);
    record_.cellHeight = static_cast<std::int16_t>(cellHeight);
  }

  BlockReader reader_;
  FontRecord& record_;
  StoreWriter writer_;
};

}  // namespace

bool PkMemorySource::ReadBlock(std::int64_t position, std::span<std::uint8_t> out) {
  if (position < 0 || position > Size() || static_cast<std::int64_t>(out.size()) > Size() - position) return false;
  if (!out.empty()) std::memcpy(out.data(), bytes_.data() + position, out.size());
  return true;
}

bool PkFileSource::ReadBlock(std::int64_t position, std::span<std::uint8_t> out) {
  if (fseeko(file_, static_cast<off_t>(position), SEEK_SET) != 0) return false;
  return std::fread(out.data(), 1, out.size(), file_) == out.size();
}

void ResetGlyphs(FontRecord& record) {
  record.downloadSize = 0;
  record.glyphCount = 0;
  for (GlyphEntry& glyph : record.glyphs) glyph.offset = -1;
}

PkOutcome DecodePackedFont(PkByteSource& source, FontRecord& record, std::span<std::uint8_t> store, std::int32_t& fill) {
  try {
    Decoder(source, record, store, fill).Run();
    return PkOutcome::Loaded;
  } catch (const InvalidFont&) {
    return PkOutcome::InvalidFont;
  } catch (const StoreFull&) {
    return PkOutcome::StoreFull;
  }
}

PkOutcome DecodePackedFont(std::span<const std::uint8_t> file, FontRecord& record, std::span<std::uint8_t> store,
                           std::int32_t& fill) {
  PkMemorySource source(file);
  return DecodePackedFont(source, record, store, fill);
}
