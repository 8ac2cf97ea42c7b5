// The TXT export: an identification header, then game blocks of title, source, opening
// diagram, notation with bracketed blocks, and the result.
#include <algorithm>
#include <string>

#include "input/line_text.h"
#include "input/reader.h"
#include "input/read_pass.h"
#include "ui/error_dialog.h"

namespace {

using line_text::BeginsWith;
using line_text::Quote;

constexpr std::string_view kHeaderMarks[] = {"ChessBase", "User:"};
constexpr int kHeaderEmptyLines = 3;
constexpr std::size_t kPlayerLength = 64;
// Comments may open inside comments without end; deeper than this a line that opens one is
// read as text of the block it stands in, so that no input can exhaust the stack.
constexpr int kMaxBlockNesting = 32;

char OpeningOf(char close) {
  switch (close) {
    case ')': return '(';
    case '}': return '{';
    default: return '[';
  }
}

std::string CommentOpenText() { return std::string(1, static_cast<char>(control::CommentOpen)); }
std::string CommentCloseText() { return std::string(1, static_cast<char>(control::CommentClose)); }

void SkipEmptyLines(ReadPass& pass) {
  do ReadNextLine(pass);
  while (pass.reader.currentLine.empty() && !InputExhausted(pass.reader));
}

class NestingGuard {
 public:
  explicit NestingGuard(int& nesting) : nesting_(++nesting) {}
  ~NestingGuard() { --nesting_; }
  NestingGuard(const NestingGuard&) = delete;
  NestingGuard& operator=(const NestingGuard&) = delete;

 private:
  int& nesting_;
};

// Where ReadTxtBlock stands in the block it reads.
struct BlockScan {
  bool done = false;
  bool inside = false;
  int blocks = 0;
};

}  // namespace

void AddTitle(ReadPass& pass, TextSink& sink) {
  const std::string& line = pass.reader.currentLine;
  std::string_view white, black;
  const std::size_t dash = line.find('-');
  if (dash != std::string::npos) {
    white = TrimmedBlanks(std::string_view(line).substr(0, std::min(dash, kPlayerLength)));
    black = TrimmedBlanks(std::string_view(line).substr(dash + 1, kPlayerLength));
  }
  ++pass.reader.gamesRead;
  sink.EndParagraph();
  if (white.empty() || black.empty())
    sink.AddHeading(line);
  else
    sink.AddHeading(pass.reader.title.assign(white).append(" - ").append(black));
  ShowGameField(pass.desk.console, line);
}

bool HasIdentificationMark(std::string_view line) {
  for (std::string_view mark : kHeaderMarks)
    if (line_text::Contains(line, mark)) return true;
  return false;
}

bool IsIdentificationHeader(ReadPass& pass) {
  std::string& line = pass.reader.currentLine;
  while (line.empty() && !InputExhausted(pass.reader)) ReadNextLine(pass);
  if (!HasIdentificationMark(line)) return false;
  ShowInformationField(pass.desk.console, line);
  for (int i = 0; i < kHeaderEmptyLines; ++i) {
    ReadNextLine(pass);
    if (!line.empty()) {
      ReportReadingError(pass, error_code::BadIdentificationHeader);
      return false;
    }
  }
  return true;
}

void ReadTxtBlock(ReadPass& pass, TextSink& sink, char close) {
  ReaderState& state = pass.reader;
  std::string& line = state.currentLine;
  const char open = OpeningOf(close);
  const NestingGuard guard(state.blockNesting);
  const bool mayNest = state.blockNesting < kMaxBlockNesting;
  BlockScan scan;
  for (;;) {
    if (!TryDiagram(pass, sink)) {
      if (!state.inAnnotation) {
        sink.AddText(CommentOpenText(), false);
        state.inAnnotation = true;
      }
      // The line's text without its quotes or brackets, looked at in place: the next line
      // replaces it.
      std::string_view text = line;
      if (BeginsWith(text, Quote)) {
        text.remove_prefix(1);
        if (!text.empty()) text.remove_suffix(1);
        sink.AddText(TrimmedBlanks(text), false);
      } else {
        if (!scan.inside) {
          if (!BeginsWith(text, open)) {
            ReportReadingError(pass, error_code::BadDiagram);
            return;
          }
          text.remove_prefix(1);
          scan.inside = true;
          ++scan.blocks;
        }
        if (line_text::EndsWith(text, close)) {
          if (text.size() > 1) {
            text.remove_suffix(1);
            sink.AddText(TrimmedBlanks(text), false);
          }
          scan.done = true;
          scan.inside = false;
        } else {
          sink.AddText(text, false);
        }
      }
      ReadNextLine(pass);
    }

    // Nested blocks and continuation, each tested on the line that is current by then.
    if (mayNest && BeginsWith(line, '(') && close == ']' && !TryDiagram(pass, sink)) {
      sink.AddText("(", false);
      ReadTxtBlock(pass, sink, ')');
      sink.AddText(")", false);
    }
    if (mayNest && BeginsWith(line, '{') && (close == ')' || (close == '}' && scan.inside))) {
      sink.AddText("[", false);
      ReadTxtBlock(pass, sink, '}');
      sink.AddText("]", false);
    }
    if (scan.done && BeginsWith(line, open)) scan.done = false;
    if (!scan.inside && scan.blocks > 0 && BeginsWith(line, open)) sink.AddText(";", false);
    if (!scan.inside && !line_text::BeginsWithAnyOf(line, "[({\"")) scan.done = true;

    if (scan.done || pass.run.abortFlag) return;
  }
}

void ReadTxtFile(ReadPass& pass, TextSink& sink) {
  ReaderState& state = pass.reader;
  std::string& line = state.currentLine;
  state.gamesRead = 0;

  ReadNextLine(pass);
  if (!IsIdentificationHeader(pass)) {
    ReportReadingError(pass, error_code::HeaderNotFound);
    return;
  }
  while (!StopReading(pass)) {
    if (IsIdentificationHeader(pass)) continue;

    AddTitle(pass, sink);
    ReadNextLine(pass);
    if (!line.empty()) {
      ReportReadingError(pass, error_code::ExpectedEmptyLine);
      return;
    }
    SkipEmptyLines(pass);

    if (pass.run.parameters.includeSource) sink.AddHeading(line);
    ShowSourceField(pass.desk.console, line);
    ReadNextLine(pass);
    if (!line.empty()) {
      ReportReadingError(pass, error_code::ExpectedEmptyLine);
      return;
    }

    // The opening line: a diagram (which has read the line after it) or a line passed over.
    ReadNextLine(pass);
    if (!line.empty()) TryDiagram(pass, sink);
    if (!InputExhausted(state)) ReadNextLine(pass);
    // A first notation line needs a move number and no ";"; else it is the next game's title.
    if (!line_text::Contains(line, ".") || line_text::Contains(line, ";")) continue;

    while (!line.empty()) {
      if (line_text::BeginsWithAnyOf(line, "\"([")) {
        if (BeginsWith(line, '(')) {
          state.inAnnotation = false;
        } else {
          sink.AddText(CommentOpenText(), false);
          state.inAnnotation = true;
        }
        ReadTxtBlock(pass, sink, ']');
        if (state.inAnnotation) sink.AddText(CommentCloseText(), false);
        state.inAnnotation = false;
        // The notation ends at its first empty line, also when a block stood last.
        if (line.empty()) break;
      }
      sink.AddText(line, false);
      ReadNextLine(pass);
    }

    // The result closes the game.
    ReadNextLine(pass);
    while (line.empty() && !InputExhausted(state)) ReadNextLine(pass);
    sink.AddText(line, true);

    if (!InputExhausted(state)) SkipEmptyLines(pass);
  }
  // Headers that no game follows.
  ReportInputEnd(pass, error_code::BadIdentificationHeader);
}
