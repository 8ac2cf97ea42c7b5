#include "interpret.h"

#include "passes.h"

namespace preview {
namespace {

void InterpretModel(Bytes stream, Model model, const Paper& paper, PageSink& sink, UnknownCommands& unknown) {
  switch (model) {
    case Model::NinePin:
    case Model::Proprinter:
    case Model::EpsonLq:
    case Model::Nec24:
      InterpretDotMatrix(stream, model, paper, sink, unknown);
      break;
    case Model::DeskJet:
    case Model::LaserJet:
      InterpretPcl(stream, model, paper, sink, unknown);
      break;
    case Model::Canon:
      InterpretCanon(stream, paper, sink, unknown);
      break;
  }
}

}  // namespace

void Interpret(Bytes stream, Model model, const Paper& paper, PageSink& sink, UnknownCommands& unknown) {
  Interpret(stream, model, paper, sink, unknown, Passes::Together);
}

void Interpret(Bytes stream, Model model, const Paper& paper, PageSink& sink, UnknownCommands& unknown, Passes passes) {
  if (passes == Passes::Separate || !MayHoldPasses(stream, model)) {
    InterpretModel(stream, model, paper, sink, unknown);
    return;
  }
  SheetStack sheets(sink);
  InterpretModel(stream, model, paper, sheets, unknown);
  sheets.Finish();
}

}  // namespace preview
