// The TXT export: an identification header, then game blocks of title, source, opening
// diagram, notation with bracketed blocks, and the result.
#include <algorithm>
#include <string>

#include "input/line_text.h"
#include "input/reader.h"
#include "program.h"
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

void SkipEmptyLines(Program& program) {
  do ReadNextLine(program);
  while (program.reader.currentLine.empty() && !InputExhausted(program.reader));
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

void AddTitle(Program& program, TextSink& sink) {
  const std::string& line = program.reader.currentLine;
  std::string_view white, black;
  const std::size_t dash = line.find('-');
  if (dash != std::string::npos) {
    white = TrimmedBlanks(std::string_view(line).substr(0, std::min(dash, kPlayerLength)));
    black = TrimmedBlanks(std::string_view(line).substr(dash + 1, kPlayerLength));
  }
  ++program.reader.gamesRead;
  sink.EndParagraph();
  if (white.empty() || black.empty())
    sink.AddHeading(line);
  else
    sink.AddHeading(program.reader.title.assign(white).append(" - ").append(black));
  ShowGameField(program.console, line);
}

bool HasIdentificationMark(std::string_view line) {
  for (std::string_view mark : kHeaderMarks)
    if (line_text::Contains(line, mark)) return true;
  return false;
}

bool IsIdentificationHeader(Program& program) {
  std::string& line = program.reader.currentLine;
  while (line.empty() && !InputExhausted(program.reader)) ReadNextLine(program);
  if (!HasIdentificationMark(line)) return false;
  ShowInformationField(program.console, line);
  for (int i = 0; i < kHeaderEmptyLines; ++i) {
    ReadNextLine(program);
    if (!line.empty()) {
      ReportReadingError(program, error_code::BadIdentificationHeader);
      return false;
    }
  }
  return true;
}

void ReadTxtBlock(Program& program, TextSink& sink, char close) {
  ReaderState& state = program.reader;
  std::string& line = state.currentLine;
  const char open = OpeningOf(close);
  const NestingGuard guard(state.blockNesting);
  const bool mayNest = state.blockNesting < kMaxBlockNesting;
  BlockScan scan;
  for (;;) {
    if (!TryDiagram(program, sink)) {
      if (!state.inAnnotation) {
        sink.AddText(CommentOpenText(), false);
        state.inAnnotation = true;
      }
      if (BeginsWith(line, Quote)) {
        line.erase(0, 1);
        if (!line.empty()) line.pop_back();
        TrimBlanks(line);
        sink.AddText(line, false);
      } else {
        if (!scan.inside) {
          if (!BeginsWith(line, open)) {
            ReportReadingError(program, error_code::BadDiagram);
            return;
          }
          line.erase(0, 1);
          scan.inside = true;
          ++scan.blocks;
        }
        if (line_text::EndsWith(line, close)) {
          if (line.size() > 1) {
            line.pop_back();
            TrimBlanks(line);
            sink.AddText(line, false);
          }
          scan.done = true;
          scan.inside = false;
        } else {
          sink.AddText(line, false);
        }
      }
      ReadNextLine(program);
    }

    // Nested blocks and continuation, each tested on the line that is current by then.
    if (mayNest && BeginsWith(line, '(') && close == ']' && !TryDiagram(program, sink)) {
      sink.AddText("(", false);
      ReadTxtBlock(program, sink, ')');
      sink.AddText(")", false);
    }
    if (mayNest && BeginsWith(line, '{') && (close == ')' || (close == '}' && scan.inside))) {
      sink.AddText("[", false);
      ReadTxtBlock(program, sink, '}');
      sink.AddText("]", false);
    }
    if (scan.done && BeginsWith(line, open)) scan.done = false;
    if (!scan.inside && scan.blocks > 0 && BeginsWith(line, open)) sink.AddText(";", false);
    if (!scan.inside && !line_text::BeginsWithAnyOf(line, "[({\"")) scan.done = true;

    if (scan.done || program.abortFlag) return;
  }
}

void ReadTxtFile(Program& program, TextSink& sink) {
  ReaderState& state = program.reader;
  std::string& line = state.currentLine;
  state.gamesRead = 0;

  ReadNextLine(program);
  if (!IsIdentificationHeader(program)) {
    ReportReadingError(program, error_code::HeaderNotFound);
    return;
  }
  while (!StopReading(program)) {
    if (IsIdentificationHeader(program)) continue;

    AddTitle(program, sink);
    ReadNextLine(program);
    if (!line.empty()) {
      ReportReadingError(program, error_code::ExpectedEmptyLine);
      return;
    }
    SkipEmptyLines(program);

    if (program.parameters.includeSource) sink.AddHeading(line);
    ShowSourceField(program.console, line);
    ReadNextLine(program);
    if (!line.empty()) {
      ReportReadingError(program, error_code::ExpectedEmptyLine);
      return;
    }

    // The opening line: a diagram (which has read the line after it) or a line passed over.
    ReadNextLine(program);
    if (!line.empty()) TryDiagram(program, sink);
    if (!InputExhausted(state)) ReadNextLine(program);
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
        ReadTxtBlock(program, sink, ']');
        if (state.inAnnotation) sink.AddText(CommentCloseText(), false);
        state.inAnnotation = false;
        // The notation ends at its first empty line, also when a block stood last.
        if (line.empty()) break;
      }
      sink.AddText(line, false);
      ReadNextLine(program);
    }

    // The result closes the game.
    ReadNextLine(program);
    while (line.empty() && !InputExhausted(state)) ReadNextLine(program);
    sink.AddText(line, true);

    if (!InputExhausted(state)) SkipEmptyLines(program);
  }
  // Headers that no game follows.
  ReportInputEnd(program, error_code::BadIdentificationHeader);
}
