// Any bytes from the terminal: the keys they decode to must not depend on how the bytes were
// split between reads, as long as no Esc delay passed in between; after a delay nothing may be
// held. The first byte seeds the split, the rest are the terminal's bytes.
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/key_decoder.h"

namespace {

void Drain(KeyDecoder& decoder, std::vector<KeyCode>& keys) {
  while (const auto key = decoder.Next()) {
    if (*key == 0) __builtin_trap();
    keys.push_back(*key);
  }
}

// Chunk lengths of 1 to 8 from a small generator, so that a seed byte gives a whole split.
class Splitter {
 public:
  explicit Splitter(std::uint8_t seed) : state_(seed * 2654435761u + 1) {}
  std::size_t Next() {
    state_ = state_ * 1103515245u + 12345u;
    return 1 + (state_ >> 16) % 8;
  }

 private:
  std::uint32_t state_;
};

std::vector<KeyCode> Decode(std::string_view bytes, std::uint8_t seed, bool split, bool expireEachRead) {
  KeyDecoder decoder;
  std::vector<KeyCode> keys;
  Splitter splitter(seed);
  std::size_t at = 0;
  while (at < bytes.size()) {
    const std::size_t length = split ? std::min(splitter.Next(), bytes.size() - at) : bytes.size();
    decoder.Feed(bytes.substr(at, length));
    at += length;
    Drain(decoder, keys);
    if (expireEachRead) {
      decoder.Expire();
      Drain(decoder, keys);
      if (decoder.Waiting()) __builtin_trap();
    }
  }
  decoder.Expire();
  Drain(decoder, keys);
  if (decoder.Waiting()) __builtin_trap();
  return keys;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  const std::string_view bytes(reinterpret_cast<const char*>(data + 1), size - 1);
  const std::vector<KeyCode> whole = Decode(bytes, data[0], false, false);
  if (whole.size() > bytes.size()) __builtin_trap();
  if (Decode(bytes, data[0], true, false) != whole) __builtin_trap();
  Decode(bytes, data[0], true, true);
  return 0;
}
