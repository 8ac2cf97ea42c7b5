// A parameter file of any bytes: read as the program reads it at start, saved and read again
// unchanged, then a small export printed with those settings. The dialogs cannot set most
// values a file can hold (margins past the page, lines per page over 100, a printer model or
// an alignment without a name); the print must still end without a crash or an access outside
// the fixed buffers.
//
// The 157 bytes of the record come first. The byte after them chooses the run: bits 0-1 the
// output kind, bit 2 a chess font (dot-matrix printers: a made one; page printers: a shipped
// one).
#include <cstddef>
#include <cstdint>
#include <span>

#include "fuzz_files.h"
#include "print/print_run.h"
#include "records/parameters.h"
#include "records/printer_family.h"
#include "settings/parameter_file.h"
#include "shipped_fonts.h"
#include "support/headless.h"

namespace {

const char* ExportFor(std::uint8_t form) {
  switch (form) {
    case InputDoc:
      return VEMTRAX_TEST_DATA "/games.doc";
    case InputPgn:
      return VEMTRAX_TEST_DATA "/marked.pgn";
    default:
      return VEMTRAX_TEST_DATA "/games.txt";
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::span<const std::uint8_t> bytes(data, size);
  const std::string path = fuzz_files::Write("parameters", bytes.first(std::min<std::size_t>(size, kParameterRecordSize)));
  if (path.empty()) return 0;

  headless::Session session;
  Program& program = *session.program;
  Parameters& p = program.parameters;
  if (ReadParameterFile(path, p) != ParameterLoad::Loaded) return 0;
  if (!WriteParameterFile(path, p)) return 0;
  Parameters again;
  if (ReadParameterFile(path, again) != ParameterLoad::Loaded || !(again == p)) __builtin_trap();

  const std::uint8_t run = size > kParameterRecordSize ? data[kParameterRecordSize] : 0;
  const int kind = run & 3;  // text + diagrams, diagrams, text, pure text
  program.print.printDiagrams = kind < 2;
  program.print.printText = kind != 1;
  program.print.pureText = kind == 3;
  if (run & 4) {
    const ChessFontFormat format = FamilyOf(p.printerType).chessFont;
    if (format == ChessFontFormat::Dfg)
      shipped_fonts::LoadPagePrinterFonts(program, 1);
    else if (format != ChessFontFormat::None && !headless::LoadDotFont(program, 2))
      __builtin_trap();
  }
  if (!RunPrintOnFile(program, ExportFor(p.inputIsTxt))) __builtin_trap();
  if (program.diagramQueue.count > kQueueCapacity) __builtin_trap();
  return 0;
}
