// The PGN reader alone on any file, its text handed to a sink that checks it: the formatter
// may get no control byte but the comment brackets the reader sets, headings none at all, and
// every queued diagram must hold valid square codes. The first byte chooses the run: bits 0-1
// the output kind, bit 2 whether error dialogs are answered with Esc (stop) or Enter (go on).
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "fuzz_files.h"
#include "input/reader.h"
#include "input/text_sink.h"
#include "records/page_line.h"
#include "support/headless.h"

namespace {

bool IsControl(char c) { return static_cast<unsigned char>(c) < 32; }

class CheckingSink : public TextSink {
 public:
  void AddHeading(std::string_view text) override {
    for (char c : text)
      if (IsControl(c)) __builtin_trap();
  }
  void AddText(std::string_view text, bool) override {
    for (char c : text)
      if (IsControl(c) && c != control::CommentOpen && c != control::CommentClose) __builtin_trap();
  }
  void EndParagraph() override {}
  void AddDiagramPlaceholder() override {}
};

void CheckQueue(const DiagramQueue& queue) {
  if (queue.count > kQueueCapacity) __builtin_trap();
  for (int i = 0; i < queue.count; ++i)
    for (SquareCode square : queue.slots[i].squares)
      if (square > 25) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  const std::string path = fuzz_files::Write("pgn", std::span<const std::uint8_t>(data + 1, size - 1));
  if (path.empty()) return 0;

  headless::Session session;
  Program& program = *session.program;
  program.parameters.inputIsTxt = InputPgn;
  const int kind = data[0] & 3;  // text + diagrams, diagrams, text, pure text
  program.print.printDiagrams = kind < 2;
  program.print.printText = kind != 1;
  program.print.pureText = kind == 3;
  session.keys.answer = data[0] & 4 ? keys::Esc : keys::Enter;
  if (!program.reader.input.Open(path)) return 0;
  CheckingSink sink;
  ReadPgnFile(program, sink);
  CheckQueue(program.diagramQueue);
  return 0;
}
