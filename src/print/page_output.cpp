#include "print/page_output.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cstring>
#include <string_view>

#include "drivers/dispatch.h"
#include "drivers/port.h"
#include "drivers/roman8.h"
#include "platform/cp437.h"
#include "program.h"

namespace {

constexpr std::uint8_t CR = 13, LF = 10, FF = 12;
constexpr std::int32_t kDotsPerLine = 50, kDotsPerColumn = 30;
constexpr std::int32_t kDiagramRaise = 20, kLaserJetDrop = 35, kCentredNumberDrop = 50, kSideNumberRaise = 8;
constexpr std::int32_t kHeadlineAreaDots = 150;

constexpr std::string_view kLineEnd = "\r\n";

void SendLineEnd(Program& program) { SendString(program.driver, kLineEnd); }

bool IsPagePrinter(const Parameters& params) { return params.printerType == LaserJet || params.printerType == Canon; }

int Parity(const PrintState& print) { return print.oddPage ? 1 : 0; }

bool HeadlineArea(const Parameters& params) { return !params.headline.empty() || params.pageNumberPosition == PageNumberTop; }

// Pages outside the requested range are composed but not printed; that holds for pages after
// its last page too, which can be composed before the reader notices the range is over.
bool OutsideRange(const PrintState& print) {
  return print.pageRangeOn && (print.pageNumber < print.fromPage || print.pageNumber > print.toPage);
}

// The page number in decimal, by to_chars, which costs a fraction of snprintf.
std::string_view PageNumberDigits(std::uint32_t pageNumber, PageDigits& digits) {
  return {digits.data(), std::to_chars(digits.data(), digits.data() + digits.size(), pageNumber).ptr};
}

void ShowPrinting(Screen& screen, std::uint32_t pageNumber) {
  constexpr std::string_view kLabel = "Printing page ", kEllipsis = " ...";
  PageDigits digits;
  screen.WriteAt(5, 2, kLabel);
  screen.Write(PageNumberDigits(pageNumber, digits));
  screen.Write(kEllipsis);
  screen.ClearToEndOfLine();
}

// The headline or footline with the page number put in place of some of its characters.
void SendWithPageNumber(Program& program, std::string_view h) {
  PageDigits digits;
  const std::string_view num = PageNumberDigits(program.print.pageNumber, digits);
  const std::uint8_t align = program.parameters.pageNumberAlign;
  const bool odd = program.print.oddPage;
  const bool atLeft = (align == AlignLeft && odd) || (align == AlignRight && !odd);
  const bool atRight = (align == AlignRight && odd) || (align == AlignLeft && !odd);
  auto from = [&](std::size_t pos) { return pos < h.size() ? h.substr(pos) : std::string_view(); };
  if (atLeft) {
    SendString(program.driver, num);
    SendString(program.driver, from(num.size()));
  } else if (atRight) {
    SendString(program.driver, h.substr(0, h.size() > num.size() ? h.size() - num.size() : 0));
    SendString(program.driver, num);
  } else {
    const std::size_t k = h.size() > num.size() ? (h.size() - num.size() + 1) / 2 : 0;
    SendString(program.driver, h.substr(0, std::min(k, h.size())));
    SendString(program.driver, num);
    SendString(program.driver, from(k + num.size()));
  }
}

// Room for a whole line of symbols in graphics: no allocation while printing. Body lines are
// held in it until about half of it is used, then go to the port as one block.
constexpr std::size_t kLineOutRoom = 8192;
constexpr std::size_t kHeldBodyBytes = kLineOutRoom / 2;

void Put(std::string& out, std::uint8_t byte) { out.push_back(static_cast<char>(byte)); }

// Bytes that go out as they stand, so that runs of them are sent as one string; by whether
// the upper half goes out in Roman-8 and whether column breaks are read.
using PlainBytes = std::array<bool, 256>;
constexpr PlainBytes MakePlainBytes(bool romanEight, bool wholePage) {
  PlainBytes table{};
  for (int byte = 0; byte < 256; ++byte) {
    if (byte < kFirstRoman8Character) {
      table[static_cast<std::size_t>(byte)] =
          byte != control::CommentOpen && byte != control::CommentClose && byte != control::DiagramMark &&
          !(wholePage && (byte == control::ColumnBreakNormal || byte == control::ColumnBreakBold));
    } else {
      table[static_cast<std::size_t>(byte)] =
          !(romanEight && byte <= kLastRoman8Character) && !(byte >= kFirstSymbolCode && byte <= kLastSymbolCode);
    }
  }
  return table;
}
constexpr PlainBytes kPlainBytes[2][2] = {{MakePlainBytes(false, false), MakePlainBytes(false, true)},
                                          {MakePlainBytes(true, false), MakePlainBytes(true, true)}};

// The end of the run of plain bytes from text[at] on. Printable ASCII is plain in every table,
// and most of a line is just that, so it is skipped eight bytes at a time.
std::size_t PlainRunEnd(std::string_view text, std::size_t at, std::size_t end, const PlainBytes& plain) {
  constexpr std::uint64_t kLowBits = 0x0101010101010101, kHighBits = 0x8080808080808080;
  for (std::uint64_t word; at + sizeof word <= end; at += sizeof word) {
    std::memcpy(&word, text.data() + at, sizeof word);
    // The lowest flagged byte is the first one below 32 or above 127 (borrows only run upwards).
    if (const std::uint64_t outside = ((word - 32 * kLowBits) | word) & kHighBits) {
      at += static_cast<std::size_t>(std::countr_zero(outside)) / 8;
      break;
    }
  }
  while (at < end && plain[static_cast<std::uint8_t>(text[at])]) ++at;
  return at;
}

// Finds the slot byte and digits of the mark at text[at]; returns the index of the closing mark
// (or the end of the text).
std::size_t CloseOfMark(std::string_view text, std::size_t at) {
  if (at + 2 > text.size()) return text.size();
  const std::size_t close = text.find(static_cast<char>(control::DiagramMark), at + 2);
  return close == std::string_view::npos ? text.size() : close;
}

// Two pieces that the body lines of a page take one after the other again and again, put
// together once a page so that a line takes them in one append. Pieces wider together than
// the room (a margin wider than any paper) are left apart.
class JoinedPieces {
 public:
  JoinedPieces(std::string_view first, std::string_view second) : first_(first), second_(second) {
    if (first.size() + second.size() > bytes_.size()) return;
    char* end = std::copy(first.begin(), first.end(), bytes_.data());
    size_ = static_cast<std::size_t>(std::copy(second.begin(), second.end(), end) - bytes_.data());
  }
  void AppendTo(std::string& out) const {
    if (size_ > 0) {
      out.append(bytes_.data(), size_);
    } else {
      out.append(first_);
      out.append(second_);
    }
  }

 private:
  std::string_view first_, second_;
  std::array<char, 128> bytes_;
  std::size_t size_ = 0;
};

// What every body line begins with, by its weight, and what stands for a column break, by the
// weight of the right column.
struct LinePieces {
  explicit LinePieces(const Program& program)
      : start{JoinedPieces(program.printerStrings.boldOff, program.print.indentText[Parity(program.print)]),
              JoinedPieces(program.printerStrings.boldOn, program.print.indentText[Parity(program.print)])},
        columnBreak{JoinedPieces(program.printerStrings.boldOff, program.print.columnGapText),
                    JoinedPieces(program.print.columnGapText, program.printerStrings.boldOn)} {}
  std::array<JoinedPieces, 2> start, columnBreak;  // [0] normal, [1] bold
};

// Appends the bytes of one part of a body line (text[from, to)) to lineOut; 0-based indices into the line's text, line positions (1-based) are index + 1.
// pieces: the page's, from PrintPage, which prints whole lines with their column breaks; null
// from PrintPageInline. Returns the slot byte of the first diagram mark in the part, 0 if none.
int BuildText(Program& program, const PageLine& line, std::size_t from, std::size_t to, bool bold, int lineIndex,
             const LinePieces* pieces) {
  const bool wholePage = pieces != nullptr;
  const Parameters& params = program.parameters;
  PrintState& print = program.print;
  const PrinterStrings& strings = program.printerStrings;
  const int type = params.printerType;
  const bool romanEight = type == DeskJet || (type == LaserJet && wholePage);
  const std::string_view text = line.text();
  int firstSlot = 0;
  std::string& out = print.lineOut;
  if (out.capacity() < kLineOutRoom) out.reserve(kLineOutRoom);
  if (wholePage) {
    pieces->start[bold].AppendTo(out);
  } else {
    out.append(bold ? strings.boldOn : strings.boldOff);
    out.append(print.indentText[Parity(print)]);
  }
  const PlainBytes& plainBytes = kPlainBytes[romanEight][wholePage];
  const std::size_t end = std::min(to, text.size());
  for (std::size_t i = from; i < end; ++i) {
    const auto byte = static_cast<std::uint8_t>(text[i]);
    if (plainBytes[byte]) {
      const std::size_t run = PlainRunEnd(text, i + 1, end, plainBytes);
      out.append(text.substr(i, run - i));
      i = run - 1;
    } else if (byte >= kFirstRoman8Character && byte <= kLastRoman8Character && romanEight) {
      Put(out, kRoman8[byte - kFirstRoman8Character]);
    } else if (byte >= kFirstSymbolCode && byte <= kLastSymbolCode && type == DeskJet) {
      Put(out, ' ');
      if (print.deskJetSymbolCount < print.deskJetSymbols.size()) {
        const std::int32_t column = static_cast<std::int32_t>(i + 1) + print.symbolColumn;
        print.deskJetSymbols[print.deskJetSymbolCount++] = {byte, static_cast<std::uint8_t>(std::clamp(column, 0, 255))};
      }
    } else if (byte >= kFirstSymbolCode && byte <= kLastSymbolCode) {
      out.append(strings.symbolPrefix);
      out.append(strings.SymbolCommand(byte));
      if (type == LaserJet && wholePage) out.append(bold ? strings.boldOn : strings.boldOff);
    } else if (byte == control::CommentOpen) {
      Put(out, '[');
      out.append(strings.boldOff);
      bold = false;
    } else if (byte == control::CommentClose) {
      if (params.movesBold) out.append(strings.boldOn);
      Put(out, ']');
      bold = true;
    } else if (byte == control::ColumnBreakNormal && wholePage) {
      pieces->columnBreak[0].AppendTo(out);
      bold = false;
      print.symbolColumn += params.columnDistance - 1;
    } else if (byte == control::ColumnBreakBold && wholePage) {
      pieces->columnBreak[1].AppendTo(out);
      bold = true;
      print.symbolColumn += params.columnDistance - 1;
    } else if (byte == control::DiagramMark) {
      const std::uint8_t align = params.diagramNumberAlign;
      out.append(strings.boldOff);
      if (align != AlignLeft) out.append("  ");
      if (align == AlignRight) Put(out, ' ');
      const int slot = i + 1 < text.size() ? static_cast<std::uint8_t>(text[i + 1]) : 0;
      const std::size_t close = CloseOfMark(text, i);
      const bool blankDigits = !params.diagramNumbers || (IsPagePrinter(program.parameters) && align == AlignCenter);
      for (std::size_t j = i + 2; j < close; ++j) Put(out, blankDigits ? ' ' : static_cast<std::uint8_t>(text[j]));
      if (align != AlignRight) Put(out, ' ');
      if (align == AlignLeft) out.append("  ");
      if (wholePage) {
        out.append(strings.boldOn);
        bold = true;
      }
      if (wholePage && IsPagePrinter(program.parameters) && slot >= 1 && slot <= kQueueCapacity) {
        std::int32_t x = print.diagramX[Parity(print)];
        if (i + 1 > print.columnWidth) x += (params.columnDistance + print.columnWidth) * kDotsPerColumn;
        std::int32_t y = (params.topMargin + lineIndex) * kDotsPerLine - kDiagramRaise;
        if (type == LaserJet) y += kLaserJetDrop;
        if (params.diagramNumbers) y += align == AlignCenter ? kCentredNumberDrop : -kSideNumberRaise;
        if (HeadlineArea(program.parameters)) y += kHeadlineAreaDots;
        print.diagramPositions[static_cast<std::size_t>(slot - 1)] = {x, std::max(y, 0)};
        print.maxSlot = static_cast<std::uint8_t>(std::max<int>(print.maxSlot, slot));
      }
      if (firstSlot == 0) firstSlot = slot;
      i = close;  // the closing mark
    }
  }
  return firstSlot;
}

void SendHeldBytes(Program& program) {
  SendString(program.driver, program.print.lineOut);
  program.print.lineOut.clear();
}

// Ends the body line in lineOut; DeskJet symbols are drawn over its text before the line end.
void EndBodyLine(Program& program) {
  PrintState& print = program.print;
  if (program.parameters.printerType == DeskJet && print.deskJetSymbolCount > 0) {
    SendHeldBytes(program);
    const DriverOperations& drivers = PageDrivers(program);
    for (int k = 0; k < print.deskJetSymbolCount; ++k)
      if (drivers.printSymbol) drivers.printSymbol(program.driver, print.deskJetSymbols[k].code, print.deskJetSymbols[k].column);
  }
  print.deskJetSymbolCount = 0;
  print.lineOut.append(kLineEnd);
}

bool IsBlankLine(const PageLine& line) { return line.kind == LineKind::Empty || line.kind == LineKind::Reserved; }

// The highest slot byte of the diagram marks on the page.
int HighestSlot(const Parameters& params, const LineBuffers& lines) {
  const int L = std::min<int>(params.linesPerPage, kLineBufferRecords);
  int highest = 0;
  for (int i = 0; i < L; ++i) {
    const PageLine& line = lines.pageLines[i];
    if (IsBlankLine(line)) continue;
    const std::string_view text = line.text();
    for (std::size_t at = text.find(static_cast<char>(control::DiagramMark)); at != std::string_view::npos;) {
      if (at + 1 < text.size()) highest = std::max<int>(highest, static_cast<std::uint8_t>(text[at + 1]));
      const std::size_t close = CloseOfMark(text, at);
      if (close >= text.size()) break;
      at = text.find(static_cast<char>(control::DiagramMark), close + 1);
    }
  }
  return highest;
}

void RemovePageDiagrams(DiagramQueue& queue, int maxSlot) {
  if (maxSlot > 0) RemoveFromQueue(queue, maxSlot);
}

// After the page that ends the range, PrintPage has the diagrams still queued printed as a
// sheet (the page printers have placed theirs on the pages); pages composed after the range are
// not printed, so they print nothing either.
void FinishPage(Program& program, bool endsRangeWithSheet) {
  PrintState& print = program.print;
  const Parameters& params = program.parameters;
  ++print.pageNumber;
  if (print.pageRangeOn && print.pageNumber > print.toPage) {
    if (endsRangeWithSheet && print.pageNumber == print.toPage + 1u && !IsPagePrinter(program.parameters))
      PrintQueuedDiagrams(program.driver, PageDrivers(program));
    print.pageRangeDone = true;
  }
  print.oddPage = !params.doubleSided || print.pageNumber % 2 == 1;
}

}  // namespace

const DriverOperations& PageDrivers(const Program& program) {
  return program.print.drivers ? *program.print.drivers : DriverFor(program.parameters.printerType);
}

void PrintHeadline(Program& program) {
  const Parameters& params = program.parameters;
  for (int i = 0; i < params.topMargin; ++i) SendLineEnd(program);
  if (params.headline.empty() && params.pageNumberPosition != PageNumberTop) return;
  SendString(program.driver, program.printerStrings.boldOff);
  SendString(program.driver, program.print.indentText[Parity(program.print)]);
  const std::string& h = program.print.headlineText[Parity(program.print)];
  if (params.pageNumberPosition == PageNumberTop)
    SendWithPageNumber(program, h);
  else
    SendString(program.driver, h);
  for (int i = 0; i < 3; ++i) SendLineEnd(program);
}

void PrintFootline(Program& program) {
  const Parameters& params = program.parameters;
  if (params.footline.empty() && params.pageNumberPosition != PageNumberBottom) return;
  SendLineEnd(program);
  SendLineEnd(program);
  SendString(program.driver, program.printerStrings.boldOff);
  SendString(program.driver, program.print.indentText[Parity(program.print)]);
  const std::string& f = program.print.footlineText[Parity(program.print)];
  if (params.pageNumberPosition == PageNumberBottom)
    SendWithPageNumber(program, f);
  else
    SendString(program.driver, f);
}

namespace {

// The top of one column pass: the headline with the left column, the lines it takes with the
// right one.
void PrintInlineTop(Program& program) {
  if (program.print.leftColumnPass) {
    PrintHeadline(program);
    return;
  }
  for (int i = 0; i < program.parameters.topMargin; ++i) SendLineEnd(program);
  if (HeadlineArea(program.parameters))
    for (int i = 0; i < 3; ++i) SendLineEnd(program);
}

// The driver prints the diagram of the slot from here, inside the text.
void PrintDiagramInline(Program& program, int slot) {
  const Parameters& params = program.parameters;
  PrintState& print = program.print;
  SendHeldBytes(program);
  SendByte(program.driver, CR);
  if (params.diagramNumbers && params.diagramNumberAlign == AlignCenter) SendByte(program.driver, LF);
  const DriverOperations& drivers = PageDrivers(program);
  if (params.printerType == DeskJet) {
    if (drivers.printDiagramHereAt) drivers.printDiagramHereAt(program.driver, slot - 1, print.diagramX[Parity(print)]);
  } else if (drivers.printDiagramHere) {
    drivers.printDiagramHere(program.driver, slot - 1, print.diagramOffset[Parity(print)]);
  }
  print.deskJetSymbolCount = 0;
}

// Body line i in this column pass; returns the lines after it that the driver has fed past
// (a diagram's).
int PrintInlineLine(Program& program, int i, int indentLength) {
  PrintState& print = program.print;
  const PageLine& line = program.lines.pageLines[i];
  if (IsBlankLine(line)) {
    SendLineEnd(program);
    return 0;
  }
  std::size_t from = 0, to = line.length;
  bool bold = line.kind == LineKind::TextBold;
  const std::size_t split = line.splitColumn;
  if (print.leftColumnPass) {
    print.symbolColumn = indentLength - 1;
    to = split >= 1 ? std::min<std::size_t>(split - 1, line.length) : 0;
  } else {
    print.symbolColumn = indentLength - 1 - (print.columnWidth + 1);
    if (split < 1 || split > line.length) {
      SendString(program.driver, program.printerStrings.boldOff);
      SendString(program.driver, print.indentText[Parity(print)]);
      SendLineEnd(program);
      return 0;
    }
    from = split;
    bold = static_cast<std::uint8_t>(line.chars[split - 1]) == control::ColumnBreakBold;
  }
  print.lineOut.clear();
  const int slot = BuildText(program, line, from, to, bold, i, nullptr);
  // A slot byte outside the queue names no diagram: the line ends like any other.
  if (slot > 0 && slot <= program.diagramQueue.count) {
    PrintDiagramInline(program, slot);
    return program.diagramLines;
  }
  EndBodyLine(program);
  SendHeldBytes(program);
  return 0;
}

}  // namespace

void PrintPageInline(Program& program) {
  PrintState& print = program.print;
  const int L = std::min<int>(program.parameters.linesPerPage, kLineBufferRecords);
  print.maxSlot = 0;
  print.deskJetSymbolCount = 0;
  if (!OutsideRange(program.print)) {
    ShowPrinting(program.screen, print.pageNumber);
    const int indentLength = static_cast<int>(print.indentText[Parity(print)].size());
    PrintInlineTop(program);
    for (int i = 0; i < L; ++i) i += PrintInlineLine(program, i, indentLength);
    if (print.leftColumnPass) PrintFootline(program);
    SendByte(program.driver, CR);
    SendByte(program.driver, FF);
  }
  print.maxSlot = static_cast<std::uint8_t>(HighestSlot(program.parameters, program.lines));
  RemovePageDiagrams(program.diagramQueue, print.maxSlot);
  FinishPage(program, false);
}

void PrintPage(Program& program) {
  const Parameters& params = program.parameters;
  PrintState& print = program.print;
  const int L = std::min<int>(params.linesPerPage, kLineBufferRecords);
  print.maxSlot = 0;
  print.deskJetSymbolCount = 0;
  const bool inRange = !OutsideRange(program.print);
  if (!print.printText) {
    // "diagrams" output: pages are composed, not printed.
  } else if (!inRange) {
    if (IsPagePrinter(program.parameters)) {
      print.maxSlot = static_cast<std::uint8_t>(HighestSlot(program.parameters, program.lines));
      RemovePageDiagrams(program.diagramQueue, print.maxSlot);
    }
  } else {
    ShowPrinting(program.screen, print.pageNumber);
    PrintHeadline(program);
    const int indentLength = static_cast<int>(print.indentText[Parity(print)].size());
    print.lineOut.clear();
    const LinePieces pieces(program);
    for (int i = 0; i < L; ++i) {
      const PageLine& line = program.lines.pageLines[i];
      if (IsBlankLine(line)) {
        print.lineOut.append(kLineEnd);
      } else {
        print.symbolColumn = indentLength - 1;
        BuildText(program, line, 0, line.length, line.kind == LineKind::TextBold, i, &pieces);
        EndBodyLine(program);
      }
      if (print.lineOut.size() >= kHeldBodyBytes) SendHeldBytes(program);
    }
    SendHeldBytes(program);
    PrintFootline(program);
    if (IsPagePrinter(program.parameters) && print.maxSlot > 0) {
      if (print.printDiagrams) {
        PrintPageDiagrams(program, print.maxSlot);
      } else {
        RemovePageDiagrams(program.diagramQueue, print.maxSlot);
        SendByte(program.driver, CR);
        SendByte(program.driver, FF);
      }
    } else {
      SendByte(program.driver, CR);
      SendByte(program.driver, FF);
    }
  }
  FinishPage(program, inRange);
}

void PrintPageDiagrams(Program& program, int k) {
  DiagramQueue& queue = program.diagramQueue;
  const int n = queue.count;
  k = std::clamp(k, 0, n);
  queue.count = static_cast<std::uint8_t>(k);
  queue.diagramNumber = static_cast<std::uint16_t>(queue.diagramNumber - (n - k));
  const DriverOperations& drivers = PageDrivers(program);
  if (drivers.printQueuedDiagrams) {
    drivers.printQueuedDiagrams(program.driver);
  } else {
    SendByte(program.driver, CR);  // no driver to end the page
    SendByte(program.driver, FF);
  }
  queue.count = 0;
  for (int i = k; i < n; ++i) queue.slots[static_cast<std::size_t>(i - k)] = queue.slots[static_cast<std::size_t>(i)];
  queue.count = static_cast<std::uint8_t>(n - k);
  queue.diagramNumber = static_cast<std::uint16_t>(queue.diagramNumber + (n - k));
}
