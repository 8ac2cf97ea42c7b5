#pragma once
// Printer commands put together in a fixed block and sent as one string: the port takes them
// at once, and a refused byte still stops the output exactly there (SendString). Nothing is sent
// before Send, except a block that fills up: it is sent and begun anew.
#include <array>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "drivers/port.h"
#include "drivers/print_run.h"
#include "fonts/laser_font.h"

class CommandBlock {
 public:
  explicit CommandBlock(PrintRun& driver) : driver_(driver) {}
  CommandBlock(const CommandBlock&) = delete;
  CommandBlock& operator=(const CommandBlock&) = delete;

  CommandBlock& operator<<(std::string_view text) {
    if (text.size() <= bytes_.size() - length_) {  // the usual case: it fits
      std::memcpy(bytes_.data() + length_, text.data(), text.size());
      length_ += text.size();
      return *this;
    }
    while (!text.empty()) {
      if (length_ == bytes_.size()) Send();
      const std::size_t part = text.copy(bytes_.data() + length_, bytes_.size() - length_);
      length_ += part;
      text.remove_prefix(part);
    }
    return *this;
  }
  CommandBlock& operator<<(char byte) { return *this << std::string_view(&byte, 1); }
  // Decimal digits, as SendNumber writes them.
  CommandBlock& operator<<(std::int32_t value) {
    // Dot positions and sizes, the numbers of nearly every command, have at most four digits:
    // written here straight into the block they cost a third of a call of to_chars.
    if (value >= 0 && value < 10000 && bytes_.size() - length_ >= 4) {
      const std::size_t digits = value < 10 ? 1 : value < 100 ? 2 : value < 1000 ? 3 : 4;
      char* const at = bytes_.data() + length_;
      for (std::size_t i = digits; i-- > 0; value /= 10) at[i] = static_cast<char>('0' + value % 10);
      length_ += digits;
      return *this;
    }
    char digits[12];
    return *this << std::string_view(digits, static_cast<std::size_t>(std::to_chars(digits, digits + sizeof digits, value).ptr - digits));
  }

  // Sends what the block holds; false when the run has been cancelled.
  bool Send() {
    if (length_ > 0) SendString(driver_, std::string_view(bytes_.data(), length_));
    length_ = 0;
    return !driver_.abortFlag;
  }

 private:
  PrintRun& driver_;
  std::array<char, 4096> bytes_;
  std::size_t length_ = 0;
};

// A board's chessmen into the block, from the eighth rank down, among the rank commands. With
// holdLast (the page's last chessman) what comes before it is sent first and it follows only if
// the run goes on; false when it was cancelled.
inline bool PutBoard(CommandBlock& out, const Diagram& diagram, const RankCommands& commands, bool holdLast) {
  const auto text = [](const RowGlyphs& glyphs) { return std::string_view(reinterpret_cast<const char*>(glyphs.data()), glyphs.size()); };
  out << commands.before;
  for (int rank = 7; rank > 0; --rank) out << text(GlyphsOfBoardRow(diagram, rank)) << commands.between;
  const RowGlyphs first = GlyphsOfBoardRow(diagram, 0);
  if (holdLast) {
    out << text(first).substr(0, first.size() - 1);
    if (!out.Send()) return false;
    out << static_cast<char>(first.back());
  } else {
    out << text(first);
  }
  out << commands.after;
  return true;
}

// The same commands put together in a string: for those a run sends over and over, made once.
class CommandText {
 public:
  CommandText& operator<<(std::string_view text) {
    text_ += text;
    return *this;
  }
  CommandText& operator<<(char byte) {
    text_ += byte;
    return *this;
  }
  CommandText& operator<<(std::int32_t value) {
    char digits[12];
    return *this << std::string_view(digits, static_cast<std::size_t>(std::to_chars(digits, digits + sizeof digits, value).ptr - digits));
  }
  const std::string& text() const { return text_; }

 private:
  std::string text_;
};
