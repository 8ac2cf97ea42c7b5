// The DeskJet diagram sheet: twenty diagrams as raster graphics, sent to a port that discards
// the bytes, so that the time is the driver's own. Fonts of 48-dot and 96-dot squares; reports
// the time per sheet, the bytes of a sheet and the share of them that are glyph rows.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "drivers/deskjet/diagrams.h"
#include "drivers/deskjet/symbol.h"
#include "fonts/laser_font.h"
#include "fonts/pk_decoder.h"
#include "support/headless.h"
#include "support/pk_writer.h"

namespace {


// A square: hatched when dark, with a disc for a piece.
std::vector<std::string> Square(int size, int code) {
  std::vector<std::string> rows(static_cast<std::size_t>(size), std::string(static_cast<std::size_t>(size), '.'));
  const bool dark = code % 2 == 1;
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      const int dx = 2 * x - size, dy = 2 * y - size;
      const bool disc = code >= 2 && dx * dx + dy * dy < size * size / 2;
      if (disc || (dark && (x + y) % 4 == 0)) rows[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)] = '#';
    }
  return rows;
}

struct SheetProgram {
  explicit SheetProgram(int size) : program(*session.program) {
    session.keys.answer = keys::Esc;
    program.lastKey() = keys::Enter;
    program.glyphs.glyphStore.assign(kGlyphStoreSize, 0);
    PkWriter writer;
    writer.Preamble();
    for (int code = 1; code <= 25; ++code) {
      PkGlyph glyph;
      glyph.code = 'a' + code - 1;
      glyph.rows = Square(size, code);
      glyph.voff = static_cast<std::int32_t>(size);
      writer.Glyph(glyph);
    }
    writer.Post();
    ResetGlyphs(program.glyphs.chessFont);
    loaded = DecodePackedFont(writer.bytes(), program.glyphs.chessFont, program.glyphs.glyphStore, program.glyphs.glyphStoreFill) ==
             PkOutcome::Loaded;
    ApplyLaserFontGeometry(program.glyphs.chessFont, program.chessFont);
    SetDiagramSize(program);
    program.fileName = "games.txt";
    ComputeDiagramSheetPositions(program.chessFont, program.diagramColumns, program.diagramLines,
                                 program.diagramQueue.queueLimit, program.print.diagramPositions);
    for (std::size_t i = 0; i < kQueueCapacity; ++i) {
      Diagram& d = program.diagramQueue.slots[i];
      ClearDiagram(d);
      for (int file = 0; file < 8; ++file) {
        SetSquare(d, file, 1, true, Pawn);
        SetSquare(d, file, 6, false, Pawn);
        SetSquare(d, file, 0, true, static_cast<int>((file + i) % 6));
        SetSquare(d, file, 7, false, static_cast<int>((file + i) % 6));
      }
    }
  }
  bool loaded = false;
  headless::Session session;
  Program& program;
};

void Sheet(benchmark::State& state) {
  const int size = static_cast<int>(state.range(0));
  SheetProgram sheet(size);
  if (!sheet.loaded) {
    state.SkipWithError("the font does not fit the glyph store");
    return;
  }
  Program& program = sheet.program;
  std::uint64_t sheets = 0;
  for (auto _ : state) {
    program.diagramQueue.count = kQueueCapacity;
    program.diagramQueue.diagramNumber = kQueueCapacity;
    PrintDiagramSheetDeskJet(program);
    ++sheets;
  }
  const double bytesPerSheet = static_cast<double>(sheet.session.counting.port.bytes) / static_cast<double>(sheets);
  // Every glyph row of a board row is sent once: 8 squares x 8 rows x ascent rows of size/8 bytes.
  const double glyphBytes = kQueueCapacity * 64.0 * size * (size / 8);
  state.counters["bytes/sheet"] = bytesPerSheet;
  state.counters["glyph share"] = glyphBytes / bytesPerSheet;
  state.counters["bytes/s"] = benchmark::Counter(static_cast<double>(sheet.session.counting.port.bytes), benchmark::Counter::kIsRate);
}
BENCHMARK(Sheet)->Arg(48)->Arg(96)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
