#pragma once
// The printer languages: an interpreter reads a command stream as it arrives and hands its
// pages, in order, to the sink. Commands it does not know are skipped by their syntax and tallied.
#include <cstdint>
#include <memory>
#include <span>

#include "byte_reader.h"
#include "job.h"
#include "page.h"

namespace preview {

using Bytes = std::span<const std::uint8_t>;

class Interpreter {
 public:
  virtual ~Interpreter() = default;
  // Reads commands until the reader's part is used up (ByteReader::NeedMore leaves a command
  // that goes on in the next part unread, and the interpreter as before it).
  virtual void Run(ByteReader& in) = 0;
  // The stream has ended: the pages still open are handed on.
  virtual void Finish() = 0;
};

// 9-pin (ESC/P), Epson LQ and NEC 24-pin (ESC/P 24-pin), IBM Proprinter (AGM).
std::unique_ptr<Interpreter> DotMatrixInterpreter(Model model, const Paper& paper, PageSink& sink,
                                                  UnknownCommands& unknown);
// HP LaserJet and DeskJet (PCL 5).
std::unique_ptr<Interpreter> PclInterpreter(const Paper& paper, PageSink& sink, UnknownCommands& unknown);
// Canon LBP-8III/4 (ECMA-48 control sequences with the printer's private ones).
std::unique_ptr<Interpreter> CanonInterpreter(const Paper& paper, PageSink& sink, UnknownCommands& unknown);

std::unique_ptr<Interpreter> InterpreterFor(Model model, const Paper& paper, PageSink& sink, UnknownCommands& unknown);

enum class Passes;
// A whole stream at once (see PrinterStream); with Passes::Together (the default) the passes
// of a two-column run come out as the sheets they were printed on.
void Interpret(Bytes stream, Model model, const Paper& paper, PageSink& sink, UnknownCommands& unknown);
void Interpret(Bytes stream, Model model, const Paper& paper, PageSink& sink, UnknownCommands& unknown, Passes passes);

}  // namespace preview
