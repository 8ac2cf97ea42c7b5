// Following a game's moves as the PGN reader does (keep the position before the move, play the
// move its SAN names) and counting the move paths of the start position; reports moves per second.
// For instruction counts, run under callgrind with --benchmark_filter.
#include <benchmark/benchmark.h>

#include <string_view>

#include "chess/san.h"

namespace {

// A queen's gambit with a variation's moves folded in: pawn, piece, capture, check, castling
// and disambiguated moves.
constexpr std::string_view kGame[] = {
    "d4",  "Nf6",  "c4",   "e6",  "Nc3",  "Bb4",  "Qc2",  "O-O", "a3",   "Bxc3+", "Qxc3", "b6",   "Bg5",
    "Bb7", "f3",   "h6",   "Bh4", "d5",   "e3",   "Nbd7", "cxd5", "Nxd5", "Bxd8", "Nxc3", "Bh4", "Nd5",
    "Bf2", "c5",   "e4",   "N5f6", "Bb5", "Rfd8", "dxc5", "bxc5", "Ne2",  "a6",   "Ba4",  "Rab8", "O-O",
};

void FollowGame(benchmark::State& state) {
  const chess::Position start = chess::Position::Start();
  for (auto _ : state) {
    chess::Position now = start, before = start;
    for (std::string_view san : kGame) {
      before = now;
      if (!chess::PlaySan(now, san)) state.SkipWithError("a move of the game did not read");
    }
    benchmark::DoNotOptimize(before);
    benchmark::DoNotOptimize(now);
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(std::size(kGame)));
}

void PerftStart(benchmark::State& state) {
  const chess::Position start = chess::Position::Start();
  std::uint64_t nodes = 0;
  for (auto _ : state) {
    nodes = chess::Perft(start, 4);
    benchmark::DoNotOptimize(nodes);
  }
  if (nodes != 197281) state.SkipWithError("wrong node count");
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * nodes));
}

}  // namespace

BENCHMARK(FollowGame);
BENCHMARK(PerftStart)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
