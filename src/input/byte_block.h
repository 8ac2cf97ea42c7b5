#pragma once
// Sixteen bytes of a line looked at at once, for the scans of the line reader: each test gives a
// mask whose bit i stands for byte i. With SSE2 (every x86-64) a test is an instruction or two;
// elsewhere the same masks are made byte by byte, so that the scans work the same way.
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

class ByteBlock {
 public:
  static constexpr std::size_t kSize = 16;
  using Mask = std::uint32_t;  // the low kSize bits

  // The kSize bytes from bytes on, all of which must be readable.
  static ByteBlock Load(const void* bytes) {
    ByteBlock block;
#if defined(__SSE2__)
    block.bytes_ = _mm_loadu_si128(static_cast<const __m128i*>(bytes));
#else
    std::memcpy(block.bytes_, bytes, kSize);
#endif
    return block;
  }
  void Store(void* to) const {
#if defined(__SSE2__)
    _mm_storeu_si128(static_cast<__m128i*>(to), bytes_);
#else
    std::memcpy(to, bytes_, kSize);
#endif
  }

  Mask Equal(char c) const { return Matching(c).High(); }

  // 0xFF in each byte that equals c, 0 in the others; such blocks are combined byte by byte
  // before their mask is taken.
  ByteBlock Matching(char c) const {
    ByteBlock block;
#if defined(__SSE2__)
    block.bytes_ = _mm_cmpeq_epi8(bytes_, _mm_set1_epi8(c));
#else
    for (std::size_t i = 0; i < kSize; ++i) block.bytes_[i] = bytes_[i] == static_cast<unsigned char>(c) ? 0xFF : 0;
#endif
    return block;
  }
  ByteBlock operator&(const ByteBlock& other) const {
    ByteBlock block;
#if defined(__SSE2__)
    block.bytes_ = _mm_and_si128(bytes_, other.bytes_);
#else
    for (std::size_t i = 0; i < kSize; ++i) block.bytes_[i] = bytes_[i] & other.bytes_[i];
#endif
    return block;
  }
  ByteBlock operator|(const ByteBlock& other) const {
    ByteBlock block;
#if defined(__SSE2__)
    block.bytes_ = _mm_or_si128(bytes_, other.bytes_);
#else
    for (std::size_t i = 0; i < kSize; ++i) block.bytes_[i] = bytes_[i] | other.bytes_[i];
#endif
    return block;
  }
  // The bytes below limit (1..128).
  Mask Below(std::uint8_t limit) const {
#if defined(__SSE2__)
    const __m128i lowest = _mm_min_epu8(bytes_, _mm_set1_epi8(static_cast<char>(limit - 1)));
    return static_cast<Mask>(_mm_movemask_epi8(_mm_cmpeq_epi8(lowest, bytes_)));
#else
    Mask mask = 0;
    for (std::size_t i = 0; i < kSize; ++i) mask |= Mask{bytes_[i] < limit} << i;
    return mask;
#endif
  }
  // The bytes of 128 and above.
  Mask High() const {
#if defined(__SSE2__)
    return static_cast<Mask>(_mm_movemask_epi8(bytes_));
#else
    Mask mask = 0;
    for (std::size_t i = 0; i < kSize; ++i) mask |= Mask{bytes_[i] >= 128} << i;
    return mask;
#endif
  }

 private:
#if defined(__SSE2__)
  __m128i bytes_;
#else
  unsigned char bytes_[kSize];
#endif
};
