#pragma once
// The line formatter: running text collected into a paragraph, broken at places that suit chess
// notation and justified to the column width; titles and diagram numbers as centred headings.
// Every finished line goes to the pending list; page composition runs when more than a page
// and a diagram are pending.
#include <string>
#include <string_view>

#include "input/text_sink.h"

struct Program;

inline constexpr std::size_t kParagraphCapacity = 255;

void AddText(Program& program, std::string_view text, bool flush);
// Whether AddText puts a blank between a paragraph ending in last and a text beginning with
// first: not before closing brackets and punctuation, nor after opening brackets.
bool BlankBetween(char last, char first);
void AddHeading(Program& program, std::string_view text);
void EndParagraph(Program& program);
void AddDiagramPlaceholder(Program& program);
// Finishes pages early, each like the last of the text, until a printed page has freed a
// queue slot (or nothing is left to print).
void MakeRoomForDiagram(Program& program);

// Cuts the first line of at most width characters from rest into out.
void SplitLine(std::string& out, std::string& rest, int width);
// Widens the blanks of text to columnWidth, then emits it.
void JustifyLine(Program& program, std::string_view text);
void EmitTextLine(Program& program, std::string_view text);
void EmitHeadingLine(Program& program, std::string_view text);

// Connects a reader to the formatter.
class FormatterSink : public TextSink {
 public:
  explicit FormatterSink(Program& program);
  void AddHeading(std::string_view text) override { ::AddHeading(program_, text); }
  void AddText(std::string_view text, bool flush) override { ::AddText(program_, text, flush); }
  void EndParagraph() override { ::EndParagraph(program_); }
  void AddDiagramPlaceholder() override { ::AddDiagramPlaceholder(program_); }
  void MakeRoomForDiagram() override { ::MakeRoomForDiagram(program_); }

 private:
  Program& program_;
};
