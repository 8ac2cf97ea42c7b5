// Reading and normalising one line of an export; the forms share it.
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <utility>

#include "drivers/roman8.h"
#include "input/line_text.h"
#include "input/read_pass.h"
#include "input/reader.h"
#include "records/printer_family.h"
#include "ui/error_dialog.h"

namespace {

// Code page 437 characters the page printers print by other codes: the sharp s in Roman-8, the
// others from the symbol font.
constexpr std::array<std::pair<std::uint8_t, std::uint8_t>, 5> kPagePrinterByteMap{{
    {172, 183}, {171, 184}, {kSharpSInCp437, kSharpSInRoman8}, {241, 187}, {236, 190}}};

constexpr std::array<std::uint8_t, 256> PagePrinterBytes() {
  std::array<std::uint8_t, 256> table{};
  for (int byte = 0; byte < 256; ++byte) table[byte] = static_cast<std::uint8_t>(byte);
  for (const auto& [from, to] : kPagePrinterByteMap) table[from] = to;
  return table;
}
constexpr std::array<std::uint8_t, 256> kPagePrinterBytes = PagePrinterBytes();

// The printers whose lines get the byte map above: those whose text is in Roman-8.
bool MapsBytes(const Parameters& parameters) { return FamilyOf(parameters.printerType).textInRoman8; }

}  // namespace

void MapBytesForPrinter(const Parameters& parameters, std::string& text) {
  if (!MapsBytes(parameters)) return;
  for (char& c : text) c = static_cast<char>(kPagePrinterBytes[static_cast<std::uint8_t>(c)]);
}

void TrimBlanks(std::string& text) {
  const std::size_t first = text.find_first_not_of(line_text::Blank);
  if (first == std::string::npos) {
    text.clear();
    return;
  }
  text.erase(text.find_last_not_of(line_text::Blank) + 1);
  text.erase(0, first);
}

std::string_view TrimmedBlanks(std::string_view text) {
  const std::size_t first = text.find_first_not_of(line_text::Blank);
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(line_text::Blank) + 1 - first);
}

bool InputExhausted(ReaderState& reader) { return reader.input.Exhausted(); }

bool StopReading(ReadPass& pass) {
  return InputExhausted(pass.reader) || pass.run.abortFlag || pass.run.print.pageRangeDone;
}

namespace {

// What a byte of a line asks of the normalising pass.
enum class LineByte : std::uint8_t { Plain, Blank, Plus, Dot, CloseBracket };

constexpr std::array<LineByte, 256> LineByteTable() {
  std::array<LineByte, 256> table{};
  table[static_cast<unsigned char>(line_text::Blank)] = LineByte::Blank;
  table['+'] = LineByte::Plus;
  table['.'] = LineByte::Dot;
  table[')'] = LineByte::CloseBracket;
  return table;
}
constexpr std::array<LineByte, 256> kLineBytes = LineByteTable();

constexpr std::ptrdiff_t kMaxDots = 3;

// Eight bytes of a line looked at at once (on a little-endian host: the first byte lowest).
constexpr std::uint64_t kLowBits = 0x0101010101010101, kLowSevenBits = 0x7F7F7F7F7F7F7F7F;
// 0x80 in each byte of word that equals c, 0 in the others.
constexpr std::uint64_t BytesEqual(std::uint64_t word, unsigned char c) {
  const std::uint64_t x = word ^ (c * kLowBits);
  return ~(((x & kLowSevenBits) + kLowSevenBits) | x | kLowSevenBits);
}

// Copies (mapped) the next eight bytes when none of them asks for more than that, else does
// nothing and returns false. A run of blanks, of dots or of '+' is left to the byte-wise pass
// from the word where it begins: two blanks or dots side by side (or a blank after the blank
// already written), '+' as the last byte (its run may go on), a '#' that may end a run of '+'
// (in the word or right after it), or a ')' (which may stand before '(').
template <bool Mapped>
bool TakePlainWord(const char*& in, const char* end, char*& out, const char* begin) {
  std::uint64_t word;
  std::memcpy(&word, in, sizeof word);
  const int next = end - in > 8 ? static_cast<unsigned char>(in[8]) : -1;
  const std::uint64_t blanks = BytesEqual(word, static_cast<unsigned char>(line_text::Blank));
  const std::uint64_t dots = BytesEqual(word, '.');
  const bool afterBlank = out != begin && out[-1] == line_text::Blank;
  const std::uint64_t lastByte = 0x80ull << 56;
  if ((blanks & ((blanks << 8) | (afterBlank ? 0x80 : 0))) || (dots & ((dots << 8) | (next == '.' ? lastByte : 0))) ||
      (BytesEqual(word, '+') & lastByte) || BytesEqual(word, '#') || next == '#' || BytesEqual(word, ')'))
    return false;
  if constexpr (Mapped) {
    for (std::size_t i = 0; i < sizeof word; ++i) out[i] = static_cast<char>(kPagePrinterBytes[static_cast<unsigned char>(in[i])]);
  } else {
    std::memcpy(out, in, sizeof word);
  }
  in += sizeof word;
  out += sizeof word;
  return true;
}

// The line trimmed, with "+#" as "#", runs of dots cut to "...", ")(" as "; " (not in a DOC
// diagram line), runs of blanks as one, and each byte mapped for the page printers (when
// Mapped): in one pass, which gives what replacing each in turn until none is left gives, as no
// replacement makes an occurrence of another.
template <bool Mapped>
void NormaliseLine(std::string_view raw, std::string& line) {
  raw = TrimmedBlanks(raw);
  const bool keepBrackets = line_text::BeginsDiagramMark(raw);
  line.resize(raw.size());  // nothing makes the line longer
  char* const begin = line.data();
  char* out = begin;
  const char* in = raw.data();
  const char* const end = in + raw.size();
  while (in != end) {
    if constexpr (std::endian::native == std::endian::little) {
      while (end - in >= 8 && TakePlainWord<Mapped>(in, end, out, begin)) {
      }
      if (in == end) break;
    }
    const auto byte = static_cast<unsigned char>(*in);
    switch (kLineBytes[byte]) {
      case LineByte::Plain:  // most bytes: taken up to the next one that asks for more
        do {
          const auto plain = static_cast<unsigned char>(*in++);
          *out++ = static_cast<char>(Mapped ? kPagePrinterBytes[plain] : plain);
        } while (in != end && kLineBytes[static_cast<unsigned char>(*in)] == LineByte::Plain);
        break;
      case LineByte::Blank:  // never the first byte: the line is trimmed
        if (out[-1] != line_text::Blank) *out++ = line_text::Blank;
        ++in;
        break;
      case LineByte::Plus: {
        const char* run = in;
        while (run != end && *run == '+') ++run;
        if (run == end || *run != '#') out = std::copy(in, run, out);
        in = run;
        break;
      }
      case LineByte::Dot: {
        const char* run = in;
        while (run != end && *run == '.') ++run;
        out = std::fill_n(out, std::min<std::ptrdiff_t>(run - in, kMaxDots), '.');
        in = run;
        break;
      }
      case LineByte::CloseBracket:
        if (!keepBrackets && end - in > 1 && in[1] == '(') {
          *out++ = ';';
          *out++ = line_text::Blank;
          in += 2;
        } else {
          *out++ = ')';
          ++in;
        }
        break;
    }
  }
  line.resize(static_cast<std::size_t>(out - begin));
}

}  // namespace

void ReadNextLine(ReadPass& pass) {
  std::string& line = pass.reader.currentLine;
  if (InputExhausted(pass.reader)) {
    ReportReadingError(pass, error_code::UnexpectedEnd);
    line.clear();
    return;
  }
  const std::string_view raw = pass.reader.input.NextLine();
  ++pass.lineNumber;
  if (MapsBytes(pass.run.parameters))
    NormaliseLine<true>(raw, line);
  else
    NormaliseLine<false>(raw, line);
}
