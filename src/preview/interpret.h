#pragma once
// The printer languages: each interpreter reads a whole command stream and hands its pages,
// in order, to the sink. Commands it does not know are skipped by their syntax and tallied.
#include <cstdint>
#include <span>

#include "job.h"
#include "page.h"

namespace preview {

using Bytes = std::span<const std::uint8_t>;

// 9-pin (ESC/P), Epson LQ and NEC 24-pin (ESC/P 24-pin), IBM Proprinter (AGM).
void InterpretDotMatrix(Bytes stream, Model model, const Paper& paper, PageSink& sink, UnknownCommands& unknown);
// HP LaserJet and DeskJet (PCL 5).
void InterpretPcl(Bytes stream, Model model, const Paper& paper, PageSink& sink, UnknownCommands& unknown);
// Canon LBP-8III/4 (ECMA-48 control sequences with the printer's private ones).
void InterpretCanon(Bytes stream, const Paper& paper, PageSink& sink, UnknownCommands& unknown);

enum class Passes;
// With Passes::Together (the default) the passes of a two-column run come out as the sheets
// they were printed on.
void Interpret(Bytes stream, Model model, const Paper& paper, PageSink& sink, UnknownCommands& unknown);
void Interpret(Bytes stream, Model model, const Paper& paper, PageSink& sink, UnknownCommands& unknown, Passes passes);

}  // namespace preview
