#include "print/page_output.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cstring>
#include <string_view>

#include "drivers/dispatch.h"
#include "drivers/port.h"
#include "drivers/print_run.h"
#include "drivers/roman8.h"
#include "input/byte_block.h"
#include "print/diagram_sheets.h"
#include "print/page_spool.h"
#include "records/page_line.h"
#include "records/printer_family.h"

namespace {

constexpr std::uint8_t CR = 13, LF = 10, FF = 12;
constexpr std::int32_t kDotsPerLine = 50, kDotsPerColumn = 30;
constexpr std::int32_t kDiagramRaise = 20, kCentredNumberDrop = 50, kSideNumberRaise = 8;
constexpr std::int32_t kHeadlineAreaDots = 150;

constexpr std::string_view kLineEnd = "\r\n";

void SendLineEnd(PrintRun& driver) { SendString(driver, kLineEnd); }

const PrinterFamily& FamilyOfRun(const PrintRun& driver) { return FamilyOf(driver.parameters.printerType); }

int Parity(const PrintState& print) { return print.oddPage ? 1 : 0; }

bool HeadlineArea(const Parameters& params) { return !params.headline.empty() || params.pageNumberPosition == PageNumberTop; }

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
void SendWithPageNumber(PrintRun& driver, std::string_view h) {
  PageDigits digits;
  const std::string_view num = PageNumberDigits(driver.print.pageNumber, digits);
  const std::uint8_t align = driver.parameters.pageNumberAlign;
  const bool odd = driver.print.oddPage;
  const bool atLeft = (align == AlignLeft && odd) || (align == AlignRight && !odd);
  const bool atRight = (align == AlignRight && odd) || (align == AlignLeft && !odd);
  auto from = [&](std::size_t pos) { return pos < h.size() ? h.substr(pos) : std::string_view(); };
  if (atLeft) {
    SendString(driver, num);
    SendString(driver, from(num.size()));
  } else if (atRight) {
    SendString(driver, h.substr(0, h.size() > num.size() ? h.size() - num.size() : 0));
    SendString(driver, num);
  } else {
    const std::size_t k = h.size() > num.size() ? (h.size() - num.size() + 1) / 2 : 0;
    SendString(driver, h.substr(0, std::min(k, h.size())));
    SendString(driver, num);
    SendString(driver, from(k + num.size()));
  }
}

// Room for a whole line of symbols in graphics: no allocation while printing. Body lines are
// held in it until about half of it is used, then go to the port as one block.
constexpr std::size_t kLineOutRoom = 8192;
constexpr std::size_t kHeldBodyBytes = kLineOutRoom / 2;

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

// Writes one body line into lineOut through a cursor. Every printer string makes room for
// itself and for a whole line's text after it, so that the text's plain bytes go in unchecked,
// sixteen at a time: on the dense exports a line costs about a third less than appended to a
// string by runs.
class LineWriter {
 public:
  explicit LineWriter(HeldBytes& out) : out_(out) {
    if (out_.size() == 0) out_.Room(kLineOutRoom);
    MakeRoom(0);
  }
  LineWriter(const LineWriter&) = delete;
  LineWriter& operator=(const LineWriter&) = delete;
  ~LineWriter() { out_.Commit(at_); }

  void Append(std::string_view bytes) {
    MakeRoom(bytes.size());
    if (!bytes.empty()) std::memcpy(at_, bytes.data(), bytes.size());
    at_ += bytes.size();
  }
  void Put(std::uint8_t byte) {
    MakeRoom(1);
    *at_++ = static_cast<char>(byte);
  }
  // A byte written in the place of one of the text's: the room made for the text holds it.
  void PutForText(std::uint8_t byte) { *at_++ = static_cast<char>(byte); }

  // Copies the plain bytes of line's text from at on, up to end or the first byte that is not
  // plain; returns where it stopped. Printable ASCII is plain in every table, and most of a line
  // is just that: a block of the record is stored whole and the cursor moves past its printable
  // bytes, so that what lies beyond them is written over next.
  std::size_t CopyPlain(const PageLine& line, std::size_t at, std::size_t end, const PlainBytes& plain) {
    const char* chars = line.chars.data();
    while (at < end) {
      if (at + ByteBlock::kSize <= line.chars.size()) {
        const ByteBlock block = ByteBlock::Load(chars + at);
        block.Store(at_);
        const ByteBlock::Mask outside = block.Below(32) | block.High();
        const std::size_t printable = outside ? static_cast<std::size_t>(std::countr_zero(outside)) : ByteBlock::kSize;
        const std::size_t n = std::min(printable, end - at);
        at_ += n;
        at += n;
        if (n == ByteBlock::kSize) continue;
        if (at == end) break;
      }
      if (!plain[static_cast<std::uint8_t>(chars[at])]) break;
      *at_++ = chars[at++];
    }
    return at;
  }

 private:
  // A line's text and a block written past it.
  static constexpr std::size_t kTextRoom = kLineTextCapacity + ByteBlock::kSize;

  void MakeRoom(std::size_t n) {
    if (static_cast<std::size_t>(end_ - at_) >= n + kTextRoom) return;
    if (at_ != nullptr) out_.Commit(at_);
    at_ = out_.Room(n + kTextRoom);
    end_ = out_.RoomEnd();
  }

  HeldBytes& out_;
  char* at_ = nullptr;
  char* end_ = nullptr;
};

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
  void AppendTo(LineWriter& out) const {
    if (size_ > 0) {
      out.Append(std::string_view(bytes_.data(), size_));
    } else {
      out.Append(first_);
      out.Append(second_);
    }
  }

 private:
  std::string_view first_, second_;
  std::array<char, 128> bytes_;
  std::size_t size_ = 0;
};

// What every body line begins with, by its weight, and what stands for a column break, by the
// weight of the right column; and the printer's family, looked up once a page.
struct LinePieces {
  explicit LinePieces(const PrintRun& driver)
      : family(FamilyOfRun(driver)),
        start{JoinedPieces(driver.printerStrings.boldOff, driver.print.indentText[Parity(driver.print)]),
              JoinedPieces(driver.printerStrings.boldOn, driver.print.indentText[Parity(driver.print)])},
        columnBreak{JoinedPieces(driver.printerStrings.boldOff, driver.print.columnGapText),
                    JoinedPieces(driver.print.columnGapText, driver.printerStrings.boldOn)} {}
  const PrinterFamily& family;
  std::array<JoinedPieces, 2> start, columnBreak;  // [0] normal, [1] bold
};

// Appends the bytes of one part of a body line (text[from, to)) to lineOut; 0-based indices into the line's text, line positions (1-based) are index + 1.
// pieces: the page's, from PrintPage, which prints whole lines with their column breaks; null
// from PrintPageInline. Returns the slot byte of the first diagram mark in the part, 0 if none.
int BuildText(PrintRun& driver, const PageLine& line, std::size_t from, std::size_t to, bool bold, int lineIndex,
             const LinePieces* pieces) {
  const bool wholePage = pieces != nullptr;
  const Parameters& params = driver.parameters;
  PrintState& print = driver.print;
  const PrinterStrings& strings = driver.printerStrings;
  const PrinterFamily& family = wholePage ? pieces->family : FamilyOfRun(driver);
  const bool romanEight = family.textInRoman8;
  const std::string_view text = line.text();
  int firstSlot = 0;
  LineWriter out(print.lineOut);
  if (wholePage) {
    pieces->start[bold].AppendTo(out);
  } else {
    out.Append(bold ? strings.boldOn : strings.boldOff);
    out.Append(print.indentText[Parity(print)]);
  }
  const PlainBytes& plainBytes = kPlainBytes[romanEight][wholePage];
  const std::size_t end = std::min(to, text.size());
  for (std::size_t i = from; i < end; ++i) {
    i = out.CopyPlain(line, i, end, plainBytes);
    if (i == end) break;
    const auto byte = static_cast<std::uint8_t>(text[i]);
    if (byte >= kFirstRoman8Character && byte <= kLastRoman8Character && romanEight) {
      out.PutForText(kRoman8[byte - kFirstRoman8Character]);
    } else if (byte >= kFirstSymbolCode && byte <= kLastSymbolCode && family.symbolsAfterText) {
      out.PutForText(' ');
      if (print.deskJetSymbolCount < print.deskJetSymbols.size()) {
        const std::int32_t column = static_cast<std::int32_t>(i + 1) + print.symbolColumn;
        print.deskJetSymbols[print.deskJetSymbolCount++] = {byte, static_cast<std::uint8_t>(std::clamp(column, 0, 255))};
      }
    } else if (byte >= kFirstSymbolCode && byte <= kLastSymbolCode) {
      out.Append(strings.symbolPrefix);
      out.Append(strings.SymbolCommand(byte));
      if (family.symbolDropsWeight) out.Append(bold ? strings.boldOn : strings.boldOff);
    } else if (byte == control::CommentOpen) {
      out.PutForText('[');
      out.Append(strings.boldOff);
      bold = false;
    } else if (byte == control::CommentClose) {
      if (params.movesBold) out.Append(strings.boldOn);
      out.PutForText(']');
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
      out.Append(strings.boldOff);
      if (align != AlignLeft) out.Append("  ");
      if (align == AlignRight) out.Put(' ');
      const int slot = i + 1 < text.size() ? static_cast<std::uint8_t>(text[i + 1]) : 0;
      const std::size_t close = CloseOfMark(text, i);
      const bool blankDigits = !params.diagramNumbers || (family.placesDiagramsOnPage && align == AlignCenter);
      for (std::size_t j = i + 2; j < close; ++j) out.Put(blankDigits ? ' ' : static_cast<std::uint8_t>(text[j]));
      if (align != AlignRight) out.Put(' ');
      if (align == AlignLeft) out.Append("  ");
      if (wholePage) {
        out.Append(strings.boldOn);
        bold = true;
      }
      if (wholePage && family.placesDiagramsOnPage && slot >= 1 && slot <= kQueueCapacity) {
        std::int32_t x = print.diagramX[Parity(print)];
        if (i + 1 > print.columnWidth) x += (params.columnDistance + print.columnWidth) * kDotsPerColumn;
        std::int32_t y = (params.topMargin + lineIndex) * kDotsPerLine - kDiagramRaise;
        y += family.placedDiagramDrop;
        if (params.diagramNumbers) y += align == AlignCenter ? kCentredNumberDrop : -kSideNumberRaise;
        if (HeadlineArea(driver.parameters)) y += kHeadlineAreaDots;
        print.diagramPositions[static_cast<std::size_t>(slot - 1)] = {x, std::max(y, 0)};
        print.maxSlot = static_cast<std::uint8_t>(std::max<int>(print.maxSlot, slot));
      }
      if (firstSlot == 0) firstSlot = slot;
      i = close;  // the closing mark
    }
  }
  return firstSlot;
}

void SendHeldBytes(PrintRun& driver) {
  SendString(driver, driver.print.lineOut.view());
  driver.print.lineOut.clear();
}

// Ends the body line in lineOut; DeskJet symbols are drawn over its text before the line end.
void EndBodyLine(PrintRun& driver) {
  PrintState& print = driver.print;
  if (print.deskJetSymbolCount > 0 && FamilyOfRun(driver).symbolsAfterText) {
    SendHeldBytes(driver);
    const DriverOperations& drivers = PageDrivers(driver);
    for (int k = 0; k < print.deskJetSymbolCount; ++k)
      if (drivers.printSymbol) drivers.printSymbol(driver, print.deskJetSymbols[k].code, print.deskJetSymbols[k].column);
  }
  print.deskJetSymbolCount = 0;
  print.lineOut.Append(kLineEnd);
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
void FinishPage(PrintRun& driver, bool endsRangeWithSheet) {
  PrintState& print = driver.print;
  const Parameters& params = driver.parameters;
  ++print.pageNumber;
  if (print.pageRangeOn && print.pageNumber > print.toPage) {
    if (endsRangeWithSheet && print.pageNumber == print.toPage + 1u)
      PrintSheetIfDue(driver, SheetMoment::RangeEnd, PageDrivers(driver));
    print.pageRangeDone = true;
  }
  print.oddPage = !params.doubleSided || print.pageNumber % 2 == 1;
}

}  // namespace

const DriverOperations& PageDrivers(const PrintRun& driver) {
  return driver.print.drivers ? *driver.print.drivers : DriverFor(driver.parameters.printerType);
}

void PrintHeadline(PrintRun& driver) {
  const Parameters& params = driver.parameters;
  for (int i = 0; i < params.topMargin; ++i) SendLineEnd(driver);
  if (params.headline.empty() && params.pageNumberPosition != PageNumberTop) return;
  SendString(driver, driver.printerStrings.boldOff);
  SendString(driver, driver.print.indentText[Parity(driver.print)]);
  const std::string& h = driver.print.headlineText[Parity(driver.print)];
  if (params.pageNumberPosition == PageNumberTop)
    SendWithPageNumber(driver, h);
  else
    SendString(driver, h);
  for (int i = 0; i < 3; ++i) SendLineEnd(driver);
}

void PrintFootline(PrintRun& driver) {
  const Parameters& params = driver.parameters;
  if (params.footline.empty() && params.pageNumberPosition != PageNumberBottom) return;
  SendLineEnd(driver);
  SendLineEnd(driver);
  SendString(driver, driver.printerStrings.boldOff);
  SendString(driver, driver.print.indentText[Parity(driver.print)]);
  const std::string& f = driver.print.footlineText[Parity(driver.print)];
  if (params.pageNumberPosition == PageNumberBottom)
    SendWithPageNumber(driver, f);
  else
    SendString(driver, f);
}

namespace {

// The top of one column pass: the headline with the left column, the lines it takes with the
// right one. The lines of a column pass are held in lineOut as PrintPage holds its body lines,
// and go out before a diagram, when about half its room is used, and at the end of the page.
void PrintInlineTop(PrintRun& driver) {
  if (driver.print.leftColumnPass) {
    PrintHeadline(driver);
    return;
  }
  HeldBytes& out = driver.print.lineOut;
  for (int i = 0; i < driver.parameters.topMargin; ++i) out.Append(kLineEnd);
  if (HeadlineArea(driver.parameters))
    for (int i = 0; i < 3; ++i) out.Append(kLineEnd);
}

// The driver prints the diagram of the slot from here, inside the text.
void PrintDiagramInline(PrintRun& driver, int slot) {
  const Parameters& params = driver.parameters;
  PrintState& print = driver.print;
  print.lineOut.Put(CR);
  if (params.diagramNumbers && params.diagramNumberAlign == AlignCenter) print.lineOut.Put(LF);
  SendHeldBytes(driver);
  const DriverOperations& drivers = PageDrivers(driver);
  if (FamilyOfRun(driver).textCellDots == 0) {
    if (drivers.printDiagramHereAt) drivers.printDiagramHereAt(driver, slot - 1, print.diagramX[Parity(print)]);
  } else if (drivers.printDiagramHere) {
    drivers.printDiagramHere(driver, slot - 1, print.diagramOffset[Parity(print)]);
  }
  print.deskJetSymbolCount = 0;
}

// Body line i in this column pass; returns the lines after it that the driver has fed past
// (a diagram's).
int PrintInlineLine(PrintRun& driver, const LineBuffers& lines, int i, int indentLength) {
  PrintState& print = driver.print;
  const PageLine& line = lines.pageLines[i];
  if (IsBlankLine(line)) {
    print.lineOut.Append(kLineEnd);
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
      print.lineOut.Append(driver.printerStrings.boldOff);
      print.lineOut.Append(print.indentText[Parity(print)]);
      print.lineOut.Append(kLineEnd);
      return 0;
    }
    from = split;
    bold = static_cast<std::uint8_t>(line.chars[split - 1]) == control::ColumnBreakBold;
  }
  const int slot = BuildText(driver, line, from, to, bold, i, nullptr);
  // A slot byte outside the queue names no diagram: the line ends like any other.
  if (slot > 0 && slot <= driver.diagramQueue.count) {
    PrintDiagramInline(driver, slot);
    return driver.fonts.diagramLines;
  }
  EndBodyLine(driver);
  return 0;
}

}  // namespace

void PrintPageInline(PrintRun& driver, const LineBuffers& lines) {
  PrintPageInline(driver, lines, HighestSlot(driver.parameters, lines));
}

void PrintPageInline(PrintRun& driver, const LineBuffers& lines, int highestSlot) {
  PrintState& print = driver.print;
  const int L = std::min<int>(driver.parameters.linesPerPage, kLineBufferRecords);
  if (print.leftColumnPass && print.pageSpool) print.pageSpool->Keep(driver, lines, highestSlot);
  print.maxSlot = 0;
  print.deskJetSymbolCount = 0;
  if (!OutsideRange(driver.print)) {
    ShowPrinting(driver.console.screen(), print.pageNumber);
    const int indentLength = static_cast<int>(print.indentText[Parity(print)].size());
    print.lineOut.clear();
    PrintInlineTop(driver);
    for (int i = 0; i < L; ++i) {
      i += PrintInlineLine(driver, lines, i, indentLength);
      if (print.lineOut.size() >= kHeldBodyBytes) SendHeldBytes(driver);
    }
    SendHeldBytes(driver);
    if (print.leftColumnPass) PrintFootline(driver);
    SendByte(driver, CR);
    SendByte(driver, FF);
  }
  print.maxSlot = static_cast<std::uint8_t>(highestSlot);
  RemovePageDiagrams(driver.diagramQueue, print.maxSlot);
  FinishPage(driver, false);
}

void PrintPage(PrintRun& driver, const LineBuffers& lines) {
  const Parameters& params = driver.parameters;
  PrintState& print = driver.print;
  const int L = std::min<int>(params.linesPerPage, kLineBufferRecords);
  print.maxSlot = 0;
  print.deskJetSymbolCount = 0;
  const bool inRange = !OutsideRange(driver.print);
  if (!print.printText) {
    // "diagrams" output: pages are composed, not printed.
  } else if (!inRange) {
    if (PlacesDiagramsOnPage(driver.parameters)) {
      print.maxSlot = static_cast<std::uint8_t>(HighestSlot(driver.parameters, lines));
      RemovePageDiagrams(driver.diagramQueue, print.maxSlot);
    }
  } else {
    ShowPrinting(driver.console.screen(), print.pageNumber);
    PrintHeadline(driver);
    const int indentLength = static_cast<int>(print.indentText[Parity(print)].size());
    print.lineOut.clear();
    const LinePieces pieces(driver);
    for (int i = 0; i < L; ++i) {
      const PageLine& line = lines.pageLines[i];
      if (IsBlankLine(line)) {
        print.lineOut.Append(kLineEnd);
      } else {
        print.symbolColumn = indentLength - 1;
        BuildText(driver, line, 0, line.length, line.kind == LineKind::TextBold, i, &pieces);
        EndBodyLine(driver);
      }
      if (print.lineOut.size() >= kHeldBodyBytes) SendHeldBytes(driver);
    }
    SendHeldBytes(driver);
    PrintFootline(driver);
    if (PlacesDiagramsOnPage(driver.parameters) && print.maxSlot > 0) {
      if (print.printDiagrams) {
        PrintPageDiagrams(driver, print.maxSlot);
      } else {
        RemovePageDiagrams(driver.diagramQueue, print.maxSlot);
        SendByte(driver, CR);
        SendByte(driver, FF);
      }
    } else {
      SendByte(driver, CR);
      SendByte(driver, FF);
    }
  }
  FinishPage(driver, inRange);
}

void PrintPageDiagrams(PrintRun& driver, int k) {
  DiagramQueue& queue = driver.diagramQueue;
  const int n = queue.count;
  k = std::clamp(k, 0, n);
  queue.count = static_cast<std::uint8_t>(k);
  queue.diagramNumber = static_cast<std::uint16_t>(queue.diagramNumber - (n - k));
  const DriverOperations& drivers = PageDrivers(driver);
  if (drivers.printQueuedDiagrams) {
    drivers.printQueuedDiagrams(driver);
  } else {
    SendByte(driver, CR);  // no driver to end the page
    SendByte(driver, FF);
  }
  queue.count = static_cast<std::uint8_t>(n);
  RemoveFromQueue(queue, k);
  queue.diagramNumber = static_cast<std::uint16_t>(queue.diagramNumber + (n - k));
}
