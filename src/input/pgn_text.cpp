#include "input/pgn_text.h"

#include <array>
#include <cstring>
#include <utility>

#include "platform/cp437.h"

namespace {

constexpr char kUnknown = '?';
// The line-drawing range of code page 437, where this program prints its symbol font instead.
constexpr std::uint8_t kDrawingFirst = 176, kDrawingLast = 223;

// Unicode signs of chess notation and the symbol codes that print them.
constexpr std::array<std::pair<char32_t, std::uint8_t>, 20> kChessSigns{{
    {0x2654, 177}, {0x2655, 178}, {0x2656, 181}, {0x2657, 180}, {0x2658, 179}, {0x2659, 182},
    {0x265A, 177}, {0x265B, 178}, {0x265C, 181}, {0x265D, 180}, {0x265E, 179}, {0x265F, 182},
    {0x2A72, 188}, {0x2A71, 192}, {0x2213, 193}, {0x25A1, 201}, {0x2191, 207}, {0x2192, 208},
    {0x21C6, 209}, {0x2206, 202},
}};

char PrintableOf(char32_t codePoint) {
  for (const auto& [sign, code] : kChessSigns)
    if (sign == codePoint) return static_cast<char>(code);
  if (codePoint < 0x20 || codePoint == 0x7F) return ' ';
  const std::uint8_t byte = UnicodeToCp437(codePoint);
  if (byte < 0x20 || (byte >= kDrawingFirst && byte <= kDrawingLast)) return kUnknown;
  return static_cast<char>(byte);
}

// Pictographs (emoji) and what joins and colours them, which study exports put into names and
// comments: left out, where a "?" would stand for each of them.
constexpr std::array<std::pair<char32_t, char32_t>, 7> kPictographs{{
    {0x1F000, 0x1FAFF},  // emoji, pictographs, flags and skin tones
    {0x2600, 0x2653}, {0x2660, 0x27BF},  // signs and dingbats around the chess figurines
    {0x2B00, 0x2BFF},  // stars and arrows of emoji
    {0x200D, 0x200D},  // the joiner of emoji sequences
    {0xFE00, 0xFE0F},  // variation selectors
    {0xE0000, 0xE007F},  // the tags of flag sequences
}};

bool IsPictograph(char32_t codePoint) {
  for (const auto& [first, last] : kPictographs)
    if (codePoint >= first && codePoint <= last) return true;
  return false;
}

char AsciiOf(std::uint8_t byte) { return byte < 0x20 || byte == 0x7F ? ' ' : static_cast<char>(byte); }

// The length of the run of printable ASCII that text begins with: bytes every encoding prints
// as themselves, so that they are copied at once. Looked at eight bytes at a time, since most
// texts are nothing else.
std::size_t PlainRun(std::string_view text) {
  constexpr std::uint64_t kLowBits = 0x0101010101010101, kHighBits = 0x8080808080808080;
  std::size_t n = 0;
  for (std::uint64_t word; n + sizeof word <= text.size(); n += sizeof word) {
    std::memcpy(&word, text.data() + n, sizeof word);
    // The high bit of a byte is set in control where it is below 0x20, in deleted where it
    // is 0x7F or above, and in word where it is above 0x7F.
    const std::uint64_t control = (word - 0x20 * kLowBits) & ~word;
    const std::uint64_t deleted = word + kLowBits;
    if ((control | deleted | word) & kHighBits) break;
  }
  while (n < text.size() && text[n] >= 0x20 && text[n] < 0x7F) ++n;
  return n;
}

// Appends the character text begins with, which is not plain ASCII; returns the bytes taken.
std::size_t AppendUtf8Character(std::string& out, std::string_view text) {
  const auto lead = static_cast<std::uint8_t>(text[0]);
  if (lead < 0x80) {
    out.push_back(AsciiOf(lead));
    return 1;
  }
  const int length = (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
  char32_t codePoint = length == 2 ? lead & 0x1F : length == 3 ? lead & 0x0F : lead & 0x07;
  bool valid = length > 0 && static_cast<std::size_t>(length) <= text.size();
  for (int k = 1; valid && k < length; ++k) {
    const auto next = static_cast<std::uint8_t>(text[static_cast<std::size_t>(k)]);
    valid = (next & 0xC0) == 0x80;
    codePoint = (codePoint << 6) | (next & 0x3F);
  }
  if (!valid) {
    out.push_back(kUnknown);
    return 1;
  }
  // A byte order mark and the pictographs print as nothing.
  if (codePoint != 0xFEFF && !IsPictograph(codePoint)) out.push_back(PrintableOf(codePoint));
  return static_cast<std::size_t>(length);
}

// Where the next byte above 127 is, from `at` on, looked for 32 and then eight bytes at a time:
// most files are plain ASCII from end to end.
std::size_t NextHighByte(std::string_view bytes, std::size_t at) {
  constexpr std::uint64_t kHighBits = 0x8080808080808080;
  for (std::array<std::uint64_t, 4> words; at + sizeof words <= bytes.size(); at += sizeof words) {
    std::memcpy(words.data(), bytes.data() + at, sizeof words);
    if ((words[0] | words[1] | words[2] | words[3]) & kHighBits) break;
  }
  for (std::uint64_t word; at + sizeof word <= bytes.size(); at += sizeof word) {
    std::memcpy(&word, bytes.data() + at, sizeof word);
    if (word & kHighBits) break;
  }
  while (at < bytes.size() && static_cast<std::uint8_t>(bytes[at]) < 0x80) ++at;
  return at;
}

}  // namespace

void EncodingDetector::Feed(std::uint8_t byte) {
  if (byte >= 0xC0) ++latin1Letters_;
  if (byte >= 0x80 && byte <= 0xA5) ++cp437Letters_;
  if (malformed_) return;
  if (pendingContinuations_ > 0) {
    if ((byte & 0xC0) != 0x80) {
      // Nothing is pending any more: the bytes below 128 that follow are passed over at once.
      malformed_ = true;
      pendingContinuations_ = 0;
      return;
    }
    if (--pendingContinuations_ == 0) ++sequences_;
    return;
  }
  if (byte < 0x80) return;
  if ((byte >> 5) == 0x6 && byte >= 0xC2)
    pendingContinuations_ = 1;
  else if ((byte >> 4) == 0xE)
    pendingContinuations_ = 2;
  else if ((byte >> 3) == 0x1E && byte <= 0xF4)
    pendingContinuations_ = 3;
  else
    malformed_ = true;
}

TextEncoding EncodingDetector::Result() const {
  if (!malformed_ && pendingContinuations_ == 0 && sequences_ > 0) return TextEncoding::Utf8;
  return cp437Letters_ > latin1Letters_ ? TextEncoding::Cp437 : TextEncoding::Latin1;
}

void EncodingDetector::Feed(std::string_view bytes) {
  for (std::size_t at = 0; at < bytes.size(); ++at) {
    if (pendingContinuations_ == 0 && (at = NextHighByte(bytes, at)) == bytes.size()) return;
    Feed(static_cast<std::uint8_t>(bytes[at]));
  }
}

bool AppendAsCp437(std::string& out, std::string_view text, TextEncoding encoding) {
  bool changed = false;
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t run = PlainRun(text.substr(at));
    out.append(text.substr(at, run));
    at += run;
    if (at == text.size()) break;
    changed = true;
    const auto byte = static_cast<std::uint8_t>(text[at]);
    switch (encoding) {
      case TextEncoding::Utf8:
        at += AppendUtf8Character(out, text.substr(at));
        continue;
      case TextEncoding::Latin1:
        out.push_back(byte < 0x80 ? AsciiOf(byte) : PrintableOf(byte));
        break;
      case TextEncoding::Cp437:
        // The export's own bytes, symbol codes included, as the other export forms pass them.
        out.push_back(AsciiOf(byte));
        break;
    }
    ++at;
  }
  return changed;
}
