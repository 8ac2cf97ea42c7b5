#pragma once
// Reads a command stream byte by byte. The stream may arrive in parts: a reader over a part
// that is not the last one throws NeedMore when a command reads past it, so that the command
// is read again, whole, once more bytes have come. Reading past the end of the last part gives
// nothing and marks the stream short.
//
// A command sees at most kLongestCommand bytes from its start, wherever the parts end: the
// longest command the drivers send is a fraction of that, and a stream that is one endless
// command is drawn in bounded memory, the same in any parts.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

namespace preview {

inline constexpr std::size_t kLongestCommand = 16u << 20;

class ByteReader {
 public:
  // Thrown when a command reads past a part that is not the stream's last.
  struct NeedMore {};

  explicit ByteReader(std::span<const std::uint8_t> bytes, bool last = true) : bytes_(bytes), last_(last) {
    BeginCommand();
  }

  // A command begins at the current position; false when no byte of the part is left.
  bool BeginCommand() {
    commandStart_ = pos_;
    const std::size_t left = bytes_.size() - pos_;
    cut_ = left >= kLongestCommand;
    limit_ = cut_ ? pos_ + kLongestCommand : bytes_.size();
    return pos_ < bytes_.size();
  }
  std::size_t CommandStart() const { return commandStart_; }

  bool AtEnd() const {
    if (pos_ < limit_) return false;
    Short();
    return true;
  }
  std::size_t Position() const { return pos_; }
  int Peek() const { return AtEnd() ? -1 : bytes_[pos_]; }
  int Next() { return AtEnd() ? -1 : bytes_[pos_++]; }
  // Up to count bytes; fewer at the end of the stream.
  std::span<const std::uint8_t> Take(std::size_t count) {
    const std::size_t left = limit_ - pos_;
    if (count > left) Short();
    const std::size_t n = count < left ? count : left;
    auto part = bytes_.subspan(pos_, n);
    pos_ += n;
    return part;
  }
  int Word16LittleEndian() {
    const int low = Next(), high = Next();
    return low < 0 || high < 0 ? -1 : low | (high << 8);
  }
  std::string_view Since(std::size_t start) const {
    return {reinterpret_cast<const char*>(bytes_.data()) + start, pos_ - start};
  }

 private:
  // At the end of what this command may read: the stream's end, or more is to come.
  void Short() const {
    if (!last_ && !cut_) throw NeedMore{};
  }

  std::span<const std::uint8_t> bytes_;
  bool last_;
  std::size_t pos_ = 0;
  std::size_t commandStart_ = 0;
  std::size_t limit_ = 0;
  bool cut_ = false;  // the command's bytes end at kLongestCommand, not at the part's end
};

}  // namespace preview
