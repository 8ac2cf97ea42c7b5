// The book run on any file: the reader of each form, the paragraph setter, hyphenation, the
// page composition, boards and puzzle sheets, into a PDF whose bytes are dropped. Any input must
// end in a finished document or an error dialog; a crash, a hang or an access outside a buffer
// is a fault. The faces and patterns are loaded once (English patterns: they load fast).
//
// The first byte chooses the run: bits 0-1 the form (TXT, DOC, PGN), bits 2-3 the output kind,
// bit 4 two columns, bit 5 puzzle sheets (PGN), bit 6 letters instead of figurines, bit 7
// double-sided pages. The rest is the file.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "book/book_document.h"
#include "book/book_run.h"
#include "fuzz_files.h"
#include "support/headless.h"

namespace {

BookTools& Tools() {
  static std::unique_ptr<BookTools> tools = [] {
    std::string problem;
    std::unique_ptr<BookTools> loaded = LoadBookTools("en", problem);
    if (!loaded) __builtin_trap();  // the fuzz machine lacks the book's fonts or patterns
    return loaded;
  }();
  return *tools;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  const std::uint8_t run = data[0];
  const std::string path = fuzz_files::Write("book", std::span<const std::uint8_t>(data + 1, size - 1));
  if (path.empty()) return 0;

  headless::Session session;
  Program& program = *session.program;
  Parameters& p = program.parameters;
  constexpr std::uint8_t kForms[] = {InputTxt, InputDoc, InputPgn, InputPgn};
  p.inputIsTxt = kForms[run & 3];
  const int kind = (run >> 2) & 3;  // text + diagrams, diagrams, text, pure text
  program.print.printDiagrams = kind < 2;
  program.print.printText = kind != 1;
  program.print.pureText = kind == 3;
  p.doubleColumns = (run >> 4) & 1;
  if (p.inputIsTxt == InputPgn && (run & 0x20)) {
    program.print.puzzles = true;
    program.print.printText = false;
    program.print.printDiagrams = true;
    program.print.pureText = false;
  }
  p.doubleSided = (run >> 7) & 1;
  BookSettings settings;
  settings.figurines = !(run & 0x40);
  settings.language = "en";

  std::size_t written = 0;
  std::unique_ptr<BookDocument> document = BookDocument::ToPdf(kPaperA4, [&written](std::span<const unsigned char> bytes) {
    written += bytes.size();
    return true;
  });
  if (!program.reader.input.Open(path)) return 0;
  const BookRunResult result = RunBookPrint(program, *document, settings, Tools());
  program.reader.input.Close();
  if (!result.problem.empty() || result.pages < 0) __builtin_trap();
  if (!program.abortFlag && !document->Finish()) __builtin_trap();  // a writer that never fails
  return 0;
}
