#pragma once
// Reads a command stream byte by byte; reading past the end gives nothing and marks the stream short.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

namespace preview {

class ByteReader {
 public:
  explicit ByteReader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

  bool AtEnd() const { return pos_ >= bytes_.size(); }
  std::size_t Position() const { return pos_; }
  std::size_t Left() const { return AtEnd() ? 0 : bytes_.size() - pos_; }
  int Peek() const { return AtEnd() ? -1 : bytes_[pos_]; }
  int Next() { return AtEnd() ? -1 : bytes_[pos_++]; }
  // Up to count bytes; fewer at the end of the stream.
  std::span<const std::uint8_t> Take(std::size_t count) {
    const std::size_t n = count < Left() ? count : Left();
    auto part = bytes_.subspan(pos_, n);
    pos_ += n;
    return part;
  }
  int Word16LittleEndian() {
    const int low = Next(), high = Next();
    return low < 0 || high < 0 ? -1 : low | (high << 8);
  }
  std::string_view Since(std::size_t start) const {
    return {reinterpret_cast<const char*>(bytes_.data()) + start, (pos_ < bytes_.size() ? pos_ : bytes_.size()) - start};
  }

 private:
  std::span<const std::uint8_t> bytes_;
  std::size_t pos_ = 0;
};

}  // namespace preview
