#pragma once
// Bytes gathered before they go out as one block. They are written through a cursor into room
// made beforehand, so that a few bytes cost no more than copying them: no length kept up per
// byte, no terminator, no call to grow. The room only grows, and is kept between uses.
#include <algorithm>
#include <cstddef>
#include <cstring>
#include <string_view>
#include <vector>

class HeldBytes {
 public:
  std::string_view view() const { return {bytes_.data(), size_}; }
  std::size_t size() const { return size_; }
  void clear() { size_ = 0; }

  // Where the next byte goes, with room for at least n bytes from there on; Commit takes the
  // bytes written before end.
  char* Room(std::size_t n) {
    if (bytes_.size() - size_ < n) bytes_.resize(std::max(2 * bytes_.size(), size_ + n));
    return bytes_.data() + size_;
  }
  // The end of the room made so far (from Room on).
  char* RoomEnd() { return bytes_.data() + bytes_.size(); }
  void Commit(const char* end) { size_ = static_cast<std::size_t>(end - bytes_.data()); }

  void Put(char byte) {
    *Room(1) = byte;
    ++size_;
  }
  void Append(std::string_view text) {
    if (text.empty()) return;
    std::memcpy(Room(text.size()), text.data(), text.size());
    size_ += text.size();
  }

 private:
  std::vector<char> bytes_;
  std::size_t size_ = 0;
};
