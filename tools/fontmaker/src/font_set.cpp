#include "font_set.h"


#include "dot_font_writer.h"
#include "pk_font_writer.h"
#include "symbol_pictures.h"

namespace {

constexpr int kSpace = 32;
constexpr int kSymbolCharacterOffset = 112;

// DFG characters: square code 0 is the space, codes 1..25 are "a".."y".
int DfgCharacterFor(int squareCode) { return squareCode == 0 ? kSpace : 'a' + squareCode - 1; }
// Symbol font characters: symbol code k is character k - 112.
int SymbolCharacterFor(int symbolCode) { return symbolCode - kSymbolCharacterOffset; }

SquareStyle NinePin(int rows, int columns) {
  // 240 dots per inch across, 216 down, with dots of about 1/72 inch: each spreads a dot round
  // its place. Hatching closes up to black at that size; a screen of lone dots prints grey.
  return {.width = columns, .height = 8 * rows, .dotsPerInchX = 240, .dotsPerInchY = 216, .screenAcross = 6,
          .screenDown = 4, .inkSpread = 1, .rim = 2.5, .margin = 0.14, .embolden = 0.4, .inkLevel = 128,
          .alternateDots = true, .edgeLines = true};
}

SquareStyle TwentyFourPin(int rows, int columns) {
  // 180 dots per inch with dots of about 0.2 mm.
  return {.width = columns, .height = 8 * rows, .dotsPerInchX = 180, .dotsPerInchY = 180, .hatchPeriod = 4,
          .rim = 1.5, .margin = 0.06, .embolden = 0.3, .edgeLines = false};
}

SquareStyle PagePrinter(int dots) {
  return {.width = dots, .height = dots, .dotsPerInchX = 300, .dotsPerInchY = 300, .hatchPeriod = 4, .rim = 2.0,
          .margin = 0.07, .embolden = 0.4, .edgeLines = false};
}

std::vector<std::uint8_t> ChessPkFont(const OutlineFont& outline, const std::array<Bitmap, kSquareCodes>& squares) {
  const int size = squares[0].width();
  std::vector<PkCharacter> characters;
  // A full square each, its reference point at the bottom left, so that every printer steps
  // the board by exactly one square.
  for (int code = 0; code < kSquareCodes; ++code) {
    const Bitmap& square = squares[static_cast<std::size_t>(code)];
    characters.push_back({DfgCharacterFor(code), square, 0, square.height(), square.width()});
  }
  const PkFontHeader header{"Vemtrax chessmen, " + std::to_string(size) + "-dot squares, from " + outline.Name(), double(size)};
  return WritePkFont(header, characters);
}

std::vector<std::uint8_t> SymbolPkFont(const OutlineFont& outline) {
  std::vector<PkCharacter> characters;
  for (const SymbolPicture& symbol : DrawSymbols(outline)) {
    // Only the rows that print are stored; voff keeps them at their height above the baseline.
    int first = 0, last = symbol.canvas.height() - 1;
    auto blankRow = [&](int y) {
      for (int x = 0; x < symbol.canvas.width(); ++x)
        if (symbol.canvas.At(x, y)) return false;
      return true;
    };
    while (first < last && blankRow(first)) ++first;
    while (last > first && blankRow(last)) --last;
    Bitmap rows(symbol.canvas.width(), last - first + 1);
    for (int y = first; y <= last; ++y)
      for (int x = 0; x < rows.width(); ++x) rows.Set(x, y - first, symbol.canvas.At(x, y));
    characters.push_back({SymbolCharacterFor(symbol.symbolCode), rows, 0, kSymbolBaseline - first, kSymbolCellWidth});
  }
  const PkFontHeader header{"Vemtrax chess symbols, 30 x 50 dot cell, figurines from " + outline.Name(), 50};
  return WritePkFont(header, characters);
}

}  // namespace

std::vector<FontPlan> ShippedFonts() {
  return {
      {"BOOK27.XFG", FontKind::Xfg, NinePin(3, 27)},   {"BOOK36.XFG", FontKind::Xfg, NinePin(4, 36)},
      {"BOOK24.QFG", FontKind::Qfg, TwentyFourPin(3, 24)}, {"BOOK32.QFG", FontKind::Qfg, TwentyFourPin(4, 32)},
      {"BOOK40.DFG", FontKind::Dfg, PagePrinter(40)},  {"BOOK48.DFG", FontKind::Dfg, PagePrinter(48)},
      {"BOOK56.DFG", FontKind::Dfg, PagePrinter(56)},  {"CBSYM.DPK", FontKind::Symbols, {}},
  };
}

MadeFont MakeFont(const OutlineFont& outline, const FontPlan& plan) {
  MadeFont made{plan, {}, {}};
  if (plan.kind == FontKind::Symbols) {
    made.bytes = SymbolPkFont(outline);
    return made;
  }
  made.squares = DrawSquares(outline, plan.style);
  made.bytes = plan.kind == FontKind::Dfg ? ChessPkFont(outline, made.squares) : WriteDotFont(made.squares);
  return made;
}
