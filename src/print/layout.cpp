/*
 * Turns the print settings and the chess font into the strings and numbers of a printing pass, and
 * sets the counters back to where a pass starts. Values that depend on the page side are worked
 * out for both parities, so page output only picks index 1 for odd or 0 for even pages. Column
 * width comes before the number field and the diagram places, which are derived from it.
 */
#include "print/layout.h"

#include <algorithm>
#include <string>

#include "input/read_pass.h"
#include "records/printer_family.h"

namespace {

constexpr int kPageColumns = 80;
constexpr int kMaxColumnGap = 16;

int TextWidth(const Parameters& p) { return std::max(1, kPageColumns - p.leftMargin - p.rightMargin); }

// Aligned within the text width for odd ([1]) and even ([0]) pages; padded with blanks when the
// page number goes into this line.
void AlignText(const std::string& text, std::uint8_t align, bool padded, int width, std::array<std::string, 2>& out) {
  const int n = static_cast<int>(text.size());
  for (int parity = 0; parity < 2; ++parity) {
    std::string& line = out[static_cast<std::size_t>(parity)];
    line.clear();
    if (!text.empty()) {
      int blanks = 0;
      // Centring rounds the left blanks up: 10 characters in a width of 79 get 35 blanks, leaving
      // 34 on the right. The other alignments mirror on even pages, so left-aligned text ends at
      // the right edge there.
      if (align == AlignCenter)
        blanks = (width - n + 1) / 2;
      else if ((align == AlignLeft) != (parity == 1))
        blanks = width - n;
      line.assign(static_cast<std::size_t>(std::max(blanks, 0)), ' ');
      line += text;
      if (static_cast<int>(line.size()) > width) line.resize(static_cast<std::size_t>(width));
    }
    // Done even for empty text: the page number replaces characters counted from this line's
    // length, so a short line would put it in the wrong column.
    if (padded && static_cast<int>(line.size()) < width) line.resize(static_cast<std::size_t>(width), ' ');
  }
}

DiagramOffset DotOffset(int columnWidth, int margin, int glyphColumns, int dotsPerCell, int frame) {
  // Half the free dots, rounded up, plus the margin. With 38 columns of 10 dots, 16 glyph columns,
  // frame 4 and margin 2, this is 249 / 2 + 20 = 144: 14 cells and 4 dots.
  const int f = (columnWidth * dotsPerCell - (8 * glyphColumns + frame) + 1) / 2 + margin * dotsPerCell;
  if (f <= 0) return {};
  return {static_cast<std::uint8_t>(std::min(f / dotsPerCell, 255)), static_cast<std::uint8_t>(f % dotsPerCell)};
}

}  // namespace

void ResetPrintPass(ReadPass& pass) {
  const PrintRun& run = pass.run;
  PrintState& print = pass.run.print;
  LineBuffers& lines = pass.run.lines;
  print.paragraph.clear();
  lines.pendingCount = 0;
  lines.linesPending = 0;
  lines.pageThreshold = static_cast<std::uint16_t>(run.parameters.linesPerPage + run.fonts.diagramLines);
  print.pageNumber = run.parameters.firstPageNumber;
  // Single-sided runs count every page as odd, so they keep one set of margins.
  print.oddPage = !run.parameters.doubleSided || print.pageNumber % 2 == 1;
  print.leftColumnDone = false;
  print.nextLineBold = true;
  pass.reader.StartPass();
}

void ComputeDiagramPlaces(RunLayout& layout, std::int8_t printer, int glyphColumns, int oddMargin, int evenMargin) {
  const PrinterFamily& family = FamilyOf(printer);
  const int margins[2] = {evenMargin, oddMargin};
  for (int parity = 0; parity < 2; ++parity) {
    const int m = margins[parity];
    // Page output makes the same test on textCellDots to choose between offset and x, so the two
    // must agree.
    if (family.textCellDots > 0)
      layout.diagramOffset[parity] = DotOffset(layout.columnWidth, m, glyphColumns, family.textCellDots, family.diagramFrameDots);
    else
      layout.diagramX[parity] = layout.columnWidth * 15 + m * 30 - (4 * glyphColumns + 14);
  }
}

namespace {

// The room of two columns without their gap.
int TwoColumnsRoom(const Parameters& p) { return kPageColumns - p.leftMargin - p.rightMargin - p.columnDistance; }

// The gap that leaves two columns an even width.
std::uint8_t EvenColumnDistance(const Parameters& p) {
  // Running this again changes nothing, as the room is then even: 75 with a gap of 4 becomes 74
  // with a gap of 5.
  return static_cast<std::uint8_t>(p.columnDistance + (TwoColumnsRoom(p) % 2 != 0 ? 1 : 0));
}

}  // namespace

void AdjustSettingsForRun(Parameters& p) {
  if (p.leftMargin == 0 && p.rightMargin == 0) p.rightMargin = 1;
  if (p.doubleColumns) p.columnDistance = EvenColumnDistance(p);
}

void ComputePrintLayout(const Parameters& p, PrintState& print, const ChessFont& font, int diagramColumns) {
  const int width = TextWidth(p);
  AlignText(p.headline, p.headlineAlign, p.pageNumberPosition == PageNumberTop, width, print.headlineText);
  AlignText(p.footline, p.footlineAlign, p.pageNumberPosition == PageNumberBottom, width, print.footlineText);

  const std::uint8_t columnDistance = EvenColumnDistance(p);
  if (p.doubleColumns) {
    const int room = TwoColumnsRoom(p);
    const int x = room % 2 != 0 ? room - 1 : room;
    print.columnWidth = static_cast<std::uint16_t>(std::max(x / 2, 1));
  } else {
    print.columnWidth = static_cast<std::uint16_t>(width);
  }
  const int room = print.columnWidth - diagramColumns - 1;
  const int field = room / 2 + 3;
  // At least 3, also where the diagram is wider than the column; 37 columns beside a diagram of 20
  // give 16 / 2 + 3 = 11.
  print.numberField = static_cast<std::uint16_t>(room < 0 || field < 3 ? 3 : field);

  ComputeDiagramPlaces(print, p.printerType, font.glyphColumns, p.leftMargin, p.rightMargin - 1);
  print.indentText[1].assign(p.leftMargin, ' ');
  print.indentText[0].assign(static_cast<std::size_t>(std::max(p.rightMargin - 1, 0)), ' ');
  print.columnGapText.assign(p.doubleColumns ? std::min<int>(columnDistance, kMaxColumnGap) : 0, ' ');
}
