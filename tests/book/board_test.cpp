// Boards drawn and read back from a rendering: each square tells an empty light or dark square,
// a white man or a black man, which must be what the diagram holds there.
#include "book/board.h"

#include <cairo.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "book/book_support.h"
#include "input/puzzle_reader.h"
#include "input/reader.h"
#include "input/reader_harness.h"

namespace {

using Surface = std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)>;

// Every board is looked at with 96 pixels a square, small ones as closely as large ones.
constexpr double kPixelsPerSquare = 96;

Surface Render(const Diagram& diagram, const BoardStyle& style, const BoardFonts& fonts,
               double pixelsPerSquare = kPixelsPerSquare) {
  const BoardExtent extent = MeasureBoard(style);
  const double scale = pixelsPerSquare / style.squareSize;
  Surface image(cairo_image_surface_create(CAIRO_FORMAT_RGB24, static_cast<int>(extent.width * scale) + 1,
                                           static_cast<int>(extent.height * scale) + 1),
                &cairo_surface_destroy);
  cairo_t* cr = cairo_create(image.get());
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_paint(cr);
  cairo_scale(cr, scale, scale);
  DrawBoard(cr, 0, 0, diagram, style, fonts);
  cairo_destroy(cr);
  cairo_surface_flush(image.get());
  return image;
}

// Grey level 0 (black) .. 255 of a pixel.
int Grey(cairo_surface_t* image, int x, int y) {
  const unsigned char* data = cairo_image_surface_get_data(image);
  const auto pixel = *reinterpret_cast<const std::uint32_t*>(data + y * cairo_image_surface_get_stride(image) + 4 * x);
  return static_cast<int>((pixel >> 8) & 0xFF);
}

// Pixels of the rectangle (in points from the board's top left) darker than ink.
int InkIn(cairo_surface_t* image, double scale, double left, double top, double width, double height) {
  int ink = 0;
  for (int y = static_cast<int>(top * scale); y < static_cast<int>((top + height) * scale); ++y)
    for (int x = static_cast<int>(left * scale); x < static_cast<int>((left + width) * scale); ++x)
      if (Grey(image, x, y) < 110) ++ink;
  return ink;
}

constexpr int kDarkTone = static_cast<int>(kDarkSquareTone * 255 + 0.5);

enum class Seen { Light, Dark, WhiteMan, BlackMan, WhiteManShowingTheTone };

const char* Name(Seen seen) {
  constexpr const char* kNames[] = {"light", "dark", "white man", "black man", "white man with a see-through body"};
  return kNames[static_cast<int>(seen)];
}

// What the code at a square must look like.
Seen Expected(SquareCode code) {
  if (code < 2) return code == 1 ? Seen::Dark : Seen::Light;
  return ((code - 2) & 2) != 0 ? Seen::BlackMan : Seen::WhiteMan;
}

// The man's shape is what the paper round him cannot reach without crossing ink: a black man
// is ink nearly all through it, a white man mostly white within, whatever the tone around him.
Seen Look(cairo_surface_t* image, const BoardExtent& extent, double squareSize, int column, int row) {
  const double scale = kPixelsPerSquare / squareSize;
  const int side = static_cast<int>(squareSize * scale);
  const int inset = 2;  // clear of the neighbours' and the frame's edges
  const int left = static_cast<int>((extent.squaresLeft + column * squareSize) * scale + 0.5) + inset;
  const int top = static_cast<int>((extent.squaresTop + row * squareSize) * scale + 0.5) + inset;
  const int n = side - 2 * inset;
  auto grey = [&](int x, int y) { return Grey(image, left + x, top + y); };
  auto isInk = [&](int x, int y) { return grey(x, y) < 110; };
  std::vector<char> outside(static_cast<std::size_t>(n * n), 0);
  std::vector<std::pair<int, int>> open;
  for (int i = 0; i < n; ++i) open.insert(open.end(), {{i, 0}, {i, n - 1}, {0, i}, {n - 1, i}});
  while (!open.empty()) {
    const auto [x, y] = open.back();
    open.pop_back();
    if (x < 0 || y < 0 || x >= n || y >= n || outside[static_cast<std::size_t>(y * n + x)] || isInk(x, y)) continue;
    outside[static_cast<std::size_t>(y * n + x)] = 1;
    open.insert(open.end(), {{x + 1, y}, {x - 1, y}, {x, y + 1}, {x, y - 1}});
  }
  int shape = 0, ink = 0, tone = 0;
  for (int y = 0; y < n; ++y)
    for (int x = 0; x < n; ++x) {
      if (outside[static_cast<std::size_t>(y * n + x)]) continue;
      ++shape;
      if (isInk(x, y)) ++ink;
      else if (std::abs(grey(x, y) - kDarkTone) < 8) ++tone;
    }
  const bool darkTone = grey(0, 0) < 220;
  if (shape < n * n / 10) return darkTone ? Seen::Dark : Seen::Light;
  if (ink > shape * 68 / 100) return Seen::BlackMan;
  return tone < (shape - ink) / 4 ? Seen::WhiteMan : Seen::WhiteManShowingTheTone;
}

// Every square that does not show what the diagram holds, as "e4: light, not white man".
std::string Misread(const Diagram& diagram, const BoardStyle& style, const BoardFonts& fonts) {
  const Surface image = Render(diagram, style, fonts);
  const BoardExtent extent = MeasureBoard(style);
  std::string wrong;
  for (int row = 0; row < 8; ++row)
    for (int column = 0; column < 8; ++column) {
      const Seen expected = Expected(diagram.squares[static_cast<std::size_t>(column * 8 + 7 - row)]);
      const Seen seen = Look(image.get(), extent, style.squareSize, column, row);
      if (seen != expected)
        wrong += std::string(1, static_cast<char>('a' + column)) + std::to_string(8 - row) + ": " + Name(seen) +
                 ", not " + Name(expected) + "\n";
    }
  return wrong;
}

class Board : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { fonts_ = new BoardFonts; }
  static void TearDownTestSuite() { delete fonts_; }
  static const BoardFonts& fonts() { return *fonts_; }

 private:
  static inline BoardFonts* fonts_ = nullptr;
};

TEST_F(Board, EveryManOnEitherToneReadsBackAtSeveralSizes) {
  Diagram diagram;
  ClearDiagram(diagram);
  for (int piece = Pawn; piece <= King; ++piece)  // files a..f, ranks 3..6: both colours on both tones
    for (int rank = 2; rank < 6; ++rank) SetSquare(diagram, piece, rank, rank < 4, piece);
  for (double size : {10.0, 16.0, 24.0}) {
    BoardStyle style;
    style.squareSize = size;
    EXPECT_EQ(Misread(diagram, style, fonts()), "") << size << " points";
  }
}

TEST_F(Board, EveryBoardOfThePgnSamplesReadsBackTurnedOrNot) {
  int boards = 0, turned = 0;
  for (const char* sample : {"classics.pgn", "puzzles.pgn"}) {
    reader_test::ReaderRun run;
    run.Open(std::string(VEMTRAX_SAMPLES) + "/" + sample);
    ReadPgnPuzzles(*run.test, [&](const Puzzle& puzzle) {
      BoardStyle style;
      style.squareSize = 14;
      style.turned = puzzle.rotated;
      style.sideToMove = puzzle.whiteToMove ? SideToMove::White : SideToMove::Black;
      EXPECT_EQ(Misread(puzzle.board, style, fonts()), "") << sample << ": " << puzzle.title;
      ++boards;
      turned += puzzle.rotated ? 1 : 0;
    });
  }
  EXPECT_GT(turned, 0);  // the samples show a board from Black's side
  EXPECT_GT(boards, turned);
}

// The diagrams a reader puts in the queue, taken out as each is marked in the text.
class DiagramCollector : public reader_test::RecordingSink {
 public:
  explicit DiagramCollector(Program& program) : program_(program) {}
  void AddDiagramPlaceholder() override {
    DiagramQueue& queue = program_.diagramQueue;
    boards.push_back(queue.slots[queue.count - 1]);
    queue.count = 0;
  }
  std::vector<Diagram> boards;

 private:
  Program& program_;
};

TEST_F(Board, EveryBoardOfTheTxtAndDocSamplesReadsBack) {
  for (const char* sample : {"classics.txt", "classics.doc"}) {
    reader_test::ReaderRun run;
    run.test->parameters.printerType = LaserJet;  // a printer that keeps each diagram's place in the text
    run.test->chessFont.glyphRows = 2;
    DiagramCollector collector(*run.test);
    run.Open(std::string(VEMTRAX_SAMPLES) + "/" + sample);
    const bool doc = std::string(sample).ends_with(".doc");
    doc ? ReadDocFile(*run.test, collector) : ReadTxtFile(*run.test, collector);
    EXPECT_FALSE(collector.boards.empty()) << sample;
    for (const Diagram& board : collector.boards) {
      BoardStyle style;
      style.squareSize = 14;
      EXPECT_EQ(Misread(board, style, fonts()), "") << sample;
    }
  }
}

// A cell of the rendering as its grey levels, to tell which label is drawn there.
std::vector<int> Cell(cairo_surface_t* image, double scale, double left, double top, double width, double height) {
  std::vector<int> cell;
  for (int y = static_cast<int>(top * scale); y < static_cast<int>((top + height) * scale); ++y)
    for (int x = static_cast<int>(left * scale); x < static_cast<int>((left + width) * scale); ++x)
      cell.push_back(Grey(image, x, y));
  return cell;
}

TEST_F(Board, TurnedBoardNumbersItsRanksAndFilesFromBlacksSide) {
  Diagram empty;
  ClearDiagram(empty);
  BoardStyle upright, turned;
  upright.squareSize = turned.squareSize = 16;
  turned.turned = true;
  const BoardExtent extent = MeasureBoard(upright);
  const Surface a = Render(empty, upright, fonts()), b = Render(empty, turned, fonts());
  const double s = upright.squareSize, scale = kPixelsPerSquare / s;
  // The label beside row r (from the top) and below column c.
  auto rankLabel = [&](cairo_surface_t* image, int r) { return Cell(image, scale, 0, extent.squaresTop + r * s, extent.squaresLeft - 1, s); };
  auto fileLabel = [&](cairo_surface_t* image, int c) {
    return Cell(image, scale, extent.squaresLeft + c * s, extent.squaresTop + 8 * s + 1, s, extent.height - extent.squaresTop - 8 * s - 1);
  };
  for (int n = 0; n < 8; ++n) {
    EXPECT_EQ(rankLabel(b.get(), n), rankLabel(a.get(), 7 - n)) << "rank row " << n;
    EXPECT_EQ(fileLabel(b.get(), n), fileLabel(a.get(), 7 - n)) << "file column " << n;
  }
  EXPECT_NE(rankLabel(a.get(), 0), rankLabel(a.get(), 7));
  EXPECT_NE(fileLabel(a.get(), 0), fileLabel(a.get(), 7));
  EXPECT_GT(InkIn(a.get(), scale, 0, extent.squaresTop, extent.squaresLeft - 1, 8 * s), 0);

  BoardStyle bare = upright;
  bare.coordinates = false;
  const BoardExtent bareExtent = MeasureBoard(bare);
  EXPECT_LT(bareExtent.width, extent.width);
  EXPECT_LT(bareExtent.height, extent.height);
  const Surface c = Render(empty, bare, fonts());
  EXPECT_EQ(InkIn(c.get(), scale, 0, 0, bareExtent.squaresLeft - 1, bareExtent.height), 0);
}

TEST_F(Board, SideToMoveIsMarkedBesideTheRowOfThatSide) {
  struct Case {
    SideToMove side;
    bool turned;
    int markedRow;  // from the top; -1: no mark
    bool hollow;    // White's mark is a white disc in a black ring
  };
  const Case cases[] = {{SideToMove::White, false, 7, true},
                        {SideToMove::Black, false, 0, false},
                        {SideToMove::White, true, 0, true},
                        {SideToMove::Black, true, 7, false},
                        {SideToMove::Unknown, false, -1, false}};
  Diagram empty;
  ClearDiagram(empty);
  for (const Case& c : cases) {
    BoardStyle style;
    style.squareSize = 16;
    style.sideToMove = c.side;
    style.turned = c.turned;
    const BoardExtent extent = MeasureBoard(style);
    const Surface image = Render(empty, style, fonts());
    const double scale = kPixelsPerSquare / style.squareSize;
    const double columnLeft = extent.squaresLeft + 8 * style.squareSize + 1;
    for (int row = 0; row < 8; ++row) {
      const double top = extent.squaresTop + row * style.squareSize;
      const int ink = InkIn(image.get(), scale, columnLeft, top, extent.width - columnLeft, style.squareSize);
      EXPECT_EQ(ink > 0, row == c.markedRow) << "row " << row << " side " << static_cast<int>(c.side) << " turned " << c.turned;
      if (row == c.markedRow) {
        const double middleX = (columnLeft + extent.width) / 2, middleY = top + style.squareSize / 2;
        const int centre = Grey(image.get(), static_cast<int>(middleX * scale), static_cast<int>(middleY * scale));
        EXPECT_EQ(centre > 128, c.hollow);
      }
    }
  }
}

TEST_F(Board, SquareSizeForAWidthGivesTheWidestBoardThatFits) {
  for (bool coordinates : {true, false})
    for (double width : {60.0, 128.0, 240.0, 500.0}) {
      BoardStyle style;
      style.coordinates = coordinates;
      style.squareSize = SquareSizeForWidth(width, style);
      EXPECT_NEAR(MeasureBoard(style).width, width, 1e-6) << width << (coordinates ? " with" : " without") << " coordinates";
    }
}

TEST_F(Board, PdfBoardIsVectorsAndEmbeddedGlyphs) {
  std::vector<unsigned char> bytes;
  auto document = book_test::PdfInto(bytes);
  Diagram diagram;
  ClearDiagram(diagram);
  SetSquare(diagram, 4, 0, true, King);
  SetSquare(diagram, 4, 7, false, King);
  BoardStyle style;
  style.sideToMove = SideToMove::White;
  DrawBoard(document->BeginPage(), 72, 72, diagram, style, fonts());
  document->EndPage();
  ASSERT_TRUE(document->Finish());
  book_test::TempDirectory dir;
  book_test::WriteFile(dir / "board.pdf", bytes);
  const std::string images = book_test::ToolOutput("pdfimages -list " + (dir / "board.pdf"));
  EXPECT_EQ(images.find("image"), images.rfind("image")) << images;  // the heading names the column once
  EXPECT_EQ(std::count(images.begin(), images.end(), '\n'), 2) << images;  // heading and rule, no row
  const std::string fontList = book_test::ToolOutput("pdffonts " + (dir / "board.pdf"));
  EXPECT_NE(fontList.find(fonts().Family().substr(0, 6)), std::string::npos) << fontList;
  EXPECT_NE(fontList.find(" yes yes "), std::string::npos) << fontList;  // embedded as a subset
}

}  // namespace

namespace {

// A board as the project drew it once (tests/data/board_golden.png, written by this test with
// VEMTRAX_WRITE_GOLDEN set): the same drawing again, within what another FreeType or cairo may
// antialias differently.
TEST_F(Board, LooksAsItsGoldenImageWithinATolerance) {
  Diagram diagram;
  ClearDiagram(diagram);
  constexpr int kBackRank[8] = {Rook, Knight, Bishop, Queen, King, Bishop, Knight, Rook};
  for (int file = 0; file < 8; ++file) {
    SetSquare(diagram, file, 0, true, kBackRank[file]);
    SetSquare(diagram, file, 1, true, Pawn);
    SetSquare(diagram, file, 6, false, Pawn);
    SetSquare(diagram, file, 7, false, kBackRank[file]);
  }
  BoardStyle style;
  style.squareSize = 12;
  style.sideToMove = SideToMove::White;
  const Surface drawn = Render(diagram, style, fonts(), 24);  // small enough to keep
  const std::string golden = std::string(VEMTRAX_TEST_DATA) + "/board_golden.png";
  if (std::getenv("VEMTRAX_WRITE_GOLDEN") != nullptr) cairo_surface_write_to_png(drawn.get(), golden.c_str());
  const Surface kept(cairo_image_surface_create_from_png(golden.c_str()), &cairo_surface_destroy);
  ASSERT_EQ(cairo_surface_status(kept.get()), CAIRO_STATUS_SUCCESS) << golden;
  const int width = cairo_image_surface_get_width(drawn.get()), height = cairo_image_surface_get_height(drawn.get());
  ASSERT_EQ(cairo_image_surface_get_width(kept.get()), width);
  ASSERT_EQ(cairo_image_surface_get_height(kept.get()), height);
  long total = 0, far = 0;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const int difference = std::abs(Grey(drawn.get(), x, y) - Grey(kept.get(), x, y));
      total += difference;
      if (difference > 64) ++far;
    }
  const double pixels = static_cast<double>(width) * height;
  EXPECT_LT(total / pixels, 2.0) << "mean difference per pixel";
  EXPECT_LT(far / pixels, 0.005) << "pixels far off";
}

}  // namespace
