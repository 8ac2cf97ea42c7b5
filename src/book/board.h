#pragma once
// A chess board drawn as vectors: the squares as filled paths in two tones that print well in
// grey, the men as glyphs of a chess font, a frame, the coordinates on the left and below, and
// a mark beside the board at the side to move.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "records/diagram.h"

typedef struct _cairo cairo_t;
typedef struct _cairo_font_face cairo_font_face_t;

struct BoardStyle {
  double squareSize = 16;  // points
  bool turned = false;     // seen from Black's side: the diagram holds the board as printed
  bool coordinates = true;
  SideToMove sideToMove = SideToMove::Unknown;
};

// The whole extent of a board (coordinates and mark included) and where its squares start,
// in points from the extent's top left.
struct BoardExtent {
  double width = 0;
  double height = 0;
  double squaresLeft = 0;
  double squaresTop = 0;
};

BoardExtent MeasureBoard(const BoardStyle& style);
// The largest square size whose board is at most width points wide.
double SquareSizeForWidth(double width, const BoardStyle& style);

// The chess glyphs (U+2654..U+265F) and the coordinates' letters, from a font found through
// fontconfig once, with the measures every board of every size uses.
class BoardFonts {
 public:
  // Throws std::runtime_error when no installed font has the chess glyphs.
  BoardFonts();
  ~BoardFonts();
  BoardFonts(const BoardFonts&) = delete;
  BoardFonts& operator=(const BoardFonts&) = delete;

  // One chessman's glyph at a font size of 1: its index and the offset that centres it.
  struct Man {
    unsigned long glyph = 0;
    double centreX = 0;
  };
  // Coordinates "a".."h", "1".."8" at a font size of 1.
  struct Label {
    unsigned long glyph = 0;
    double centreX = 0;
    double centreY = 0;
  };

  // A path at a font size of 1 from the glyph's origin, y downwards.
  struct PathSegment {
    enum Kind : std::uint8_t { Move, Line, Curve, Close } kind = Move;
    std::array<double, 6> points{};  // x, y of one point (Move, Line) or three (Curve)
  };
  using Path = std::vector<PathSegment>;

  cairo_font_face_t* Face() const { return face_; }
  const std::string& Family() const { return family_; }
  // [piece][0 outline (the white man), 1 solid (the black man)]
  const Man& ManGlyph(int piece, bool solid) const { return men_[static_cast<std::size_t>(piece)][solid ? 1 : 0]; }
  const Label& FileLabel(int file) const { return labels_[static_cast<std::size_t>(file)]; }
  const Label& RankLabel(int rank) const { return labels_[static_cast<std::size_t>(8 + rank)]; }
  // A font whose glyph n is the whole shape of chessman n (Pawn .. King) with its holes closed:
  // what a white man's body covers, at the man's size and origin. As glyphs, a PDF holds each
  // shape once, however many men stand on its boards.
  cairo_font_face_t* BodyFace() const { return bodyFace_; }
  // The men's font size and baseline (from the square's top), per point of square size.
  double ManSize() const { return manSize_; }
  double ManBaseline() const { return manBaseline_; }

 private:
  cairo_font_face_t* face_ = nullptr;
  std::string family_;
  std::array<std::array<Man, 2>, 6> men_{};
  std::array<Label, 16> labels_{};
  cairo_font_face_t* bodyFace_ = nullptr;
  double manSize_ = 0;
  double manBaseline_ = 0;
};

// Draws the board with the top left of its extent at (x, y), in the context's user space
// (points); leaves the context's state as it found it.
void DrawBoard(cairo_t* cr, double x, double y, const Diagram& diagram, const BoardStyle& style,
               const BoardFonts& fonts);

// The tones of the board, grey levels 0 (black) to 1 (white).
inline constexpr double kLightSquareTone = 1.0;
inline constexpr double kDarkSquareTone = 0.72;
