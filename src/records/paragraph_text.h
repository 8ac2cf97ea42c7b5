#pragma once
// The paragraph the line formatter collects: at most 255 characters, in a fixed room. Lines
// leave from its front by moving where it begins, not by moving what is left; and the room
// reaches past the paragraph's end, so that a line may be read out of it by whole blocks.
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstring>
#include <string_view>

class ParagraphText {
 public:
  static constexpr std::size_t kCapacity = 255;
  // Bytes that can always be read past the paragraph's end (what they hold means nothing).
  static constexpr std::size_t kReadPast = 64;

  std::string_view view() const { return {room_.data() + begin_, end_ - begin_}; }
  std::size_t size() const { return end_ - begin_; }
  bool empty() const { return end_ == begin_; }
  char back() const { return room_[end_ - 1]; }
  void clear() { begin_ = end_ = 0; }

  // Appends as much of text as the paragraph still holds; returns how much that was.
  std::size_t Append(std::string_view text) {
    const std::size_t n = std::min(text.size(), kCapacity - size());
    if (n == 0) return 0;
    if (end_ + n > kRoom) {
      std::memmove(room_.data(), room_.data() + begin_, size());
      end_ -= begin_;
      begin_ = 0;
    }
    std::memcpy(room_.data() + end_, text.data(), n);
    end_ += n;
    return n;
  }
  void DropFront(std::size_t n) { begin_ += std::min(n, size()); }

 private:
  // Room for two whole paragraphs: the front moves up to a paragraph before what is left is
  // moved back to the start.
  static constexpr std::size_t kRoom = 2 * (kCapacity + 1);

  std::array<char, kRoom + kReadPast> room_{};
  std::size_t begin_ = 0, end_ = 0;
};
