#pragma once
// Decoding a font file in TeX's PK format (packed bitmaps) into a FontRecord and the glyph
// store. Pure: no screen, no dialogs; the file comes through a PkByteSource, so the same code
// reads a real file, bytes in memory (tests) and fuzzer input.
#include <cstdint>
#include <cstdio>
#include <span>

#include "fonts/glyph_store.h"

inline constexpr std::int64_t kPkBlockSize = 8192;  // the file is read in blocks of this size
// A packed row is unpacked in a buffer of 100 words of 32 dots.
inline constexpr int kPkMaxPackedWidth = 3200;

// The file's bytes, read block by block.
class PkByteSource {
 public:
  virtual ~PkByteSource() = default;
  virtual std::int64_t Size() const = 0;
  // Fills `out` with the bytes from `position` on (all of them lie inside the file);
  // false when the host cannot read them.
  virtual bool ReadBlock(std::int64_t position, std::span<std::uint8_t> out) = 0;
};

class PkMemorySource : public PkByteSource {
 public:
  explicit PkMemorySource(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}
  std::int64_t Size() const override { return static_cast<std::int64_t>(bytes_.size()); }
  bool ReadBlock(std::int64_t position, std::span<std::uint8_t> out) override;

 private:
  std::span<const std::uint8_t> bytes_;
};

// An open file read where it lies, block by block: memory stays the same whatever its size.
class PkFileSource : public PkByteSource {
 public:
  PkFileSource(std::FILE* file, std::int64_t size) : file_(file), size_(size) {}
  std::int64_t Size() const override { return size_; }
  bool ReadBlock(std::int64_t position, std::span<std::uint8_t> out) override;

 private:
  std::FILE* file_;
  std::int64_t size_;
};

enum class PkOutcome {
  Loaded,       // the post command was reached; the metrics are set
  InvalidFont,  // not a PK file, or a broken one (error 22)
  StoreFull,    // the bitmaps reached the end of the store (error 100)
};

// Decodes the file into `record`, writing bitmaps into `store` from `fill` on (fill is left at
// the next free position). The caller has reset the record's glyph entries and counts.
// Glyphs decoded before a failure stay in the record; a glyph whose packet fails is not
// entered. maxWidth, cellHeight and ascent change only when the outcome is Loaded.
PkOutcome DecodePackedFont(PkByteSource& source, FontRecord& record, std::span<std::uint8_t> store, std::int32_t& fill);
PkOutcome DecodePackedFont(std::span<const std::uint8_t> file, FontRecord& record, std::span<std::uint8_t> store,
                           std::int32_t& fill);

// Start of a load: no glyphs, nothing counted; the metrics keep their values.
void ResetGlyphs(FontRecord& record);
