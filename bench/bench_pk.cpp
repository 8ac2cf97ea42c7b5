// Decoding PK fonts of the sizes the page printers use: a symbol font of 38 glyphs and a
// chessmen font of 25 squares, packed and as plain bitmaps. Reports the time per load, the
// bytes decoded per second and the heap allocations made while decoding (the goal: none).
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "allocation_counter.h"
#include "fonts/pk_decoder.h"
#include "support/pk_writer.h"

namespace {

// A glyph with a frame, a filled disc and a diagonal: runs of many lengths, some repeated rows.
std::vector<std::string> Picture(int width, int height, int seed) {
  std::vector<std::string> rows;
  for (int y = 0; y < height; ++y) {
    std::string row;
    for (int x = 0; x < width; ++x) {
      const int dx = 2 * x - width, dy = 2 * y - height;
      const bool frame = x == 0 || y == 0 || x == width - 1 || y == height - 1;
      const bool disc = dx * dx + dy * dy < (width * width) / (3 + seed % 3);
      const bool line = (x + seed) % width == y % width;
      row += frame || disc || line ? '#' : '.';
    }
    rows.push_back(row);
  }
  return rows;
}

std::vector<std::uint8_t> MakeFont(int glyphs, int size, PkPacking packing) {
  PkWriter writer;
  writer.Preamble();
  for (int i = 0; i < glyphs; ++i) {
    PkGlyph glyph;
    glyph.code = 'A' + i;
    glyph.rows = Picture(size, size, i);
    glyph.voff = size - 4;
    glyph.packing = packing;
    writer.Glyph(glyph);
  }
  return writer.Post().bytes();
}

void Decode(benchmark::State& state, int glyphs, int size, PkPacking packing) {
  const std::vector<std::uint8_t> file = MakeFont(glyphs, size, packing);
  std::vector<std::uint8_t> store(static_cast<std::size_t>(kGlyphStoreSize));
  FontRecord record;
  std::uint64_t allocationsWhileDecoding = 0;
  for (auto _ : state) {
    ResetGlyphs(record);
    std::int32_t fill = 0;
    const std::uint64_t before = HeapAllocations();
    const PkOutcome outcome = DecodePackedFont(file, record, store, fill);
    allocationsWhileDecoding += HeapAllocations() - before;
    if (outcome != PkOutcome::Loaded) state.SkipWithError("the font did not load");
    benchmark::DoNotOptimize(store.data());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(file.size()));
  state.counters["file_bytes"] = static_cast<double>(file.size());
  state.counters["allocations_per_load"] = static_cast<double>(allocationsWhileDecoding) / static_cast<double>(state.iterations());
}

void SymbolFontPacked(benchmark::State& state) { Decode(state, 38, 40, PkPacking::RunCounts); }
void ChessmenFontPacked(benchmark::State& state) { Decode(state, 25, 96, PkPacking::RunCounts); }
void ChessmenFontBitmap(benchmark::State& state) { Decode(state, 25, 96, PkPacking::Bitmap); }

}  // namespace

BENCHMARK(SymbolFontPacked);
BENCHMARK(ChessmenFontPacked);
BENCHMARK(ChessmenFontBitmap);
BENCHMARK_MAIN();
