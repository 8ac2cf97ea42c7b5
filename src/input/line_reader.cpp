// Reading and normalising one line of an export; the forms share it.
#include <array>
#include <bit>
#include <cstdint>
#include <utility>

#include "drivers/roman8.h"
#include "input/byte_block.h"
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

bool InputExhausted(ReaderState& reader) { return reader.input.Exhausted(); }

bool StopReading(ReadPass& pass) {
  return InputExhausted(pass.reader) || pass.run.abortFlag || pass.run.print.pageRangeDone;
}

namespace {

constexpr std::ptrdiff_t kMaxDots = 3;

// Copies (mapped) the bytes from in on, a block at a time, up to the end of the line or to the
// first byte that asks the byte-wise pass for more than a copy: a blank after a blank (or
// after the blank already written), a dot before a dot, a '+' before '+' or '#' (a run of '+'
// may end in '#'), a ')' before '('. The line may be read a block beyond its end.
template <bool Mapped>
void TakePlainBlocks(const char*& in, const char* end, char*& out, const char* begin) {
  constexpr std::size_t kBlock = ByteBlock::kSize;
  for (;;) {
    const std::size_t left = static_cast<std::size_t>(end - in);
    if (left == 0) return;
    // The bytes of the block inside the line, and those whose next byte is too.
    const ByteBlock::Mask inLine = (1u << std::min(left, kBlock)) - 1;
    const ByteBlock::Mask nextInLine = (1u << std::min(left - 1, kBlock)) - 1;
    const ByteBlock block = ByteBlock::Load(in), next = ByteBlock::Load(in + 1);
    const ByteBlock::Mask blanks = block.Equal(line_text::Blank);
    const bool afterBlank = out != begin && out[-1] == line_text::Blank;
    const ByteBlock pairs = (block.Matching('.') & next.Matching('.')) |
                            (block.Matching('+') & (next.Matching('+') | next.Matching('#'))) |
                            (block.Matching(')') & next.Matching('('));
    const ByteBlock::Mask asking = (blanks & ((blanks << 1) | (afterBlank ? 1 : 0))) | (pairs.High() & nextInLine);
    const auto taken = static_cast<std::size_t>(std::countr_zero(asking | ~inLine));
    if (Mapped && (block.High() & inLine)) {
      for (std::size_t i = 0; i < taken; ++i) out[i] = static_cast<char>(kPagePrinterBytes[static_cast<unsigned char>(in[i])]);
    } else {
      block.Store(out);  // the line has room for a whole block
    }
    in += taken;
    out += taken;
    if (taken != kBlock) return;
  }
}

// The line trimmed, with "+#" as "#", runs of dots cut to "...", ")(" as "; " (not in a DOC
// diagram line), runs of blanks as one, and each byte mapped for the page printers (when
// Mapped): in one pass, which gives what replacing each in turn until none is left gives, as no
// replacement makes an occurrence of another. Plain text is copied by blocks; the bytes that
// ask for more are taken one at a time.
template <bool Mapped>
void NormaliseLine(std::string_view raw, std::string& line) {
  raw = TrimmedBlanks(raw);
  const bool keepBrackets = line_text::BeginsDiagramMark(raw);
  line.resize(raw.size() + ByteBlock::kSize);  // nothing makes the line longer; room for a block
  char* const begin = line.data();
  char* out = begin;
  const char* in = raw.data();
  const char* const end = in + raw.size();
  for (;;) {
    TakePlainBlocks<Mapped>(in, end, out, begin);
    if (in == end) break;
    switch (*in) {  // a byte that asks for more than a copy
      case line_text::Blank:  // after a blank, never the first byte: the line is trimmed
        if (out[-1] != line_text::Blank) *out++ = line_text::Blank;
        ++in;
        break;
      case '+': {
        const char* run = in;
        while (run != end && *run == '+') ++run;
        if (run == end || *run != '#') out = std::copy(in, run, out);
        in = run;
        break;
      }
      case '.': {
        const char* run = in;
        while (run != end && *run == '.') ++run;
        out = std::fill_n(out, std::min<std::ptrdiff_t>(run - in, kMaxDots), '.');
        in = run;
        break;
      }
      case ')':
        if (!keepBrackets && end - in > 1 && in[1] == '(') {
          *out++ = ';';
          *out++ = line_text::Blank;
          in += 2;
        } else {
          *out++ = ')';
          ++in;
        }
        break;
      default:  // not met: the blocks stop only at the bytes above
        *out++ = static_cast<char>(Mapped ? kPagePrinterBytes[static_cast<unsigned char>(*in)] : *in);
        ++in;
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
