// The DOC export: game blocks of title, source and body, where bracketed blocks may stand
// inside notation lines and empty lines inside a game are followed by a block or a diagram.
#include <algorithm>
#include <string>

#include "input/line_text.h"
#include "input/reader.h"
#include "input/read_pass.h"
#include "ui/error_dialog.h"

namespace {

using line_text::BeginsWith;
using line_text::CharAt;

constexpr std::string_view kDocInformation = "ChessBase, Version 3.0 (or later)";
constexpr std::string_view kNumberedTitleMarks[] = {"%(", "&("};

// Where the first block opens in a line: a search for each kind of bracket, which costs less
// than a test of each byte.
std::size_t FindBlockOpening(std::string_view line) {
  return std::min({line.find('('), line.find('['), line.find('{')});
}

std::string ControlText(std::uint8_t control) { return std::string(1, static_cast<char>(control)); }

// "^" and the character after it: a formatting mark of the export.
void DropMark(std::string& line) {
  line.erase(0, 2);
  TrimBlanks(line);
}

// "[12." opens a numbered annotation: digits after the first character up to a ".".
bool IsNumberedStart(std::string_view line) {
  std::size_t at = 1;
  while (at + 1 < line.size() && line[at] >= '0' && line[at] <= '9') ++at;
  return CharAt(line, at) == '.';
}

char ClosingOf(char open) {
  switch (open) {
    case '{': return '}';
    case '(': return ')';
    default: return ']';
  }
}

void ReadTitle(ReadPass& pass, TextSink& sink) {
  std::string& line = pass.reader.currentLine;
  if (BeginsWith(line, line_text::Caret)) {
    DropMark(line);
    bool numbered = false;
    for (std::string_view mark : kNumberedTitleMarks) numbered = numbered || line_text::Contains(line, mark);
    const std::size_t close = line.find(')');
    if (numbered && close != std::string::npos) {
      line.erase(0, close + 1);
      TrimBlanks(line);
    }
  }
  AddTitle(pass, sink);
}

// A bracketed block being read, line by line: its brackets and how far it has come.
struct DocBlock {
  explicit DocBlock(std::string_view line)
      : open(line.empty() ? '\0' : line.front()),
        close(ClosingOf(open)),
        numbered(open != '{' && open != '(' && IsNumberedStart(line)) {}

  void TakeText(std::string& line, TextSink& sink);
  void ReadOn(ReadPass& pass, TextSink& sink);
  void JoinNext(std::string_view line, TextSink& sink);

  char open;
  char close;
  bool numbered;
  bool atStart = true;
  bool closed = false;
  int blocks = 0;
  int depth = 1;
};

// The block's text in this line, up to its closing bracket if that is in the line.
void DocBlock::TakeText(std::string& line, TextSink& sink) {
  if (atStart) {
    line.erase(0, 1);
    TrimBlanks(line);
    atStart = false;
    ++blocks;
  }
  // The brackets of the block's kind, found by a search for each kind (with FindBlockOpening's
  // searches 6% fewer instructions than a test of each byte, pure text of a dense DOC export):
  // the openings before a closing bracket go a level deeper each, the closing one a level back.
  const std::string_view text = line;
  std::size_t closeAt = text.find(close);
  for (std::size_t nextOpen = text.find(open);; closeAt = text.find(close, closeAt + 1)) {
    for (; nextOpen < closeAt; nextOpen = text.find(open, nextOpen + 1)) ++depth;
    if (closeAt == std::string_view::npos || --depth == 0) break;
  }
  closed = closeAt != std::string_view::npos;
  if (closed) {  // closeAt is on the closing character
    if (closeAt > 0) sink.AddText(TrimmedBlanks(std::string_view(line).substr(0, closeAt)), false);
    atStart = true;
    line.erase(0, closeAt + 1);
    TrimBlanks(line);
  } else {
    sink.AddText(line, false);
  }
}

// The next line that is not empty: an empty line before it ends an open block unless a diagram
// follows, and a numbered annotation starts a block of its own.
void DocBlock::ReadOn(ReadPass& pass, TextSink& sink) {
  std::string& line = pass.reader.currentLine;
  int linesRead = 0;
  do {
    ReadNextLine(pass);
    ++linesRead;
  } while (line.empty() && !InputExhausted(pass.reader));
  if (!closed && !InputExhausted(pass.reader) && !TryDiagram(pass, sink) && linesRead > 1) closed = true;
  if (BeginsWith(line, '[') && !numbered && IsNumberedStart(line)) {
    closed = true;
    atStart = true;
    blocks = 0;
    open = '[';
    close = ']';
    numbered = true;
  }
}

// Blocks of the same kind that follow each other are joined with ";".
void DocBlock::JoinNext(std::string_view line, TextSink& sink) {
  if (closed && BeginsWith(line, open)) {
    closed = false;
    depth = 1;
  }
  if (atStart && blocks > 0 && BeginsWith(line, open)) sink.AddText(";", false);
}

}  // namespace

void ReadDocBlock(ReadPass& pass, TextSink& sink) {
  ReaderState& state = pass.reader;
  std::string& line = state.currentLine;
  if (TryDiagram(pass, sink)) {
    state.inAnnotation = false;
    return;
  }
  sink.AddText(ControlText(control::CommentOpen), false);
  state.inAnnotation = true;

  DocBlock block(line);
  for (;;) {
    if (!TryDiagram(pass, sink)) {
      block.TakeText(line, sink);
      // A block closed on the file's last line is complete: there is nothing to read on to,
      // and reading would report a well-formed file as ended too early.
      if (!block.closed || (line.empty() && !InputExhausted(state))) block.ReadOn(pass, sink);
    }
    block.JoinNext(line, sink);
    if (block.closed || pass.run.abortFlag) break;
  }

  if (!pass.run.abortFlag) {
    if (state.inAnnotation) sink.AddText(ControlText(control::CommentClose), false);
    state.inAnnotation = false;
  }
}

void ReadDocFile(ReadPass& pass, TextSink& sink) {
  std::string& line = pass.reader.currentLine;
  ShowInformationField(pass.desk.console, kDocInformation);
  pass.reader.gamesRead = 0;
  do ReadNextLine(pass);
  while (line.empty() && !InputExhausted(pass.reader));

  while (!StopReading(pass)) {
    ReadTitle(pass, sink);

    ReadNextLine(pass);
    if (pass.run.parameters.includeSource) {
      if (BeginsWith(line, line_text::Caret)) DropMark(line);
      sink.AddHeading(line);
    }
    ShowSourceField(pass.desk.console, line);
    ReadNextLine(pass);

    bool more = true;
    while (more && !pass.run.abortFlag && !pass.run.print.pageRangeDone) {
      if (BeginsWith(line, line_text::Caret) && !line_text::BeginsDiagramMark(line)) DropMark(line);
      if (line_text::BeginsWithAnyOf(line, "[(^")) {
        ReadDocBlock(pass, sink);
      } else {
        const std::size_t blockAt = FindBlockOpening(line);
        if (blockAt == std::string::npos) {
          sink.AddText(line, false);
          if (InputExhausted(pass.reader))
            line.clear();
          else
            ReadNextLine(pass);
        } else {
          sink.AddText(TrimmedBlanks(std::string_view(line).substr(0, blockAt)), false);
          line.erase(0, blockAt);
          ReadDocBlock(pass, sink);
        }
      }
      if (line.empty()) {
        if (InputExhausted(pass.reader)) {
          more = false;
        } else {
          while (line.empty() && !InputExhausted(pass.reader)) ReadNextLine(pass);
          // After an empty line only a block or a diagram goes on with the same game.
          more = !InputExhausted(pass.reader) && (BeginsWith(line, '[') || line_text::BeginsDiagramMark(line));
        }
      }
    }
    sink.AddText("", true);
    while (line.empty() && !InputExhausted(pass.reader)) ReadNextLine(pass);
  }
  ReportInputEnd(pass, error_code::BadDiagram);
}
