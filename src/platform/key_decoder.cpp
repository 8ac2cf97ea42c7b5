#include "platform/key_decoder.h"

#include <array>
#include <charconv>
#include <vector>

#include "platform/cp437.h"

namespace {

constexpr char kEsc = '\x1B';
// A longer run of parameter bytes is no key sequence; it is dropped rather than held forever.
constexpr std::size_t kMaxSequenceLength = 32;

// Scan codes of a US PC keyboard, by rows of keys, for the unshifted and shifted characters.
struct KeyRow {
  std::string_view plain;
  std::string_view shifted;
  std::uint8_t firstScan;
};
constexpr std::array<KeyRow, 4> kKeyRows{{
    {"1234567890-=", "!@#$%^&*()_+", 0x02},
    {"qwertyuiop[]", "QWERTYUIOP{}", 0x10},
    {"asdfghjkl;'`", "ASDFGHJKL:\"~", 0x1E},
    {"zxcvbnm,./", "ZXCVBNM<>?", 0x2C},
}};
constexpr std::uint8_t kBackslashScan = 0x2B;

std::uint8_t ScanCodeOf(char c) {
  if (c == '\\' || c == '|') return kBackslashScan;
  for (const KeyRow& row : kKeyRows) {
    auto at = row.plain.find(c);
    if (at == std::string_view::npos) at = row.shifted.find(c);
    if (at != std::string_view::npos) return static_cast<std::uint8_t>(row.firstScan + at);
  }
  return 0;
}

KeyCode WithScan(std::uint8_t scan, std::uint8_t ch) { return static_cast<KeyCode>((scan << 8) | ch); }

// Numeric parameters of a control sequence ("1;5" gives 1, 5); missing ones are 0.
std::vector<int> ParametersOf(std::string_view text) {
  std::vector<int> numbers;
  std::size_t start = 0;
  while (true) {
    const std::size_t end = text.find(';', start);
    const std::string_view part = text.substr(start, end == std::string_view::npos ? end : end - start);
    int value = 0;
    std::from_chars(part.data(), part.data() + part.size(), value);
    numbers.push_back(value);
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  return numbers;
}

bool CtrlIn(int modifier) { return modifier > 1 && ((modifier - 1) & 4) != 0; }

// Keys of "ESC [ n ~" (xterm, tmux, screen, the Linux console).
std::optional<KeyCode> TildeKey(int n, bool ctrl) {
  switch (n) {
    case 1: case 7: return ctrl ? keys::CtrlHome : keys::Home;
    case 2: return keys::Ins;
    case 3: return keys::Del;
    case 4: case 8: return keys::End;
    case 5: return keys::PgUp;
    case 6: return keys::PgDn;
    case 11: return keys::F1;
    case 12: return keys::F2;
    case 13: return keys::F3;
    case 14: return keys::F4;
    case 15: return keys::F5;
    case 17: return keys::F6;
    case 18: return keys::F7;
    case 19: return keys::F8;
    case 20: return keys::F9;
    case 21: return keys::F10;
    default: return std::nullopt;
  }
}

// Keys whose sequence ends in a letter, after "ESC [" or "ESC O".
std::optional<KeyCode> LetterKey(char final, bool ctrl) {
  switch (final) {
    case 'A': return keys::Up;
    case 'B': return keys::Down;
    case 'C': return keys::Right;
    case 'D': return keys::Left;
    case 'H': return ctrl ? keys::CtrlHome : keys::Home;
    case 'F': return keys::End;
    case 'P': return keys::F1;
    case 'Q': return keys::F2;
    case 'R': return keys::F3;
    case 'S': return keys::F4;
    default: return std::nullopt;
  }
}

std::optional<KeyCode> CsiKey(std::string_view parameters, char final) {
  const std::vector<int> numbers = ParametersOf(parameters);
  const bool ctrl = numbers.size() > 1 && CtrlIn(numbers[1]);
  switch (final) {
    case '~': return TildeKey(numbers[0], ctrl);
    case '^': return TildeKey(numbers[0], true);  // rxvt marks Ctrl this way
    case 'Z': return keys::ShiftTab;
    default: return LetterKey(final, ctrl);
  }
}

std::optional<KeyCode> Ss3Key(char final) {
  if (final == 'M') return keys::Enter;  // Enter of the keypad in application mode
  return LetterKey(final, false);
}

// Length of a UTF-8 sequence by its lead byte; 0 for a byte that cannot lead one.
std::size_t Utf8Length(std::uint8_t lead) {
  if (lead >= 0xC2 && lead <= 0xDF) return 2;
  if (lead >= 0xE0 && lead <= 0xEF) return 3;
  if (lead >= 0xF0 && lead <= 0xF4) return 4;
  return 0;
}

// What the bytes at the front of the input stand for: a key, or none, taking `consumed`
// bytes; consumed 0 means they begin a longer sequence that has not all come yet.
struct Decoded {
  std::optional<KeyCode> key;
  std::size_t consumed;
  bool flood = false;  // a run of parameter bytes too long for a key: the rest of it is dropped too
};

// The bytes between a control sequence's introducer and its final byte.
bool IsParameterByte(char c) { return c >= 0x20 && c <= 0x3F; }

// The bytes so far begin a sequence; once the wait for the rest has expired they are dropped.
Decoded Unfinished(std::string_view held, bool expired) { return {std::nullopt, expired ? held.size() : 0}; }

// A character beyond ASCII: its code page 437 byte, without a scan code (like a character typed
// on the keypad with Alt).
Decoded DecodeUtf8(std::string_view held, bool expired) {
  const auto lead = static_cast<std::uint8_t>(held[0]);
  const std::size_t length = Utf8Length(lead);
  if (length == 0) return {std::nullopt, 1};
  if (held.size() < length) return Unfinished(held, expired);
  char32_t codePoint = lead & (0xFF >> (length + 1));
  bool valid = true;
  for (std::size_t i = 1; i < length; ++i) {
    const auto next = static_cast<std::uint8_t>(held[i]);
    if ((next & 0xC0) != 0x80) valid = false;
    codePoint = (codePoint << 6) | (next & 0x3F);
  }
  if (!valid) return {std::nullopt, 1};
  const std::uint8_t cp437 = UnicodeToCp437(codePoint);
  return {cp437 == '?' ? std::nullopt : std::optional<KeyCode>(cp437), length};
}

// ESC [ or ESC O and what follows: a CSI or SS3 sequence.
Decoded DecodeSequence(std::string_view held, bool expired) {
  const char second = held[1];
  // The Linux console sends F1..F5 as ESC [ [ A .. E.
  if (second == '[' && held.size() >= 3 && held[2] == '[') {
    if (held.size() < 4) return Unfinished(held, expired);
    const char final = held[3];
    return {final >= 'A' && final <= 'E' ? std::optional<KeyCode>(keys::F1 + (final - 'A') * 0x100) : std::nullopt, 4};
  }
  std::size_t i = 2;
  while (i < held.size() && i < kMaxSequenceLength && IsParameterByte(held[i])) ++i;
  if (i >= kMaxSequenceLength) return {std::nullopt, i, true};
  if (i == held.size()) return Unfinished(held, expired);
  const char final = held[i];
  if (final < 0x40 || final > 0x7E) return {std::nullopt, i};  // not a sequence after all: drop its start
  const std::string_view parameters = held.substr(2, i - 2);
  return {second == '[' ? CsiKey(parameters, final) : Ss3Key(final), i + 1};
}

// Input that starts with ESC: Esc itself, a sequence, or a key with Alt.
Decoded DecodeEscape(std::string_view held, bool expired) {
  if (held.size() == 1) return expired ? Decoded{keys::Esc, 1} : Decoded{std::nullopt, 0};
  const char second = held[1];
  if (second == kEsc) return {keys::Esc, 1};  // Esc, then something else begins
  if (second == '[' || second == 'O') return DecodeSequence(held, expired);
  // Alt held with a key: terminals send ESC before the key's character.
  return {second == '8' ? std::optional<KeyCode>(keys::Alt8) : std::nullopt, 2};
}

Decoded DecodeFront(std::string_view held, bool expired) {
  const auto lead = static_cast<std::uint8_t>(held[0]);
  if (lead == static_cast<std::uint8_t>(kEsc)) return DecodeEscape(held, expired);
  if (lead < 0x80) return {KeyCodeForByte(lead), 1};
  return DecodeUtf8(held, expired);
}

}  // namespace

KeyCode KeyCodeForByte(std::uint8_t byte) {
  switch (byte) {
    case 0x1B: return keys::Esc;
    case '\r': case '\n': return keys::Enter;
    case '\t': return keys::Tab;
    case 0x08: case 0x7F: return keys::Backspace;
    case ' ': return keys::Space;
    case 0x19: return keys::CtrlY;  // the field-clearing key has its own code
    default: break;
  }
  if (byte >= 0x01 && byte <= 0x1A) return WithScan(ScanCodeOf(static_cast<char>('a' + byte - 1)), byte);
  if (byte > 0x20 && byte < 0x7F) return WithScan(ScanCodeOf(static_cast<char>(byte)), byte);
  return 0;
}

void KeyDecoder::Feed(std::string_view bytes) {
  held_.append(bytes);
  Decode(false);
}

void KeyDecoder::Expire() {
  Decode(true);
  skippingParameters_ = false;
}

std::optional<KeyCode> KeyDecoder::Next() {
  if (ready_.empty()) return std::nullopt;
  const KeyCode key = ready_.front();
  ready_.pop_front();
  return key;
}

void KeyDecoder::Decode(bool expired) {
  while (!held_.empty()) {
    if (skippingParameters_) {
      // However the flood arrives, all of it is dropped, and only it.
      std::size_t run = 0;
      while (run < held_.size() && IsParameterByte(held_[run])) ++run;
      held_.erase(0, run);
      if (held_.empty()) return;
      skippingParameters_ = false;
    }
    const Decoded next = DecodeFront(held_, expired);
    if (next.consumed == 0) return;  // the start of a longer sequence: wait for the rest
    if (next.key && *next.key != 0) ready_.push_back(*next.key);
    held_.erase(0, next.consumed);
    skippingParameters_ = next.flood;
  }
}
