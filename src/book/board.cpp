#include "book/board.h"

#include <cairo-ft.h>
#include <cairo.h>
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <vector>

#include "platform/cp437.h"

namespace {

// U+2654 white king .. U+2659 white pawn, U+265A black king .. U+265F black pawn.
constexpr char32_t kWhiteKing = 0x2654;
constexpr char32_t kBlackKing = 0x265A;
constexpr int kKingOffset[6] = {5, 4, 3, 2, 1, 0};  // pawn .. king: offset from the king
constexpr const char* kChessFamily = "DejaVu Sans";

// Measures at a font size of 1000, where FreeType's rounding is lost in the division.
constexpr double kMeasureSize = 1000;

// The board's proportions, per point of square size.
constexpr double kManRoom = 0.88;      // the tallest and the widest man fill this much of a square
constexpr double kFrame = 0.035;       // the frame's line
constexpr double kMinFrame = 0.4;      // points: thinner lines vanish in print
constexpr double kRankColumn = 0.42;   // the numbers' column, left of the frame
constexpr double kFileRow = 0.48;      // the letters' row, below the frame
constexpr double kLabelSize = 0.32;    // the coordinates' font size
constexpr double kMarkColumn = 0.5;    // the side-to-move mark's column, right of the frame
constexpr double kMarkRadius = 0.16;

double FrameWidth(double squareSize) { return std::max(kMinFrame, squareSize * kFrame); }

// The installed font of kChessFamily, or else any with every chess glyph.
FcPattern* MatchChessFont() {
  FcPattern* pattern = FcPatternCreate();
  FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(kChessFamily));
  FcCharSet* wanted = FcCharSetCreate();
  for (char32_t code = kWhiteKing; code < kBlackKing + 6; ++code) FcCharSetAddChar(wanted, code);
  FcPatternAddCharSet(pattern, FC_CHARSET, wanted);
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  FcPattern* match = FcFontMatch(nullptr, pattern, &result);
  FcPatternDestroy(pattern);
  FcCharSet* has = nullptr;
  const bool complete = match != nullptr && FcPatternGetCharSet(match, FC_CHARSET, 0, &has) == FcResultMatch &&
                        FcCharSetIsSubset(wanted, has);
  FcCharSetDestroy(wanted);
  if (!complete) {
    if (match != nullptr) FcPatternDestroy(match);
    throw std::runtime_error("no installed font has the chess glyphs (Debian package fonts-dejavu-core)");
  }
  return match;
}

struct Measured {
  unsigned long glyph = 0;
  cairo_text_extents_t ink{};
};

Measured Measure(cairo_scaled_font_t* font, char32_t code) {
  const std::string text = Utf8Of(code);
  cairo_glyph_t* glyphs = nullptr;
  int count = 0;
  Measured measured;
  if (cairo_scaled_font_text_to_glyphs(font, 0, 0, text.data(), static_cast<int>(text.size()), &glyphs, &count, nullptr,
                                       nullptr, nullptr) != CAIRO_STATUS_SUCCESS ||
      count != 1)
    throw std::runtime_error("the chess font lacks a glyph it was chosen for");
  measured.glyph = glyphs[0].index;
  glyphs[0].x = glyphs[0].y = 0;
  cairo_scaled_font_glyph_extents(font, glyphs, 1, &measured.ink);
  cairo_glyph_free(glyphs);
  auto unit = [](double& value) { value /= kMeasureSize; };
  unit(measured.ink.x_bearing);
  unit(measured.ink.y_bearing);
  unit(measured.ink.width);
  unit(measured.ink.height);
  return measured;
}

// The outer contours of a glyph, those that lie inside no other: its shape with every hole
// closed.
BoardFonts::Path OuterContours(cairo_font_face_t* face, unsigned long glyph) {
  cairo_surface_t* scratch = cairo_image_surface_create(CAIRO_FORMAT_A8, 1, 1);
  cairo_t* cr = cairo_create(scratch);
  cairo_set_font_face(cr, face);
  cairo_set_font_size(cr, kMeasureSize);
  cairo_font_options_t* options = cairo_font_options_create();
  cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
  cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
  cairo_set_font_options(cr, options);
  cairo_font_options_destroy(options);
  const cairo_glyph_t at{glyph, 0, 0};
  cairo_glyph_path(cr, &at, 1);
  cairo_path_t* path = cairo_copy_path(cr);

  struct Contour {
    BoardFonts::Path segments;
    double left = 1e9, top = 1e9, right = -1e9, bottom = -1e9;
  };
  std::vector<Contour> contours;
  for (int i = 0; i < path->num_data; i += path->data[i].header.length) {
    const cairo_path_data_t& header = path->data[i];
    BoardFonts::PathSegment segment;
    int points = 0;
    switch (header.header.type) {
      case CAIRO_PATH_MOVE_TO: segment.kind = BoardFonts::PathSegment::Move, points = 1; contours.emplace_back(); break;
      case CAIRO_PATH_LINE_TO: segment.kind = BoardFonts::PathSegment::Line, points = 1; break;
      case CAIRO_PATH_CURVE_TO: segment.kind = BoardFonts::PathSegment::Curve, points = 3; break;
      case CAIRO_PATH_CLOSE_PATH: segment.kind = BoardFonts::PathSegment::Close; break;
    }
    if (contours.empty()) continue;
    Contour& contour = contours.back();
    for (int p = 0; p < points; ++p) {
      const double x = path->data[i + 1 + p].point.x / kMeasureSize, y = path->data[i + 1 + p].point.y / kMeasureSize;
      segment.points[static_cast<std::size_t>(2 * p)] = x;
      segment.points[static_cast<std::size_t>(2 * p + 1)] = y;
      contour.left = std::min(contour.left, x), contour.right = std::max(contour.right, x);
      contour.top = std::min(contour.top, y), contour.bottom = std::max(contour.bottom, y);
    }
    contour.segments.push_back(segment);
  }
  cairo_path_destroy(path);
  cairo_destroy(cr);
  cairo_surface_destroy(scratch);

  auto inside = [](const Contour& a, const Contour& b) {
    return &a != &b && a.left >= b.left && a.right <= b.right && a.top >= b.top && a.bottom <= b.bottom;
  };
  BoardFonts::Path outer;
  for (const Contour& contour : contours)
    if (std::none_of(contours.begin(), contours.end(), [&](const Contour& other) { return inside(contour, other); }))
      outer.insert(outer.end(), contour.segments.begin(), contour.segments.end());
  return outer;
}

// The body font's glyphs: the shapes, owned by the face, which a PDF may draw from until it is
// finished, after the fonts that made it are gone.
using Bodies = std::array<BoardFonts::Path, 6>;
constexpr cairo_user_data_key_t kBodiesKey{};

cairo_status_t RenderBody(cairo_scaled_font_t* font, unsigned long glyph, cairo_t* cr, cairo_text_extents_t*) {
  const auto* bodies = static_cast<const Bodies*>(
      cairo_font_face_get_user_data(cairo_scaled_font_get_font_face(font), &kBodiesKey));
  if (bodies == nullptr || glyph >= bodies->size()) return CAIRO_STATUS_SUCCESS;
  for (const BoardFonts::PathSegment& segment : (*bodies)[glyph]) {
    const auto& p = segment.points;
    switch (segment.kind) {
      case BoardFonts::PathSegment::Move: cairo_move_to(cr, p[0], p[1]); break;
      case BoardFonts::PathSegment::Line: cairo_line_to(cr, p[0], p[1]); break;
      case BoardFonts::PathSegment::Curve: cairo_curve_to(cr, p[0], p[1], p[2], p[3], p[4], p[5]); break;
      case BoardFonts::PathSegment::Close: cairo_close_path(cr); break;
    }
  }
  cairo_fill(cr);
  return CAIRO_STATUS_SUCCESS;
}

cairo_font_face_t* MakeBodyFace(std::unique_ptr<Bodies> bodies) {
  cairo_font_face_t* face = cairo_user_font_face_create();
  cairo_user_font_face_set_render_glyph_func(face, RenderBody);
  if (cairo_font_face_set_user_data(face, &kBodiesKey, bodies.get(),
                                    [](void* data) { delete static_cast<Bodies*>(data); }) == CAIRO_STATUS_SUCCESS)
    bodies.release();
  return face;
}

}  // namespace

BoardExtent MeasureBoard(const BoardStyle& style) {
  const double s = style.squareSize;
  const double frame = FrameWidth(s);
  BoardExtent extent;
  extent.squaresLeft = (style.coordinates ? kRankColumn * s : 0) + frame;
  extent.squaresTop = frame;
  extent.width = extent.squaresLeft + 8 * s + frame + kMarkColumn * s;
  extent.height = frame + 8 * s + frame + (style.coordinates ? kFileRow * s : 0);
  return extent;
}

double SquareSizeForWidth(double width, const BoardStyle& style) {
  // The width grows with the square size, by the same factor whenever the frame is thicker
  // than its least width.
  const double perPoint = (style.coordinates ? kRankColumn : 0) + 8 + kMarkColumn;
  double size = (width - 2 * kMinFrame) / perPoint;
  if (size * kFrame > kMinFrame) size = width / (perPoint + 2 * kFrame);
  return std::max(size, 0.0);
}

BoardFonts::BoardFonts() {
  FcPattern* match = MatchChessFont();
  FcChar8* family = nullptr;
  if (FcPatternGetString(match, FC_FAMILY, 0, &family) == FcResultMatch) family_ = reinterpret_cast<const char*>(family);
  face_ = cairo_ft_font_face_create_for_pattern(match);
  FcPatternDestroy(match);  // the face holds its own reference

  cairo_matrix_t size, identity;
  cairo_matrix_init_scale(&size, kMeasureSize, kMeasureSize);
  cairo_matrix_init_identity(&identity);
  cairo_font_options_t* options = cairo_font_options_create();
  cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
  cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
  cairo_scaled_font_t* font = cairo_scaled_font_create(face_, &size, &identity, options);
  cairo_font_options_destroy(options);
  try {
    // One scale for every man: the tallest and the widest fit the square, and all stand on one
    // baseline, the set centred from top to bottom.
    double top = 0, bottom = 0, widest = 0;
    for (int piece = Pawn; piece <= King; ++piece)
      for (bool solid : {false, true}) {
        const Measured man = Measure(font, (solid ? kBlackKing : kWhiteKing) + kKingOffset[piece]);
        men_[static_cast<std::size_t>(piece)][solid ? 1 : 0] = {man.glyph, man.ink.x_bearing + man.ink.width / 2};
        top = std::min(top, man.ink.y_bearing);
        bottom = std::max(bottom, man.ink.y_bearing + man.ink.height);
        widest = std::max(widest, man.ink.width);
      }
    auto bodies = std::make_unique<Bodies>();
    for (int piece = Pawn; piece <= King; ++piece)
      (*bodies)[static_cast<std::size_t>(piece)] = OuterContours(face_, ManGlyph(piece, true).glyph);
    bodyFace_ = MakeBodyFace(std::move(bodies));
    manSize_ = std::min(kManRoom / (bottom - top), kManRoom / widest);
    manBaseline_ = (1 - (bottom - top) * manSize_) / 2 - top * manSize_;

    // Letters and digits each keep one baseline: their row is centred on an "a" and a "1".
    const Measured letter = Measure(font, U'a');
    const Measured digit = Measure(font, U'1');
    for (int n = 0; n < 8; ++n) {
      const Measured file = Measure(font, static_cast<char32_t>(U'a' + n));
      const Measured rank = Measure(font, static_cast<char32_t>(U'1' + n));
      labels_[static_cast<std::size_t>(n)] = {file.glyph, file.ink.x_bearing + file.ink.width / 2,
                                              letter.ink.y_bearing + letter.ink.height / 2};
      labels_[static_cast<std::size_t>(8 + n)] = {rank.glyph, rank.ink.x_bearing + rank.ink.width / 2,
                                                  digit.ink.y_bearing + digit.ink.height / 2};
    }
  } catch (...) {
    cairo_scaled_font_destroy(font);
    cairo_font_face_destroy(face_);
    throw;
  }
  cairo_scaled_font_destroy(font);
}

BoardFonts::~BoardFonts() {
  cairo_font_face_destroy(bodyFace_);
  cairo_font_face_destroy(face_);
}

void DrawBoard(cairo_t* cr, double x, double y, const Diagram& diagram, const BoardStyle& style,
               const BoardFonts& fonts) {
  const double s = style.squareSize;
  const double frame = FrameWidth(s);
  const BoardExtent extent = MeasureBoard(style);
  cairo_save(cr);
  cairo_translate(cr, x + extent.squaresLeft, y + extent.squaresTop);

  // The light tone under the whole board, the dark squares as one path over it.
  cairo_set_source_rgb(cr, kLightSquareTone, kLightSquareTone, kLightSquareTone);
  cairo_rectangle(cr, 0, 0, 8 * s, 8 * s);
  cairo_fill(cr);
  for (int row = 0; row < 8; ++row)
    for (int column = 0; column < 8; ++column)
      if (IsDarkSquare(column, 7 - row)) cairo_rectangle(cr, column * s, row * s, s, s);
  cairo_set_source_rgb(cr, kDarkSquareTone, kDarkSquareTone, kDarkSquareTone);
  cairo_fill(cr);

  cairo_set_source_rgb(cr, 0, 0, 0);
  cairo_set_line_width(cr, frame);
  cairo_rectangle(cr, -frame / 2, -frame / 2, 8 * s + frame, 8 * s + frame);
  cairo_stroke(cr);

  // A white man is the solid shape in white under the outline in black, so that the dark
  // tone does not show through him; a black man is the solid shape in black.
  const double manSize = s * fonts.ManSize();
  std::vector<cairo_glyph_t> bodies, ink;
  for (int row = 0; row < 8; ++row)
    for (int column = 0; column < 8; ++column) {
      const SquareCode code = diagram.squares[static_cast<std::size_t>(column * 8 + 7 - row)];
      if (code < 2 || code > 25) continue;
      const int piece = (code - 2) / 4;
      const bool black = ((code - 2) & 2) != 0;
      auto place = [&](const BoardFonts::Man& man) {
        return cairo_glyph_t{man.glyph, column * s + s / 2 - man.centreX * manSize, row * s + fonts.ManBaseline() * s};
      };
      if (!black) {
        cairo_glyph_t body = place(fonts.ManGlyph(piece, true));
        body.index = static_cast<unsigned long>(piece);  // the body font's glyph of the piece
        bodies.push_back(body);
      }
      ink.push_back(place(fonts.ManGlyph(piece, black)));
    }
  cairo_set_font_size(cr, manSize);
  if (!bodies.empty()) {
    cairo_set_font_face(cr, fonts.BodyFace());
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_show_glyphs(cr, bodies.data(), static_cast<int>(bodies.size()));
  }
  cairo_set_source_rgb(cr, 0, 0, 0);
  cairo_set_font_face(cr, fonts.Face());
  if (!ink.empty()) cairo_show_glyphs(cr, ink.data(), static_cast<int>(ink.size()));

  if (style.coordinates) {
    const double labelSize = s * kLabelSize;
    std::vector<cairo_glyph_t> labels;
    for (int n = 0; n < 8; ++n) {
      const int index = style.turned ? 7 - n : n;  // the file of column n, the rank of row 7 - n
      const BoardFonts::Label& file = fonts.FileLabel(index);
      labels.push_back({file.glyph, n * s + s / 2 - file.centreX * labelSize,
                        8 * s + frame + kFileRow * s / 2 - file.centreY * labelSize});
      const BoardFonts::Label& rank = fonts.RankLabel(index);
      labels.push_back({rank.glyph, -frame - kRankColumn * s / 2 - rank.centreX * labelSize,
                        (7 - n) * s + s / 2 - rank.centreY * labelSize});
    }
    cairo_set_font_size(cr, labelSize);
    cairo_show_glyphs(cr, labels.data(), static_cast<int>(labels.size()));
  }

  if (style.sideToMove != SideToMove::Unknown) {
    // Beside the first row of the side to move: White's below unless the board is turned.
    const bool white = style.sideToMove == SideToMove::White;
    const double row = white != style.turned ? 7 : 0;
    cairo_new_path(cr);
    cairo_arc(cr, 8 * s + frame + kMarkColumn * s / 2, row * s + s / 2, kMarkRadius * s, 0, 2 * 3.14159265358979);
    if (white) {
      cairo_set_source_rgb(cr, 1, 1, 1);
      cairo_fill_preserve(cr);
      cairo_set_source_rgb(cr, 0, 0, 0);
      cairo_set_line_width(cr, frame);
      cairo_stroke(cr);
    } else {
      cairo_fill(cr);
    }
  }
  cairo_restore(cr);
}
