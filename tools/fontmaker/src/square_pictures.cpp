#include "square_pictures.h"

#include <algorithm>

namespace {

constexpr int kPieces = 6;
constexpr std::uint8_t kShapeLevel = 48;    // coverage that counts toward a piece's shape
// U+2654 white king .. U+2659 white pawn, U+265A black king .. U+265F black pawn.
constexpr char32_t kWhiteKing = 0x2654;
constexpr char32_t kBlackKing = 0x265A;
constexpr int kUnicodeOrder[kPieces] = {5, 4, 3, 2, 1, 0};  // pawn .. king: offset from the king

Bitmap Threshold(const GreyPicture& grey, std::uint8_t level) {
  Bitmap out(grey.width, grey.height);
  for (int y = 0; y < grey.height; ++y)
    for (int x = 0; x < grey.width; ++x) out.Set(x, y, grey.At(x, y) >= level);
  return out;
}

// The outline character of a chessman.
char32_t ChessmanCode(int piece, bool black) { return (black ? kBlackKing : kWhiteKing) + kUnicodeOrder[piece]; }

Bitmap DarkSquare(const SquareStyle& style) {
  Bitmap square(style.width, style.height);
  if (style.screenAcross > 0) {
    // Clear of the square's edges, where the 9-pin grid lines run.
    for (int row = 0, y = style.screenDown / 2; y < style.height; ++row, y += style.screenDown)
      for (int x = style.screenAcross / 2 + (row % 2) * style.screenAcross / 2; x < style.width; x += style.screenAcross)
        square.Set(x, y);
    return square;
  }
  for (int y = 0; y < style.height; ++y)
    for (int x = 0; x < style.width; ++x) square.Set(x, y, (x + y) % style.hatchPeriod == 0);
  return square;
}

// In every run of dots along a row, every other dot, from the run's first.
Bitmap AlternateDots(const Bitmap& picture) {
  Bitmap out(picture.width(), picture.height());
  for (int y = 0; y < picture.height(); ++y)
    for (int x = 0, run = 0; x < picture.width(); ++x) {
      run = picture.At(x, y) ? run + 1 : 0;
      if (run % 2 == 1) out.Set(x, y);
    }
  return out;
}

}  // namespace

int SquareCodeFor(int piece, bool black, bool dark) { return 2 + 4 * piece + (black ? 2 : 0) + (dark ? 1 : 0); }

std::array<Bitmap, kSquareCodes> DrawSquares(const OutlineFont& font, const SquareStyle& style) {
  // One scale for every piece: the tallest and the widest fit the square within its margins,
  // and all stand on one baseline, the whole set centred from top to bottom.
  const double aspect = style.dotsPerInchX / style.dotsPerInchY;
  long top = 0, bottom = 0, widest = 0;
  bool first = true;
  for (int piece = 0; piece < kPieces; ++piece)
    for (bool black : {false, true}) {
      const OutlineBox box = font.Extent(ChessmanCode(piece, black));
      top = first ? box.yMax : std::max(top, box.yMax);
      bottom = first ? box.yMin : std::min(bottom, box.yMin);
      widest = std::max(widest, box.Width());
      first = false;
    }
  const double roomX = style.width * (1 - 2 * style.margin);
  const double roomY = style.height * (1 - 2 * style.margin);
  const double scaleY = std::min(roomY / static_cast<double>(top - bottom), roomX / (static_cast<double>(widest) * aspect));
  const double scaleX = scaleY * aspect;
  const double baseline = (style.height - (top - bottom) * scaleY) / 2 + top * scaleY;

  auto draw = [&](char32_t code) {
    const OutlineBox box = font.Extent(code);
    const Placement placement{scaleX, scaleY, (style.width - box.Width() * scaleX) / 2 - box.xMin * scaleX, baseline,
                              style.embolden};
    return font.Render(code, placement, style.width, style.height);
  };

  std::array<Bitmap, kSquareCodes> squares;
  squares[0] = Bitmap(style.width, style.height);
  squares[1] = DarkSquare(style);
  for (int piece = 0; piece < kPieces; ++piece) {
    const GreyPicture white = draw(ChessmanCode(piece, false));
    const GreyPicture black = draw(ChessmanCode(piece, true));
    // The shape of a piece is the same in both colours; taking both closes any gap a thin
    // outline may leave at a small size.
    const Bitmap shape = Union(FillHoles(Threshold(white, kShapeLevel)), FillHoles(Threshold(black, kShapeLevel)));
    for (bool isBlack : {false, true}) {
      // With a spreading dot, a black man is its shape shrunk by the spread and prints at its
      // size; a white man is the shape's outline and prints as far beyond it as the dots spread.
      const Bitmap ink = style.inkSpread == 0 ? Threshold(isBlack ? black : white, static_cast<std::uint8_t>(style.inkLevel))
                         : isBlack            ? Shrink(shape, style.inkSpread)
                                              : Outline(shape);
      // The rim runs round the man as he prints.
      const Bitmap cleared = Dilate(isBlack ? shape : Spread(shape, style.inkSpread), style.rim);
      for (bool dark : {false, true}) {
        Bitmap square = dark ? squares[1] : squares[0];
        for (int y = 0; y < style.height; ++y)
          for (int x = 0; x < style.width; ++x) {
            if (cleared.At(x, y)) square.Set(x, y, false);
            if (ink.At(x, y)) square.Set(x, y, true);
          }
        squares[static_cast<std::size_t>(SquareCodeFor(piece, isBlack, dark))] = square;
      }
    }
  }
  if (style.alternateDots)
    for (Bitmap& square : squares) square = AlternateDots(square);
  if (style.edgeLines)
    for (Bitmap& square : squares) {
      for (int x = 0; x < style.width; ++x) square.Set(x, 0);
      for (int y = 0; y < style.height; ++y) square.Set(0, y);
    }
  return squares;
}
