#pragma once
// Turns the bytes a terminal sends for the keyboard into BIOS KeyCodes. Pure: the terminal
// key source feeds it what it reads and tells it when the Esc delay has passed.
#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <string_view>

#include "platform/keys.h"

class KeyDecoder {
 public:
  // How long a lone Esc waits for the rest of a possible escape sequence.
  static constexpr int kEscDelayMilliseconds = 25;

  void Feed(std::string_view bytes);
  // The next decoded key, if any. Bytes of an unfinished sequence stay held.
  std::optional<KeyCode> Next();
  // True while held bytes could still become a longer sequence.
  bool Waiting() const { return !held_.empty(); }
  bool Ready() const { return !ready_.empty(); }
  // No more bytes came within the Esc delay: a lone Esc is the Esc key, a partial sequence
  // is dropped.
  void Expire();

 private:
  void Decode(bool expired);

  std::string held_;
  bool skippingParameters_ = false;  // inside a run of parameter bytes too long for a key
  std::deque<KeyCode> ready_;
};

// The KeyCode of one typed character of code page 437 (US keyboard scan codes; 0 for characters
// no key produces directly). Used for printable ASCII and control characters.
KeyCode KeyCodeForByte(std::uint8_t byte);
