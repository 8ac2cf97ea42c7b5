#include "print/composition.h"

#include <algorithm>
#include <array>
#include <charconv>

#include "drivers/print_run.h"
#include "drivers/status_line.h"
#include "print/page_output.h"
#include "records/page_line.h"

namespace {

bool IsEmptyKind(LineKind kind) { return kind == LineKind::Empty || kind == LineKind::Reserved; }
bool IsEmpty(const PageLine& line) { return IsEmptyKind(line.kind); }
bool TrimsOff(LineKind kind) { return kind == LineKind::Heading || IsEmptyKind(kind); }

void ClearLine(PageLine& line) {
  line.length = 0;
  line.kind = LineKind::Empty;
  line.splitColumn = 1;
}

bool HasRightPart(const PageLine& line) { return line.splitColumn >= 1 && line.splitColumn <= line.length; }

// "Formatting page 12 ..." in the reading window while a page is composed; put together with
// to_chars, since snprintf costs more than the rest of the status line.
void ShowFormattingPage(Console& console, std::uint32_t pageNumber) {
  constexpr std::string_view kLabel = "Formatting page ", kEllipsis = " ...";
  std::array<char, kLabel.size() + kPageNumberDigits + kEllipsis.size()> text;
  char* end = std::copy(kLabel.begin(), kLabel.end(), text.data());
  end = std::to_chars(end, end + kPageNumberDigits, pageNumber).ptr;
  end = std::copy(kEllipsis.begin(), kEllipsis.end(), end);
  ShowPrintStatus(console, std::string_view(text.data(), end));
}

// Appends x as the right-column part of line: the left part is filled with blanks to the column
// width, then comes the column-break byte and x's text.
void AppendRight(PageLine& line, const PageLine& x, int width) {
  if (IsEmpty(line)) {
    line.length = 0;
    line.kind = x.kind;
  }
  const std::size_t w = static_cast<std::size_t>(std::min(width, kLineTextCapacity - 1));
  if (line.length < w) std::fill(line.chars.begin() + line.length, line.chars.begin() + static_cast<std::ptrdiff_t>(w), ' ');
  line.splitColumn = static_cast<std::uint8_t>(w + 1);
  line.chars[w] = static_cast<char>(x.kind == LineKind::TextNormal ? control::ColumnBreakNormal : control::ColumnBreakBold);
  const std::size_t n = std::min<std::size_t>(x.length, kLineTextCapacity - w - 1);
  std::copy_n(x.chars.begin(), n, line.chars.begin() + static_cast<std::ptrdiff_t>(w + 1));
  line.length = static_cast<std::uint8_t>(w + 1 + n);
}

// A row whose left part moved to the right column keeps a right-column part placed on it.
void DropLeftPart(PageLine& line) {
  if (!HasRightPart(line)) {
    ClearLine(line);
    return;
  }
  std::fill_n(line.chars.begin(), line.splitColumn - 1, ' ');
  line.kind = static_cast<std::uint8_t>(line.chars[line.splitColumn - 1]) == control::ColumnBreakBold ? LineKind::TextBold
                                                                                                     : LineKind::TextNormal;
}

// The digits between the slot byte and the closing mark of a number line.
std::string_view MarkDigits(const PageLine& line) {
  const std::string_view text = line.text();
  const std::size_t open = text.find(static_cast<char>(control::DiagramMark));
  if (open == std::string_view::npos || open + 2 > text.size()) return {};
  const std::size_t close = text.find(static_cast<char>(control::DiagramMark), open + 2);
  return text.substr(open + 2, (close == std::string_view::npos ? text.size() : close) - open - 2);
}

void SetSlotByte(PageLine& line, int slot) {
  const std::string_view text = line.text();
  const std::size_t open = text.find(static_cast<char>(control::DiagramMark));
  if (open != std::string_view::npos && open + 1 < text.size()) line.chars[open + 1] = static_cast<char>(slot);
}

bool HasMark(const PageLine& line) {
  return line.text().find(static_cast<char>(control::DiagramMark)) != std::string_view::npos;
}

// The number line of a deferred diagram becomes a centred reference to it: "(diagram 12)",
// or "(diagram)" where numbers are not printed or have no room.
void MakeReference(const Parameters& params, const PrintState& print, PageLine& line, const PageLine& numberLine) {
  constexpr std::string_view kOpen = "(diagram", kClose = ")";
  constexpr std::size_t kMostDigits = 16;
  std::array<char, kOpen.size() + 1 + kMostDigits + kClose.size()> text;
  char* end = std::copy(kOpen.begin(), kOpen.end(), text.data());
  if (params.diagramNumbers && print.numberField > 3) {
    std::string_view digits = MarkDigits(numberLine);
    digits = digits.substr(0, std::min({digits.size(), kMostDigits, digits.find('\0')}));
    *end++ = ' ';
    end = std::copy(digits.begin(), digits.end(), end);
  }
  end = std::copy(kClose.begin(), kClose.end(), end);
  const int n = static_cast<int>(end - text.data());
  const int width = print.columnWidth;
  const int blanks = std::max(0, (width - n) / 2);
  line.length = 0;
  for (int i = 0; i < blanks && line.length < kLineTextCapacity; ++i) line.chars[line.length++] = ' ';
  line.Append(std::string_view(text.data(), static_cast<std::size_t>(n)));
  line.kind = LineKind::TextNormal;
}

// Whether the page holds more than headings and empty lines before record r: only then does
// ending it early bring a title and its diagram together on the next page.
bool HasTextBefore(const std::array<PageLine, kLineBufferRecords>& Q, int r) {
  for (int i = 0; i < r; ++i)
    if (!TrimsOff(Q[i].kind) && Q[i].kind != LineKind::DeferredDiagram) return true;
  return false;
}

int FreeShare(int freeLines, int emptyLines) { return emptyLines > 0 ? std::max(0, freeLines / emptyLines) : 0; }

// One call of FormatPage: the page (or column) being composed and the counts its steps share.
// Q is the pending list, P the page buffer, L the lines of a page, D those of a diagram, W the
// column width; u counts the lines the page uses, b its Empty records, d the next page line.
class PageComposer {
 public:
  PageComposer(const Parameters& params, PrintState& print, LineBuffers& lines, int diagramLines)
      : params_(params),
        print_(print),
        lines_(lines),
        Q(lines_.pendingLines),
        P(lines_.pageLines),
        L(std::clamp<int>(params.linesPerPage, 2, kLineBufferRecords)),
        D(diagramLines),
        W(print_.columnWidth),
        N(lines_.pendingCount),
        twoColumns_(params.doubleColumns),
        rightColumn_(twoColumns_ && print_.leftColumnDone),
        tooTall_(1 + D > L) {}

  void Start();
  void Fill();
  void Trim();
  bool FitHeight(bool final);
  void LayOut();
  bool CarryOver(bool final);
  void SplitLastLeftColumn();
  // Whether the page is complete; otherwise its left column waits for the right one.
  bool Complete() const { return !twoColumns_ || print_.leftColumnDone; }

 private:
  bool TakeDiagramArea(PageLine& q);
  void BalanceLastPage(int leftColumnLines);

  const Parameters& params_;
  PrintState& print_;
  LineBuffers& lines_;
  std::array<PageLine, kLineBufferRecords>& Q;
  std::array<PageLine, kLineBufferRecords>& P;
  const int L, D, W, N;
  const bool twoColumns_, rightColumn_, tooTall_;

  int r = 0, u = 0, b = 0, d = 0;
  int last = 0;    // the last record the page takes
  int target = 0;  // the height the page is stretched to
  int gap = 0;     // the extra lines of the next Empty record
  bool deferred_ = false, shortPage_ = false;
  PageLine remembered_;  // the number line of the deferred diagram
};

// A new page starts empty.
void PageComposer::Start() {
  if (!print_.leftColumnDone)
    for (int i = 0; i < L; ++i) ClearLine(P[i]);
}

// Fill the page from the front of the pending list.
void PageComposer::Fill() {
  bool full = N == 0;
  while (!full) {
    PageLine& q = Q[r];
    switch (q.kind) {
      case LineKind::TextNormal:
      case LineKind::TextBold:
      case LineKind::Heading:
      case LineKind::Reserved:
        ++u;
        full = u >= L;
        break;
      case LineKind::Empty:
        ++u;
        ++b;
        full = u >= L;
        break;
      case LineKind::DiagramArea:
        full = TakeDiagramArea(q);
        break;
      case LineKind::DeferredDiagram:
        break;
    }
    ++r;
    if (r >= N) full = true;
  }
}

// Whether the page is full once the diagram at r is taken, left for the next page or deferred.
bool PageComposer::TakeDiagramArea(PageLine& q) {
  if (u > L - 2) {
    --r;
    return true;
  }
  if (u + D <= L) {
    u += D;
    return u >= L;
  }
  if (!tooTall_ && r >= 2 && Q[r - 2].kind == LineKind::Reserved && HasTextBefore(Q, r)) {
    --r;
    b = 0;
    shortPage_ = true;
    return true;
  }
  if (deferred_) return true;
  if (tooTall_ || r == 0 || Q[r - 1].kind != LineKind::Heading || (r >= 2 && Q[r - 2].kind == LineKind::Reserved)) {
    // Taller than any page with its number line (or with the title it follows): moving it
    // on would never end. It takes the rest of this page and the printer draws it as far
    // as it goes.
    u = L;
    return true;
  }
  deferred_ = true;
  remembered_ = Q[r - 1];
  MakeReference(params_, print_, Q[r - 1], remembered_);
  q.kind = LineKind::DeferredDiagram;
  return u >= L;
}

// No page ends with a heading or empty lines. A page of nothing but headings and empty lines
// keeps them all, so that every call takes records off the list.
void PageComposer::Trim() {
  last = r - 1;
  if (deferred_ && last >= 0 && Q[last].kind == LineKind::DiagramArea) --last;
  int t = last, tu = u, tb = b;
  while (t >= 0 && TrimsOff(Q[t].kind)) {
    if (Q[t].kind == LineKind::Empty) --tb;
    --tu;
    --t;
  }
  if (t >= 0) {
    last = t;
    u = tu;
    b = tb;
  }
  if (N > 0 && last < 0) {
    last = 0;
    u = std::min(L, Q[0].kind == LineKind::DiagramArea ? D : 1);
  }
  b = std::max(b, 0);
}

// The height the page is stretched to; whether this is still the last page.
bool PageComposer::FitHeight(bool final) {
  target = shortPage_ ? u : L;
  if (!print_.leftColumnDone) print_.leftColumnLines = static_cast<std::uint16_t>(target);
  final = final && !deferred_;
  if (final && N > 0 && last == N - 1) {
    const bool diagramSecond = N >= 2 && Q[1].kind == LineKind::DiagramArea;
    if (rightColumn_ && !diagramSecond)
      BalanceLastPage(std::min<int>(print_.leftColumnLines, L));
    else
      target = u;  // the last page is not stretched
  }
  gap = FreeShare(target - u, b);
  return final;
}

// The last page of a two-column print: the lower part of the left column moves to the top of
// the right one, so that both end at about the same height.
void PageComposer::BalanceLastPage(int leftColumnLines) {
  const int lcl = leftColumnLines;
  bool extra = Q[0].kind == LineKind::Heading || IsEmpty(P[L - 1]);
  if (extra) ++u;
  target = (u + lcl + 1) / 2;
  while (target < lcl && P[target].kind == LineKind::Reserved) ++target;
  if (target < lcl && target > 0 && P[target - 1].kind == LineKind::Reserved) ++target;
  while (target > 0 && P[target - 1].kind == LineKind::Empty) --target;
  int s = target;
  while (s < lcl && IsEmpty(P[s])) ++s;
  if (target == lcl && extra) {
    --u;
    extra = false;
  }
  std::array<bool, kLineBufferRecords> leftMoved{};
  for (; s < lcl; ++s, ++d) {
    if (IsEmpty(P[s])) continue;
    const PageLine moved = P[s];
    leftMoved[s] = true;
    AppendRight(P[d], moved, W);
  }
  for (s = lcl - 1; s >= target && s >= 0; --s) {
    if (IsEmpty(P[s]) && d - 1 == s) --d;
    if (leftMoved[s]) DropLeftPart(P[s]);
  }
  u += d;
  if (extra) {
    --u;
    int g = (target - u) / (b + 1);
    if (Q[0].kind != LineKind::Heading || g < 1) g = 1;
    g = std::min(g, std::max(0, L - u));  // the gap never pushes text off the page
    d += g;
    u += g;
  }
  if (b > 0 && (target - u) / b > 3) u = target - 3 * b;
}

// Lay the records out, sharing the free lines over the empty ones.
void PageComposer::LayOut() {
  const bool leftOfTwo = twoColumns_ && !print_.leftColumnDone;
  for (int s = 0; s <= last && s < N; ++s) {
    const PageLine& q = Q[s];
    switch (q.kind) {
      case LineKind::TextNormal:
      case LineKind::TextBold:
      case LineKind::Heading:
        if (d < L) {
          if (rightColumn_) {
            AppendRight(P[d], q, W);
          } else {
            // The whole record is copied: a copy of fixed size costs less than one of its text.
            P[d] = q;
            P[d].splitColumn = static_cast<std::uint8_t>(P[d].length + 1);
            P[d].kind = q.kind == LineKind::TextNormal ? LineKind::TextNormal : LineKind::TextBold;
          }
        }
        ++d;
        break;
      case LineKind::Empty:
        d += 1 + gap;
        u += gap;
        --b;
        gap = FreeShare(target - u, b);
        break;
      case LineKind::Reserved:
        if (leftOfTwo && d < L) P[d].kind = LineKind::Reserved;
        ++d;
        break;
      case LineKind::DiagramArea:
        if (leftOfTwo)
          for (int i = d; i < std::min(d + D, L); ++i) P[i].kind = LineKind::Reserved;
        d += D;
        break;
      case LineKind::DeferredDiagram:
        break;
    }
  }
}

// Keep what did not fit, renumbered to the queue as it will be after this page; whether this
// is still the last page.
bool PageComposer::CarryOver(bool final) {
  int first = last + 1;
  while (first < N && IsEmpty(Q[first])) ++first;
  final = final && first == N;
  const bool pageComplete = Complete();
  const int keepFrom = deferred_ ? 4 : 0;
  const int kept = std::clamp(N - first, 0, kLineBufferRecords - keepFrom);
  if (first >= keepFrom)
    std::copy(Q.begin() + first, Q.begin() + first + kept, Q.begin() + keepFrom);
  else
    std::copy_backward(Q.begin() + first, Q.begin() + first + kept, Q.begin() + keepFrom + kept);
  int n = 1;
  int pendingLinesCount = 0;
  if (deferred_) {
    Q[0] = remembered_;
    Q[0].kind = LineKind::Heading;
    ClearLine(Q[1]);
    Q[1].kind = LineKind::DiagramArea;
    ClearLine(Q[2]);
    Q[2].kind = LineKind::Reserved;
    ClearLine(Q[3]);
    pendingLinesCount = D + 3;
    if (pageComplete) {
      SetSlotByte(Q[0], 1);
      n = 2;
    }
  }
  for (int i = keepFrom; i < keepFrom + kept; ++i) {
    pendingLinesCount += Q[i].kind == LineKind::DiagramArea ? D : 1;
    if (pageComplete && Q[i].kind == LineKind::Heading && HasMark(Q[i])) SetSlotByte(Q[i], n++);
  }
  lines_.linesPending = static_cast<std::uint16_t>(pendingLinesCount);
  lines_.pendingCount = static_cast<std::uint16_t>(keepFrom + kept);
  return final;
}

// When the last text fitted into the left column, it is split into two columns.
void PageComposer::SplitLastLeftColumn() {
  if (!twoColumns_ || print_.leftColumnDone) return;
  const int used = std::min(u, L);
  int t = (used + 1) / 2;
  while (t < used && P[t].kind == LineKind::Reserved) ++t;
  while (t < used && P[t].kind == LineKind::Empty) ++t;
  int dd = 0;
  for (int s = t; s < used; ++s, ++dd) {
    if (IsEmpty(P[s])) continue;
    const PageLine moved = P[s];
    ClearLine(P[s]);
    AppendRight(P[dd], moved, W);
  }
  print_.leftColumnDone = true;
}

// A complete page is printed.
void PrintComposedPage(PrintRun& driver, LineBuffers& lines) {
  PrintState& print = driver.print;
  if (print.pageObserver) print.pageObserver(driver, lines);
  if (print.printText && print.leftColumnPass && !OutsideRange(print)) ++print.pagesPrinted;
  if (print.inlineDiagrams)
    PrintPageInline(driver, lines);
  else
    PrintPage(driver, lines);
}

}  // namespace

void FormatPage(PrintRun& driver, LineBuffers& lines, bool final) {
  ShowFormattingPage(driver.console, driver.print.pageNumber);
  PageComposer page(driver.parameters, driver.print, lines, driver.fonts.diagramLines);
  page.Start();
  page.Fill();
  page.Trim();
  final = page.FitHeight(final);
  page.LayOut();
  final = page.CarryOver(final);
  if (final) page.SplitLastLeftColumn();
  const bool complete = page.Complete();
  if (complete) PrintComposedPage(driver, lines);
  driver.print.leftColumnDone = !complete;
  ShowPrintStatus(driver.console, kScanningText);
}

void FormatRemainingPages(PrintRun& driver, LineBuffers& lines) {
  while (lines.pendingCount > 0 && !driver.print.pageRangeDone && !driver.abortFlag) FormatPage(driver, lines, true);
}
