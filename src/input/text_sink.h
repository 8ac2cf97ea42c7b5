#pragma once
// What the readers hand on: headings, running text with control bytes, paragraph ends and
// diagram placeholders. The print run connects the readers to the line formatter through
// this interface; tests record the calls.
#include <string_view>

class TextSink {
 public:
  virtual ~TextSink() = default;
  virtual void AddHeading(std::string_view text) = 0;
  virtual void AddText(std::string_view text, bool flush) = 0;
  virtual void EndParagraph() = 0;
  virtual void AddDiagramPlaceholder() = 0;
  // A diagram was read while every queue slot is taken by diagrams that pages still to be
  // printed refer to: finish pages early until printing one frees slots.
  virtual void MakeRoomForDiagram() {}
};
