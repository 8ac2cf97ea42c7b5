#pragma once
// Feeds a document to the line formatter and shows the composed pages as text.
//
// A script has one call per line:
//   H text   AddHeading(text)          T text   AddText(text, false)
//   F text   AddText(text, true)       P        EndParagraph
//   D        a diagram is queued and AddDiagramPlaceholder called
// In text, '<' stands for CommentOpen and '>' for CommentClose.
//
// A shown line is its kind letter (R Reserved, E Empty, N TextNormal, B TextBold, H Heading,
// A DiagramArea, X DeferredDiagram), '|', then the text with trailing blanks cut: CommentOpen
// '<', CommentClose '>', a diagram mark '#slot:digits#', the column breaks '|B|' and '|N|'.
#include <string>
#include <string_view>
#include <vector>

#include "program.h"

void FeedDocument(Program& program, std::string_view script);
// The print run's end of input: pages are composed until nothing is pending.
void FlushDocument(Program& program);

std::string ShowLine(const PageLine& line);
// Lines [0, count) one per row; trailing Empty rows are left out.
std::string ShowLines(const PageLine* lines, int count);

// Records every complete page as it goes to page output, and the first pending records then.
class PageRecorder {
 public:
  explicit PageRecorder(Program& program, int pendingShown = 4);
  ~PageRecorder();
  PageRecorder(const PageRecorder&) = delete;
  PageRecorder& operator=(const PageRecorder&) = delete;

  std::vector<std::string> pages;
  std::vector<std::string> pendingAfter;  // the first records kept over, per page
  std::vector<int> pageNumbers;

 private:
  void Observe(const PrintRun& driver, const LineBuffers& lines);
  Program& program_;
  int pendingShown_;
};
