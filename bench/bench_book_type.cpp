// The book's typesetting without the PDF: an annotated game's paragraph shaped (from the word
// cache, as in a long book), hyphenated where it must be and broken as a whole, at the width
// of one column of A4 and of two. A page holds about 60 such lines of one column.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "book/book_text.h"
#include "book/hyphenation.h"

namespace {

// The main line in bold, a comment and a variation in roman, as the PGN reader hands them on.
std::string AnnotatedGame() {
  const std::string open(1, '\x05'), close(1, '\x06');
  std::string text;
  for (int move = 1; move <= 40; ++move) {
    text += std::to_string(move) + ".Nf3 Nf6 ";
    if (move % 5 == 0)
      text += open + "A quiet move: the knight covers the centre and prepares castling, whereas the "
                     "immediate counterattack (" + std::to_string(move) + ".d4 exd4 " +
              std::to_string(move + 1) + ".Bc4 [with complications] Bb4+) was unnecessary." + close + " " +
              std::to_string(move) + "...";
  }
  return text;
}

struct Type {
  Type() {
    std::string problem;
    fonts = BookFonts::Load(problem);
    hyphenator = Hyphenator::ForLanguage("en", problem);
    shaper = std::make_unique<TextShaper>(*fonts);
    setter = std::make_unique<ParagraphSetter>(*shaper, hyphenator.get(), BookTextOptions{});
  }
  std::unique_ptr<BookFonts> fonts;
  std::unique_ptr<Hyphenator> hyphenator;
  std::unique_ptr<TextShaper> shaper;
  std::unique_ptr<ParagraphSetter> setter;
};

void SetParagraph(benchmark::State& state) {
  Type type;
  if (!type.fonts || !type.hyphenator) {
    state.SkipWithError("no fonts or no hyphenation patterns");
    return;
  }
  const std::string text = AnnotatedGame();
  const double width = static_cast<double>(state.range(0));
  std::vector<SetLine> lines;
  std::size_t lineCount = 0;
  for (auto _ : state) {
    lines.clear();
    type.setter->Set(text, width, lines);
    type.setter->EndAnnotation();
    lineCount += lines.size();
    benchmark::DoNotOptimize(lines.data());
  }
  state.counters["lines/s"] = benchmark::Counter(static_cast<double>(lineCount), benchmark::Counter::kIsRate);
}
// 228 points: a column of two on A4 with 20 mm margins; 481 points: one column.
BENCHMARK(SetParagraph)->Arg(228)->Arg(481)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
