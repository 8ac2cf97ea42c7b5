/*
 * Drives the line formatter from a short script and turns the composed pages back into text that a
 * test can compare. FeedDocument makes the formatter calls on program.lines, FlushDocument
 * composes what is still pending, and a PageRecorder captures pages through the print run's
 * observer. The recorder must exist before the first page is composed, since it sees pages only
 * while it is hooked in.
 */
#include "support/page_script.h"

#include <cstdio>

#include "print/composition.h"
#include "print/formatter.h"

namespace {

// There is no escape, so a script cannot put a literal '<' or '>' into the text.
std::string WithControlBytes(std::string_view text) {
  std::string out;
  for (char c : text) {
    if (c == '<')
      out.push_back(static_cast<char>(control::CommentOpen));
    else if (c == '>')
      out.push_back(static_cast<char>(control::CommentClose));
    else
      out.push_back(c);
  }
  return out;
}

char KindLetter(LineKind kind) {
  switch (kind) {
    case LineKind::Reserved: return 'R';
    case LineKind::Empty: return 'E';
    case LineKind::TextNormal: return 'N';
    case LineKind::TextBold: return 'B';
    case LineKind::Heading: return 'H';
    case LineKind::DiagramArea: return 'A';
    case LineKind::DeferredDiagram: return 'X';
  }
  return '?';
}

}  // namespace

void FeedDocument(Program& program, std::string_view script) {
  while (!script.empty()) {
    const std::size_t end = script.find('\n');
    std::string_view line = script.substr(0, end);
    // Without the npos test, end + 1 would wrap to 0 and the last line would be fed again for
    // ever.
    script = end == std::string_view::npos ? std::string_view() : script.substr(end + 1);
    if (line.empty()) continue;
    const char op = line.front();
    // The text starts at the third character: "H Title" gives "Title", while a bare "H" gives an
    // empty text.
    const std::string text = WithControlBytes(line.size() > 2 ? line.substr(2) : std::string_view());
    switch (op) {
      case 'H': AddHeading(program, program.lines, text); break;
      case 'T': AddText(program, program.lines, text, false); break;
      case 'F': AddText(program, program.lines, text, true); break;
      case 'P': EndParagraph(program, program.lines); break;
      case 'D': {
        DiagramQueue& queue = program.diagramQueue;
        // The count stops at the capacity but the diagram number goes on rising. The slot contents
        // are not touched.
        if (queue.count < kQueueCapacity) ++queue.count;
        ++queue.diagramNumber;
        AddDiagramPlaceholder(program, program.lines);
        break;
      }
      default: break;
    }
  }
}

// The guard ends the loop after 10000 calls should FormatPage stop consuming lines. When the page
// range is done, pending lines may remain.
void FlushDocument(Program& program) {
  for (int guard = 0; program.lines.pendingCount > 0 && !program.print.pageRangeDone && guard < 10000; ++guard)
    FormatPage(program, program.lines, true);
}

// Trimming stops at the '|' after the kind letter at the latest, so a blank normal line shows as
// "N|".
std::string ShowLine(const PageLine& line) {
  std::string out;
  out.push_back(KindLetter(line.kind));
  out.push_back('|');
  const std::string_view text = line.text();
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto c = static_cast<std::uint8_t>(text[i]);
    if (c == control::CommentOpen) {
      out += '<';
    } else if (c == control::CommentClose) {
      out += '>';
    } else if (c == control::ColumnBreakBold) {
      out += "|B|";
    } else if (c == control::ColumnBreakNormal) {
      out += "|N|";
    } else if (c == control::DiagramMark) {
      // A mark at the very end of the text has no slot byte and shows slot -1.
      const int slot = i + 1 < text.size() ? static_cast<std::uint8_t>(text[i + 1]) : -1;
      // The search starts behind the slot byte, which may itself equal the mark. Slot 2 with
      // digits "17" becomes "#2:17#"; without a closing mark the digits run to the end of the
      // text.
      std::size_t close = text.find(static_cast<char>(control::DiagramMark), i + 2);
      if (close == std::string_view::npos) close = text.size();
      out += '#' + std::to_string(slot) + ':';
      if (i + 2 < close) out += text.substr(i + 2, close - i - 2);
      out += '#';
      // The loop's own increment then steps over the closing mark.
      i = close;
    } else if (c < 32) {
      char hex[8];
      std::snprintf(hex, sizeof hex, "\\x%02X", c);
      out += hex;
    } else {
      out.push_back(static_cast<char>(c));
    }
  }
  while (!out.empty() && out.back() == ' ') out.pop_back();
  return out;
}

std::string ShowLines(const PageLine* lines, int count) {
  // Only the tail is cut; an empty row between others still shows as "E|", and an entirely empty
  // page gives an empty string.
  int last = count;
  while (last > 0 && lines[last - 1].kind == LineKind::Empty && lines[last - 1].length == 0) --last;
  std::string out;
  for (int i = 0; i < last; ++i) out += ShowLine(lines[i]) + '\n';
  return out;
}

PageRecorder::PageRecorder(Program& program, int pendingShown) : program_(program), pendingShown_(pendingShown) {
  program.print.pageObserver = [this](const PrintRun& driver, const LineBuffers& lines) { Observe(driver, lines); };
}

// The observer holds a pointer to this recorder, so it must go before the recorder does; the
// program has to outlive both. An observer set earlier is not restored.
PageRecorder::~PageRecorder() {
  program_.print.pageObserver = nullptr;
}

// The three vectors grow together, so one index means the same page in each.
void PageRecorder::Observe(const PrintRun& driver, const LineBuffers& lines) {
  const int L = driver.parameters.linesPerPage;
  pages.push_back(ShowLines(lines.pageLines.data(), L));
  std::string pending;
  for (int i = 0; i < pendingShown_ && i < lines.pendingCount; ++i) pending += ShowLine(lines.pendingLines[i]) + '\n';
  pendingAfter.push_back(pending);
  pageNumbers.push_back(driver.print.pageNumber);
}
