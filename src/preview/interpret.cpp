/*
 * Picks the interpreter for a printer model, and runs a whole stream through a PrinterStream in
 * one call. The shorter Interpret asks for passes to be put together, and the longer one may turn
 * that down after counting the initialisations.
 */
#include "interpret.h"

#include "passes.h"
#include "printer_stream.h"

namespace preview {

std::unique_ptr<Interpreter> InterpreterFor(Model model, const Paper& paper, PageSink& sink, UnknownCommands& unknown) {
  switch (model) {
    case Model::NinePin:
    case Model::Proprinter:
    case Model::EpsonLq:
    case Model::Nec24:
      return DotMatrixInterpreter(model, paper, sink, unknown);
    case Model::DeskJet:
    case Model::LaserJet:
      return PclInterpreter(paper, sink, unknown);
    case Model::Canon:
      break;
  }
  return CanonInterpreter(paper, sink, unknown);
}

void Interpret(Bytes stream, Model model, const Paper& paper, PageSink& sink, UnknownCommands& unknown) {
  Interpret(stream, model, paper, sink, unknown, Passes::Together);
}

void Interpret(Bytes stream, Model model, const Paper& paper, PageSink& sink, UnknownCommands& unknown, Passes passes) {
  // A stream of one printer initialisation has one pass: its pages need not wait.
  InitialisationCount initialisations(model);
  // The count has to come before the printer is built, because the pass mode is fixed by its
  // constructor argument. Modes other than Together are left as given.
  initialisations.Feed(stream);
  if (passes == Passes::Together && initialisations.Count() <= 1) passes = Passes::Separate;
  PrinterStream printer(model, paper, sink, unknown, passes);
  printer.Feed(stream);
  printer.Finish();
}

}  // namespace preview
