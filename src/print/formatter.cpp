#include "print/formatter.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>

#include "drivers/print_run.h"
#include "input/byte_block.h"
#include "print/composition.h"
#include "print/diagram_sheets.h"
#include "records/page_line.h"

namespace {

constexpr std::string_view kClosingAfterDot = ".-)]}";
constexpr std::string_view kBreakAfterBeforeLetter = "-,;";

// What the break search asks about a character, looked up in one table: it asks for nearly
// every character it passes. An annotation's closing byte is taken like a closing bracket.
enum CharacterTrait : std::uint8_t {
  ClosingAfterDot = 1,
  BreakAfterBeforeLetter = 2,
  Letter = 4,
};
constexpr std::array<std::uint8_t, 256> kTraits = [] {
  std::array<std::uint8_t, 256> traits{};
  auto mark = [&](std::string_view set, CharacterTrait trait) {
    for (const char c : set) traits[static_cast<std::uint8_t>(c)] |= trait;
  };
  mark(kClosingAfterDot, ClosingAfterDot);
  mark(kBreakAfterBeforeLetter, BreakAfterBeforeLetter);
  for (int c = 'a'; c <= 'z'; ++c) traits[static_cast<std::size_t>(c)] |= Letter;
  for (int c = 'A'; c <= 'Z'; ++c) traits[static_cast<std::size_t>(c)] |= Letter;
  traits[control::CommentClose] |= ClosingAfterDot;
  return traits;
}();
constexpr bool Has(char c, CharacterTrait trait) { return (kTraits[static_cast<std::uint8_t>(c)] & trait) != 0; }

// The reserve is made once; every later assignment stays inside it.
void ReserveBuffers(FormatterWork& print) {
  if (print.formatterLine.capacity() < kParagraphCapacity + 1) print.formatterLine.reserve(kParagraphCapacity + 1);
}

// Where the first line of rest ends: keep characters stay on the line, drop characters leave
// rest (one more than keep when the break is at a blank).
struct Break {
  std::size_t keep;
  std::size_t drop;
};

Break FindBreak(std::string_view rest, int width) {
  const std::size_t w = static_cast<std::size_t>(std::max(width, 1));
  if (rest.size() <= w) return {rest.size(), rest.size()};
  // k is 1-based; position 1 is the start of the line and is never a break.
  auto at = [&](std::size_t k) { return rest[k - 1]; };
  std::size_t k = w + 1;
  while (k >= 2) {
    const char c = at(k);
    if (c == ' ') return {k - 1, k};
    const char before = at(k - 1);
    if (before == '.') {
      if (Has(c, ClosingAfterDot)) {
        k -= 2;
        continue;
      }
      return {k - 1, k - 1};
    }
    if (Has(before, BreakAfterBeforeLetter)) {
      if (Has(c, Letter)) return {k - 1, k - 1};
      k -= 2;
      continue;
    }
    if (before == '/') return {k - 1, k - 1};
    --k;
  }
  return {w, w};
}

void CheckThreshold(PrintRun& driver, LineBuffers& lines) {
  if (lines.linesPending > lines.pageThreshold) FormatPage(driver, lines, false);
}

// The next free pending record. A full list is made room in by composing a page first: with
// very tall diagrams a page and a diagram can stand for more records than the list holds.
PageLine& AppendRecord(PrintRun& driver, LineBuffers& lines, LineKind kind) {
  while (lines.pendingCount >= kLineBufferRecords) {
    const std::uint16_t before = lines.pendingCount;
    FormatPage(driver, lines, false);
    if (lines.pendingCount >= before) break;  // cannot happen: every page takes a record
  }
  if (lines.pendingCount >= kLineBufferRecords) lines.pendingCount = kLineBufferRecords - 1;
  PageLine& line = lines.pendingLines[lines.pendingCount++];
  line.length = 0;
  line.kind = kind;
  line.splitColumn = 1;
  return line;
}

// Where the last byte below 32 is, or npos: looked for eight bytes at a time, since most lines
// have none.
std::size_t LastControlByte(std::string_view text) {
  constexpr std::uint64_t kLowBits = 0x0101010101010101, kHighBits = 0x8080808080808080;
  std::size_t end = text.size();
  for (std::uint64_t word; end >= sizeof word; end -= sizeof word) {
    std::memcpy(&word, text.data() + end - sizeof word, sizeof word);
    if ((word - 32 * kLowBits) & ~word & kHighBits) break;  // some byte is below 32
  }
  while (end-- > 0)
    if (static_cast<std::uint8_t>(text[end]) < 32) return end;
  return std::string_view::npos;
}

// A new text record, bold when the line begins among the moves and they print bold.
PageLine& AppendTextRecord(PrintRun& driver, LineBuffers& lines) {
  const bool bold = driver.print.nextLineBold && driver.parameters.movesBold;
  return AppendRecord(driver, lines, bold ? LineKind::TextBold : LineKind::TextNormal);
}

// After a text record: the last control byte of its text (at last, or npos) tells whether the
// next line begins inside an annotation.
void EndTextRecord(PrintRun& driver, LineBuffers& lines, std::string_view text, std::size_t last) {
  if (last != std::string_view::npos)
    driver.print.nextLineBold = static_cast<std::uint8_t>(text[last]) == control::CommentClose;
  lines.linesPending += 1;
  CheckThreshold(driver, lines);
}

// What a look at a line to be justified, a block at a time, finds: where its gaps begin and
// where its last control byte is. The line must be readable a block past its end.
struct ScannedLine {
  explicit ScannedLine(std::string_view line) : text(line.data()), size(line.size()) {
    ByteBlock::Mask blankBefore = 0;  // the block before ended with a blank
    for (std::size_t base = 0; base < size; base += ByteBlock::kSize) {
      const ByteBlock block = ByteBlock::Load(text + base);
      const std::size_t n = std::min(ByteBlock::kSize, size - base);
      const ByteBlock::Mask inside = (ByteBlock::Mask{1} << n) - 1;
      const ByteBlock::Mask blanks = block.Equal(' ') & inside;
      for (ByteBlock::Mask starts = blanks & ~(blanks << 1 | blankBefore); starts != 0; starts &= starts - 1)
        gapAt[gaps++] = static_cast<std::uint8_t>(base + static_cast<std::size_t>(std::countr_zero(starts)));
      blankBefore = blanks >> (ByteBlock::kSize - 1);
      if (const ByteBlock::Mask controls = block.Below(32) & inside)
        lastControl = base + static_cast<std::size_t>(std::bit_width(controls)) - 1;
    }
  }

  const char* text;
  std::size_t size;
  std::array<std::uint8_t, kParagraphCapacity / 2 + 1> gapAt;  // the first blank of each gap
  std::size_t gaps = 0;
  std::size_t lastControl = std::string_view::npos;
};

// Room for a widened line and a block written past it.
using WidenedLine = std::array<char, kParagraphCapacity + 1 + ByteBlock::kSize>;

// Copies n bytes by whole blocks: up to a block less one more is read and written.
char* CopyBlocks(const char* from, std::size_t n, char* to) {
  for (std::size_t k = 0; k < n; k += ByteBlock::kSize) ByteBlock::Load(from + k).Store(to + k);
  return to + n;
}

char* FillBlanks(std::size_t n, char* to) {
  constexpr std::array<char, ByteBlock::kSize> kBlanks = [] {
    std::array<char, ByteBlock::kSize> blanks{};
    blanks.fill(' ');
    return blanks;
  }();
  const ByteBlock blanks = ByteBlock::Load(kBlanks.data());
  for (std::size_t k = 0; k < n; k += ByteBlock::kSize) blanks.Store(to + k);
  return to + n;
}

// Widens the gaps between the words of line (which neither begins nor ends with a blank) to
// width characters in out: the extra blanks go round the gaps from the right, one per gap, so
// only the rightmost gaps take any when there are fewer extra blanks than gaps.
// out takes a block past the width.
void WidenGaps(const ScannedLine& line, std::size_t width, char* out) {
  const std::size_t extra = width - line.size;
  const std::size_t first = line.gaps > extra ? line.gaps - extra : 0;  // the leftmost gap widened
  const std::size_t widened = line.gaps - first;
  std::size_t from = 0;
  char* to = out;
  for (std::size_t g = first; g < line.gaps; ++g) {
    const std::size_t at = line.gapAt[g];
    to = CopyBlocks(line.text + from, at - from, to);
    from = at;
    const std::size_t fromRight = line.gaps - 1 - g;
    to = FillBlanks(extra / widened + (fromRight < extra % widened ? 1 : 0), to);
  }
  CopyBlocks(line.text + from, line.size - from, to);
}

// The paragraph's lines are justified where they stand: text is readable a block past its end,
// as the paragraph is.
static_assert(ParagraphText::kReadPast >= ByteBlock::kSize);
void JustifyReadable(PrintRun& driver, LineBuffers& lines, std::string_view text) {
  const std::size_t width = driver.print.columnWidth;
  if (text.size() >= width || text.empty()) {
    EmitTextLine(driver, lines, text);
    return;
  }
  if (text.front() != ' ' && text.back() != ' ' && width <= kParagraphCapacity + 1) {
    const ScannedLine line(text);
    if (line.gaps == 0) {  // no blank at all
      EmitTextLine(driver, lines, text);
      return;
    }
    // Widening adds only blanks, so the control bytes are those of text. A line that fits a
    // record is widened into it (by way of a copy where the block written past the line would
    // not fit), else cut to the record like any other.
    WidenedLine justified;
    if (width > kLineTextCapacity) {
      WidenGaps(line, width, justified.data());
      EmitTextLine(driver, lines, std::string_view(justified.data(), width));
      return;
    }
    PageLine& record = AppendTextRecord(driver, lines);
    if (width + ByteBlock::kSize <= kLineTextCapacity) {
      WidenGaps(line, width, record.chars.data());
    } else {
      WidenGaps(line, width, justified.data());
      std::copy_n(justified.begin(), width, record.chars.begin());
    }
    record.length = static_cast<std::uint8_t>(width);
    EndTextRecord(driver, lines, text, line.lastControl);
    return;
  }
  if (text.find(' ') == std::string_view::npos) {
    EmitTextLine(driver, lines, text);
    return;
  }
  // Blanks at an end: the walk round the line treats the blanks at both ends as one gap.
  std::string& line = driver.print.formatterLine;
  line.assign(text);
  if (line.find_first_not_of(' ') != std::string::npos) {
    auto left = [&](std::size_t k) { return k == 0 ? line.size() - 1 : k - 1; };
    std::size_t k = line.size() - 1;
    while (line.size() < width) {
      while (line[k] != ' ') k = left(k);
      line.insert(k, 1, ' ');
      while (line[k] == ' ') k = left(k);
    }
  }
  EmitTextLine(driver, lines, line);
}

// The full lines of the paragraph leave from its front (most words added make none).
void SendFullLines(PrintRun& driver, LineBuffers& lines, std::size_t width) {
  ParagraphText& paragraph = driver.print.paragraph;
  std::string_view rest = paragraph.view();
  while (rest.size() > width) {
    const Break cut = FindBreak(rest, static_cast<int>(width));
    JustifyReadable(driver, lines, rest.substr(0, cut.keep));
    rest.remove_prefix(cut.drop);
  }
  paragraph.DropFront(paragraph.size() - rest.size());
}

}  // namespace

void SplitLine(std::string& out, std::string& rest, int width) {
  const Break cut = FindBreak(rest, width);
  out.assign(rest, 0, cut.keep);
  rest.erase(0, cut.drop);
}

void JustifyLine(PrintRun& driver, LineBuffers& lines, std::string_view text) {
  // A line longer than the paragraph is never looked at by blocks.
  if (text.size() > kParagraphCapacity) {
    JustifyReadable(driver, lines, text);
    return;
  }
  std::array<char, kParagraphCapacity + ByteBlock::kSize> readable{};
  std::copy(text.begin(), text.end(), readable.begin());
  JustifyReadable(driver, lines, std::string_view(readable.data(), text.size()));
}

void EmitTextLine(PrintRun& driver, LineBuffers& lines, std::string_view text) {
  AppendTextRecord(driver, lines).SetText(text);
  EndTextRecord(driver, lines, text, LastControlByte(text));
}

void EmitHeadingLine(PrintRun& driver, LineBuffers& lines, std::string_view text) {
  AppendRecord(driver, lines, LineKind::Heading).SetText(text);
  lines.linesPending += 1;
  CheckThreshold(driver, lines);
}

// The paragraph holds 255 characters: a long text goes in by parts, each after the full lines
// before it have gone out, so that nothing of it is cut off.
void AddText(PrintRun& driver, LineBuffers& lines, std::string_view text, bool flush) {
  PrintState& print = driver.print;
  ParagraphText& paragraph = print.paragraph;
  if (!text.empty() && !paragraph.empty() && BlankBetween(paragraph.back(), text.front())) paragraph.Append(" ");
  const std::size_t width = std::max<std::size_t>(print.columnWidth, 1);
  for (;;) {
    text.remove_prefix(paragraph.Append(text));
    if (paragraph.size() > width) SendFullLines(driver, lines, width);
    if (text.empty()) break;
  }
  if (flush) {
    if (!paragraph.empty()) EmitTextLine(driver, lines, paragraph.view());
    paragraph.clear();
  }
}

void AddHeading(PrintRun& driver, LineBuffers& lines, std::string_view text) {
  PrintState& print = driver.print;
  ReserveBuffers(print);
  const std::size_t width = std::max<std::size_t>(print.columnWidth, 1);
  // The heading is copied first: the pages composed on the way may reuse the text it came from.
  std::string& heading = print.headingRest;
  if (heading.capacity() < kParagraphCapacity + 1) heading.reserve(kParagraphCapacity + 1);
  heading.assign(text.substr(0, std::min(text.size(), kParagraphCapacity)));
  std::string& line = print.headingLine;
  if (line.capacity() < kParagraphCapacity + 1) line.reserve(kParagraphCapacity + 1);
  // Each part of a long heading is centred on its own line.
  std::string_view rest = heading;
  for (bool split = true; split;) {
    split = rest.size() > width;
    const Break cut = FindBreak(rest, static_cast<int>(width));
    line.assign((width - cut.keep) / 2, ' ');
    line.append(rest.substr(0, cut.keep));
    rest.remove_prefix(cut.drop);
    EmitHeadingLine(driver, lines, line);
  }
}

void EndParagraph(PrintRun& driver, LineBuffers& lines) {
  if (lines.pendingCount > 0) {
    AppendRecord(driver, lines, LineKind::Empty);
    lines.linesPending += 1;
  }
  CheckThreshold(driver, lines);
}

void AddDiagramPlaceholder(PrintRun& driver, LineBuffers& lines) {
  const Parameters& p = driver.parameters;
  PrintState& print = driver.print;
  const DiagramQueue& queue = driver.diagramQueue;
  ReserveBuffers(print);

  std::string& mark = print.formatterLine;
  mark.clear();
  mark.push_back(static_cast<char>(control::DiagramMark));
  mark.push_back(static_cast<char>(queue.count));
  char digits[8];
  const int n = std::snprintf(digits, sizeof digits, "%u", static_cast<unsigned>(queue.diagramNumber));
  mark.append(digits, static_cast<std::size_t>(std::max(n, 0)));
  mark.push_back(static_cast<char>(control::DiagramMark));

  const bool afterHeading = lines.pendingCount > 0 && lines.pendingLines[lines.pendingCount - 1].kind == LineKind::Heading;
  const LineKind after = afterHeading ? LineKind::Reserved : LineKind::Empty;
  AppendRecord(driver, lines, after);

  if (!p.diagramNumbers || p.diagramNumberAlign == AlignCenter) {
    AddHeading(driver, lines, mark);
  } else {
    const std::size_t field = print.numberField;
    // Leading digits give way when the number is wider than its field.
    while (mark.size() > field && mark.size() > 3) mark.erase(2, 1);
    std::size_t blanks = 0;
    if (p.diagramNumberAlign == AlignLeft)
      blanks = field - std::min(field, mark.size());
    else
      blanks = print.columnWidth - std::min<std::size_t>(print.columnWidth, field);
    mark.insert(0, blanks, ' ');
    EmitHeadingLine(driver, lines, mark);
  }
  AppendRecord(driver, lines, LineKind::DiagramArea);
  AppendRecord(driver, lines, after);
  lines.linesPending = static_cast<std::uint16_t>(lines.linesPending + driver.fonts.diagramLines + 1);
  CheckThreshold(driver, lines);
}

void MakeRoomForDiagram(PrintRun& driver, LineBuffers& lines) {
  const DiagramQueue& queue = driver.diagramQueue;
  PrintState& print = driver.print;
  // Every call takes a record off the list or prints the page waiting for its right column.
  while (queue.count >= kQueueCapacity && !driver.abortFlag && !print.pageRangeDone &&
         (lines.pendingCount > 0 || print.leftColumnDone))
    FormatPage(driver, lines, true);
}

FormatterSink::FormatterSink(PrintRun& driver, LineBuffers& lines) : driver_(driver), lines_(lines) {
  ReserveBuffers(driver.print);
}

void FormatterSink::AddText(std::string_view text, bool flush) { ::AddText(driver_, lines_, text, flush); }

void FormatterSink::DiagramQueued() { PrintSheetIfDue(driver_, SheetMoment::DiagramQueued); }
