// A whole print of any export: the reader of either form, the formatter, page composition, page
// output and the printer driver, to a port that counts and drops the bytes. Any input must end
// in an error dialog or printed pages; a crash, a hang or an access outside the fixed buffers is
// a fault.
//
// The first byte chooses the run: bit 0 the form (TXT or DOC), bits 1-2 the output kind, bit 3
// double columns, bit 4 both columns at once, bits 5-7 the printer. The second byte chooses
// the chess font's size (its low six bits; 0: none; the page printers load one of the shipped
// fonts and the symbol font), with bit 7 the PGN form instead of the one of the first byte, and
// with bit 6 besides puzzle sheets in place of the output kind. The rest is the file.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "fuzz_files.h"
#include "print/print_run.h"
#include "records/printer_family.h"
#include "shipped_fonts.h"
#include "support/headless.h"

namespace {

constexpr std::int8_t kPrinters[] = {NinePin, IbmProprinter, EpsonLq, Nec24Pin, DeskJet, LaserJet, Canon};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  const std::uint8_t run = data[0];
  const int fontRows = (data[1] & 0x3F) % 5;
  const std::string path = fuzz_files::Write("print", std::span<const std::uint8_t>(data + 2, size - 2));
  if (path.empty()) return 0;

  headless::Session session;
  Program& program = *session.program;
  Parameters& p = program.parameters;
  p.inputIsTxt = data[1] & 0x80 ? InputPgn : run & 1 ? InputTxt : InputDoc;
  p.doubleColumns = (run >> 3) & 1;
  p.bothColumns = (run >> 4) & 1;
  p.printerType = kPrinters[(run >> 5) % std::size(kPrinters)];
  const int kind = (run >> 1) & 3;  // text + diagrams, diagrams, text, pure text
  program.print.printDiagrams = kind < 2;
  program.print.printText = kind != 1;
  program.print.pureText = kind == 3;
  if (p.inputIsTxt == InputPgn && (data[1] & 0x40)) {
    program.print.puzzles = true;
    program.print.printText = false;
    program.print.printDiagrams = true;
    program.print.pureText = false;
  }
  if (fontRows > 0) {
    if (FamilyOf(p.printerType).chessFont == ChessFontFormat::Dfg)
      shipped_fonts::LoadPagePrinterFonts(program, fontRows);
    else
      if (!headless::LoadDotFont(program, fontRows)) __builtin_trap();  // the drivers must cope with any glyph bytes
  }

  if (!RunPrintOnFile(program, path)) __builtin_trap();
  if (program.diagramQueue.count > kQueueCapacity) __builtin_trap();
  return 0;
}
