/*
 * Hands a whole stream to one of three interpreters by model: the four dot-matrix models share
 * one, the DeskJet and LaserJet another, and Canon has its own.
 */
#include "interpret.h"

namespace preview {

void Interpret(Bytes stream, Model model, const Paper& paper, PageSink& sink, UnknownCommands& unknown) {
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

}  // namespace preview
