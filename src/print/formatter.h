#pragma once
// The line formatter: running text collected into a paragraph, broken at places that suit chess
// notation and justified to the column width; titles and diagram numbers as centred headings.
// Every finished line goes to the pending list; page composition runs when more than a page
// and a diagram are pending.
#include <string>
#include <string_view>

#include "input/text_sink.h"
#include "records/paragraph_text.h"

struct PrintRun;
struct LineBuffers;

inline constexpr std::size_t kParagraphCapacity = ParagraphText::kCapacity;

void AddText(PrintRun& driver, LineBuffers& lines, std::string_view text, bool flush);
void AddHeading(PrintRun& driver, LineBuffers& lines, std::string_view text);
void EndParagraph(PrintRun& driver, LineBuffers& lines);
void AddDiagramPlaceholder(PrintRun& driver, LineBuffers& lines);
// Finishes pages early, each like the last of the text, until a printed page has freed a
// queue slot (or nothing is left to print).
void MakeRoomForDiagram(PrintRun& driver, LineBuffers& lines);

// Cuts the first line of at most width characters from rest into out.
void SplitLine(std::string& out, std::string& rest, int width);
// Widens the blanks of text to columnWidth, then emits it.
void JustifyLine(PrintRun& driver, LineBuffers& lines, std::string_view text);
void EmitTextLine(PrintRun& driver, LineBuffers& lines, std::string_view text);
void EmitHeadingLine(PrintRun& driver, LineBuffers& lines, std::string_view text);

// Connects a reader to the formatter.
class FormatterSink : public TextSink {
 public:
  FormatterSink(PrintRun& driver, LineBuffers& lines);
  void AddHeading(std::string_view text) override { ::AddHeading(driver_, lines_, text); }
  // Defined with the formatter, so that the call per word goes straight into it.
  void AddText(std::string_view text, bool flush) override;
  void EndParagraph() override { ::EndParagraph(driver_, lines_); }
  void AddDiagramPlaceholder() override { ::AddDiagramPlaceholder(driver_, lines_); }
  void MakeRoomForDiagram() override { ::MakeRoomForDiagram(driver_, lines_); }
  void DiagramQueued() override;

 private:
  PrintRun& driver_;
  LineBuffers& lines_;
};
