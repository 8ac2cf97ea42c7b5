#pragma once
// What the readers hand on: headings, running text with control bytes, paragraph ends and
// diagram placeholders. The print run connects the readers to the line formatter through
// this interface; tests record the calls.
#include <array>
#include <cstdint>
#include <string_view>

#include "records/diagram.h"
#include "records/page_line.h"

// How AddText joins a text to the one before it: with a blank, but not before closing brackets
// and punctuation, nor after opening brackets; an annotation's closing byte is taken like a
// closing bracket, its opening byte like an opening one. A reader that hands on a text in
// pieces relies on this.
namespace joining {
inline constexpr std::string_view kNoBlankBefore = "})].\"',;:";
inline constexpr std::string_view kNoBlankAfter = "([{";
enum : std::uint8_t { NoBlankBefore = 1, NoBlankAfter = 2 };
inline constexpr std::array<std::uint8_t, 256> kTraits = [] {
  std::array<std::uint8_t, 256> traits{};
  for (const char c : kNoBlankBefore) traits[static_cast<std::uint8_t>(c)] |= NoBlankBefore;
  for (const char c : kNoBlankAfter) traits[static_cast<std::uint8_t>(c)] |= NoBlankAfter;
  traits[control::CommentClose] |= NoBlankBefore;
  traits[control::CommentOpen] |= NoBlankAfter;
  return traits;
}();
}  // namespace joining

// Whether AddText puts a blank between a text ending in last and the next, beginning with first.
constexpr bool BlankBetween(char last, char first) {
  return !(joining::kTraits[static_cast<std::uint8_t>(first)] & joining::NoBlankBefore) &&
         !(joining::kTraits[static_cast<std::uint8_t>(last)] & joining::NoBlankAfter);
}

class TextSink {
 public:
  virtual ~TextSink() = default;
  virtual void AddHeading(std::string_view text) = 0;
  virtual void AddText(std::string_view text, bool flush) = 0;
  virtual void EndParagraph() = 0;
  // A diagram was read, before its paragraph ends and its placeholder (if it gets room)
  // follows: whether the reader turned its squares to show Black's side, and whose move it is
  // where the reader follows the moves.
  virtual void DiagramRead(bool turned, SideToMove side) {
    (void)turned;
    (void)side;
  }
  // The diagram just read went into the queue: the run may print the queue as a sheet.
  virtual void DiagramQueued() {}
  virtual void AddDiagramPlaceholder() = 0;
  // A diagram was read while every queue slot is taken by diagrams that pages still to be
  // printed refer to: finish pages early until printing one frees slots.
  virtual void MakeRoomForDiagram() {}
};
