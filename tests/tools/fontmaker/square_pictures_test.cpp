// How the chessmen fonts look: what a chess book's diagrams show.
#include "square_pictures.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "font_set.h"

namespace {

struct Box {
  int left = 1 << 20, top = 1 << 20, right = -1, bottom = -1;
};

// The extent of the black dots, leaving out the 9-pin grid lines along the top and left edge.
Box InkBox(const Bitmap& picture, bool edgeLines) {
  Box box;
  const int from = edgeLines ? 1 : 0;
  for (int y = from; y < picture.height(); ++y)
    for (int x = from; x < picture.width(); ++x)
      if (picture.At(x, y)) box = {std::min(box.left, x), std::min(box.top, y), std::max(box.right, x), std::max(box.bottom, y)};
  return box;
}

class ChessmenLook : public ::testing::TestWithParam<const char*> {
 protected:
  void SetUp() override {
    for (const FontPlan& plan : ShippedFonts())
      if (plan.fileName == GetParam()) {
        style = plan.style;
        // The 9-pin needle is about 1/72 inch thick: its dot covers a dot more on every side.
        printerSpread = plan.kind == FontKind::Xfg ? 1 : 0;
      }
    squares = DrawSquares(outline, style);
  }
  // What the printer puts on paper: each dot as large as the printer's dot.
  Bitmap Printed(const Bitmap& picture) const { return Spread(picture, printerSpread); }
  // The picture without the 9-pin grid lines along the top and the left edge, as wide as printed.
  Bitmap WithoutGridLines(Bitmap picture) const {
    if (!style.edgeLines) return picture;
    for (int line = 0; line <= printerSpread; ++line) {
      for (int x = 0; x < style.width; ++x) picture.Set(x, line, false);
      for (int y = 0; y < style.height; ++y) picture.Set(line, y, false);
    }
    return picture;
  }
  const OutlineFont outline{kShippedOutlineFont};
  SquareStyle style;
  int printerSpread = 0;
  std::array<Bitmap, kSquareCodes> squares;
};

TEST_P(ChessmenLook, APieceOnADarkSquareIsTheSamePieceWithAWhiteRimInTheHatching) {
  const Bitmap& hatching = squares[1];
  int hatchDots = 0;  // those of the dark square's own, without the grid lines of every square
  for (int y = 0; y < style.height; ++y)
    for (int x = 0; x < style.width; ++x) hatchDots += hatching.At(x, y) && !squares[0].At(x, y);
  for (int piece = 0; piece < 6; ++piece)
    for (bool black : {false, true}) {
      const Bitmap& light = squares[static_cast<std::size_t>(SquareCodeFor(piece, black, false))];
      const Bitmap& dark = squares[static_cast<std::size_t>(SquareCodeFor(piece, black, true))];
      int hatched = 0;
      for (int y = 0; y < style.height; ++y)
        for (int x = 0; x < style.width; ++x) {
          if (light.At(x, y)) {
            ASSERT_TRUE(dark.At(x, y)) << "piece " << piece << " at " << x << "," << y;
            continue;
          }
          if (!dark.At(x, y)) continue;
          ++hatched;
          ASSERT_TRUE(hatching.At(x, y)) << "a stray dot of piece " << piece << " at " << x << "," << y;
          for (int dy = -1; dy <= 1; ++dy) {
            for (int dx = -1; dx <= 1; ++dx) {
              if (style.edgeLines && (x + dx == 0 || y + dy == 0)) continue;  // the grid line
              ASSERT_FALSE(light.At(x + dx, y + dy)) << "hatching touches piece " << piece << " at " << x << "," << y;
            }
          }
        }
      // At the smallest sizes the largest pieces leave little more than the corners: the 9-pin
      // rook keeps an eighth of the screen, its rim being wide enough for the spreading dots.
      EXPECT_GE(hatched, hatchDots / 8) << "too little of the dark square shows round piece " << piece;
    }
}

TEST_P(ChessmenLook, AllPiecesAreOfOneSizeAndCentredInTheirSquares) {
  int top = style.height, bottom = 0, tallest = 0;
  for (int code = 2; code < kSquareCodes; code += 2) {  // the pieces on light squares
    const Box box = InkBox(squares[static_cast<std::size_t>(code)], style.edgeLines);
    ASSERT_GE(box.right, 0) << "square code " << code << " is blank";
    const int from = style.edgeLines ? 1 : 0;
    EXPECT_LE(std::abs((box.left + box.right + 1) - (from + style.width)), 2) << "square code " << code << " is off centre";
    top = std::min(top, box.top);
    bottom = std::max(bottom, box.bottom);
    tallest = std::max(tallest, box.bottom - box.top + 1);
  }
  const int from = style.edgeLines ? 1 : 0;
  EXPECT_LE(std::abs((top + bottom + 1) - (from + style.height)), 2) << "the set is off centre from top to bottom";
  EXPECT_GE(tallest, style.height * 3 / 4);
  EXPECT_GE(top, from + 1);
  EXPECT_LE(bottom, style.height - 2);
}

int CountDots(const Bitmap& picture) {
  int dots = 0;
  for (int y = 0; y < picture.height(); ++y)
    for (int x = 0; x < picture.width(); ++x) dots += picture.At(x, y);
  return dots;
}

TEST_P(ChessmenLook, LightSquaresAreBlankAndDarkSquaresPrintGrey) {
  const Box light = InkBox(squares[0], style.edgeLines);
  EXPECT_LT(light.right, 0) << "the empty light square has dots";
  const int inked = CountDots(WithoutGridLines(Printed(squares[1])));
  EXPECT_GT(inked, style.width * style.height / 6);
  EXPECT_LT(inked, style.width * style.height * 2 / 5) << "a black man would not stand out on it";
}

// On paper, a man on a dark square keeps a white rim, and a white man stays white inside.
TEST_P(ChessmenLook, PrintedMenStandOutOnDarkSquares) {
  const Bitmap screen = WithoutGridLines(Printed(squares[1]));
  for (int piece = 0; piece < 6; ++piece) {
    SCOPED_TRACE("piece " + std::to_string(piece));
    for (const bool black : {false, true}) {
      const Bitmap man = WithoutGridLines(Printed(squares[static_cast<std::size_t>(SquareCodeFor(piece, black, false))]));
      const Bitmap onDark = Printed(squares[static_cast<std::size_t>(SquareCodeFor(piece, black, true))]);
      for (int y = 0; y < style.height; ++y)
        for (int x = 0; x < style.width; ++x) {
          if (!onDark.At(x, y) || man.At(x, y) || !screen.At(x, y)) continue;  // the dark square's own ink
          for (const auto& [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}})
            ASSERT_FALSE(man.At(x + dx, y + dy)) << "the dark square's ink runs into the man at " << x << "," << y;
        }
    }
    // The black man's outline, filled, against the white man: much of it prints white.
    const Bitmap silhouette =
        FillHoles(WithoutGridLines(Printed(squares[static_cast<std::size_t>(SquareCodeFor(piece, true, false))])));
    const Bitmap white = Printed(squares[static_cast<std::size_t>(SquareCodeFor(piece, false, false))]);
    int inside = 0, whiteInside = 0;
    for (int y = 0; y < style.height; ++y)
      for (int x = 0; x < style.width; ++x) {
        inside += silhouette.At(x, y);
        whiteInside += silhouette.At(x, y) && !white.At(x, y);
      }
    EXPECT_GT(whiteInside, inside / 4) << "the white man is not white inside";
  }
}

// The 9-pin printer's dots are wider than three columns: a dot beside a dot prints nothing more.
TEST(NinePinSquares, NeverSetTwoDotsSideBySideBelowTheGridLine) {
  const OutlineFont outline{kShippedOutlineFont};
  for (const FontPlan& plan : ShippedFonts()) {
    if (plan.kind != FontKind::Xfg) continue;
    const std::array<Bitmap, kSquareCodes> squares = DrawSquares(outline, plan.style);
    for (int code = 1; code < kSquareCodes; ++code)
      for (int y = 1; y < plan.style.height; ++y)
        for (int x = 1; x + 1 < plan.style.width; ++x)
          ASSERT_FALSE(squares[static_cast<std::size_t>(code)].At(x, y) && squares[static_cast<std::size_t>(code)].At(x + 1, y))
              << plan.fileName << " square code " << code << " at " << x << "," << y;
  }
}

INSTANTIATE_TEST_SUITE_P(Fonts, ChessmenLook,
                         ::testing::Values("BOOK27.XFG", "BOOK36.XFG", "BOOK24.QFG", "BOOK32.QFG", "BOOK40.DFG", "BOOK48.DFG",
                                           "BOOK56.DFG"));

}  // namespace
