/*
 * Finds the font files of a book through fontconfig and opens each one twice, as a HarfBuzz font
 * for measuring and as a cairo face for drawing. Load first settles on one text family that has
 * all four styles, then opens those faces, then the two sign faces, and last scales the signs
 * against the text, which needs both sets open. Any failure gives nullptr with a reason, and the
 * destructor releases whatever had been opened by then.
 */
#include "book/book_fonts.h"

#include <cairo-ft.h>
#include <fontconfig/fontconfig.h>
#include <hb.h>

#include <algorithm>
#include <string_view>

namespace {

// The text families in the order they are wanted: the first one installed in all four styles
// is taken.
constexpr std::array<std::string_view, 3> kTextFamilies{"TeX Gyre Pagella", "TeX Gyre Termes", "DejaVu Serif"};
constexpr std::string_view kSignsFamily = "DejaVu Sans";

struct StyleQuery {
  int weight;
  int slant;
};
// Indexed by TextStyle, so the order must follow that enum. Load also relies on the first two
// entries being upright regular and bold, the only styles asked for the sign faces.
constexpr std::array<StyleQuery, kTextStyles> kStyleQueries{{
    {FC_WEIGHT_REGULAR, FC_SLANT_ROMAN},
    {FC_WEIGHT_BOLD, FC_SLANT_ROMAN},
    {FC_WEIGHT_REGULAR, FC_SLANT_ITALIC},
    {FC_WEIGHT_BOLD, FC_SLANT_ITALIC},
}};

// The file fontconfig gives for the family and style, only when it really is that family.
bool FindFace(std::string_view family, StyleQuery style, std::string& path, int& index) {
  const std::string name(family);
  FcPattern* pattern = FcPatternCreate();
  FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(name.c_str()));
  FcPatternAddInteger(pattern, FC_WEIGHT, style.weight);
  FcPatternAddInteger(pattern, FC_SLANT, style.slant);
  FcPatternAddBool(pattern, FC_OUTLINE, FcTrue);
  // Both substitutions must come before the match. They may add fallback families, and FcFontMatch
  // returns the nearest font rather than failing on another name, hence the comparison of names
  // below.
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  FcPattern* match = FcFontMatch(nullptr, pattern, &result);
  FcPatternDestroy(pattern);
  if (match == nullptr) return false;
  // These strings belong to match, so the path is copied out before match is destroyed.
  FcChar8* found = nullptr;
  FcChar8* file = nullptr;
  int weight = 0, slant = 0;
  bool ok = FcPatternGetString(match, FC_FAMILY, 0, &found) == FcResultMatch &&
            name == reinterpret_cast<const char*>(found) &&
            FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch &&
            FcPatternGetInteger(match, FC_WEIGHT, 0, &weight) == FcResultMatch &&
            FcPatternGetInteger(match, FC_SLANT, 0, &slant) == FcResultMatch;
  // A family without a bold or an italic would be given its roman: that is no real style.
  ok = ok && (weight >= FC_WEIGHT_BOLD) == (style.weight >= FC_WEIGHT_BOLD) &&
       (slant != FC_SLANT_ROMAN) == (style.slant != FC_SLANT_ROMAN);
  if (ok) {
    path = reinterpret_cast<const char*>(file);
    if (FcPatternGetInteger(match, FC_INDEX, 0, &index) != FcResultMatch) index = 0;
  }
  FcPatternDestroy(match);
  return ok;
}

// Opens the same file and index for both libraries, so that glyph numbers found by HarfBuzz mean
// the same glyphs to cairo. On false, face may already hold handles; they stay with it for
// ~BookFonts to release.
bool OpenFace(TypeFace& face, std::string_view family, const std::string& path, int index) {
  hb_blob_t* blob = hb_blob_create_from_file_or_fail(path.c_str());
  if (blob == nullptr) return false;
  hb_face_t* hbFace = hb_face_create(blob, static_cast<unsigned>(index));
  hb_blob_destroy(blob);
  face.unitsPerEm = hb_face_get_upem(hbFace);
  face.hb = hb_font_create(hbFace);
  hb_face_destroy(hbFace);
  // With the scale equal to the em, HarfBuzz reports in font units, and dividing by unitsPerEm
  // gives ems.
  hb_font_set_scale(face.hb, static_cast<int>(face.unitsPerEm), static_cast<int>(face.unitsPerEm));

  FcPattern* pattern = FcPatternCreate();
  FcPatternAddString(pattern, FC_FILE, reinterpret_cast<const FcChar8*>(path.c_str()));
  FcPatternAddInteger(pattern, FC_INDEX, index);
  // Outlines as they are: no hinting, which would bend the widths HarfBuzz measured.
  FcPatternAddBool(pattern, FC_HINTING, FcFalse);
  face.cairo = cairo_ft_font_face_create_for_pattern(pattern);
  FcPatternDestroy(pattern);
  face.path = path;
  face.family = std::string(family);
  return cairo_font_face_status(face.cairo) == CAIRO_STATUS_SUCCESS;
}

// The height of the glyph of c above the baseline, in ems.
double HeightOf(const TypeFace& face, char32_t c) {
  hb_glyph_extents_t extents{};
  const std::uint32_t glyph = face.GlyphOf(c);
  if (glyph == 0 || !hb_font_get_glyph_extents(face.hb, glyph, &extents)) return 0;
  return extents.y_bearing / face.unitsPerEm;
}

}  // namespace

std::uint32_t TypeFace::GlyphOf(char32_t c) const {
  hb_codepoint_t glyph = 0;
  return hb_font_get_nominal_glyph(hb, c, &glyph) ? glyph : 0;
}

std::unique_ptr<BookFonts> BookFonts::Load(std::string& problem) {
  std::unique_ptr<BookFonts> fonts(new BookFonts());
  std::array<std::string, kTextStyles> paths;
  std::array<int, kTextStyles> indices{};
  std::string_view family;
  for (const std::string_view candidate : kTextFamilies) {
    bool all = true;
    // Stops at the first missing style. Paths left from a rejected family do no harm, since an
    // accepted one overwrites all four.
    for (int s = 0; s < kTextStyles && all; ++s) all = FindFace(candidate, kStyleQueries[s], paths[s], indices[s]);
    if (all) {
      family = candidate;
      break;
    }
  }
  if (family.empty()) {
    problem = "no serif font with bold and italic found (install fonts-texgyre or fonts-dejavu-core)";
    return nullptr;
  }
  for (int s = 0; s < kTextStyles; ++s)
    if (!OpenFace(fonts->faces_[s], family, paths[s], indices[s])) {
      problem = paths[s] + ": cannot be read as a font";
      return nullptr;
    }
  // bold serves as an index three times: into the queries, from kSignsRegular to kSignsBold, and
  // below to the Roman and Bold text faces.
  for (int bold = 0; bold < 2; ++bold) {
    std::string path;
    int index = 0;
    if (!FindFace(kSignsFamily, kStyleQueries[bold], path, index) ||
        !OpenFace(fonts->faces_[kSignsRegular + bold], kSignsFamily, path, index)) {
      problem = "no font with figurines found (install fonts-dejavu-core)";
      return nullptr;
    }
  }
  // Figurines as tall as the text's capitals: the king against the "K" of the text.
  for (int bold = 0; bold < 2; ++bold) {
    TypeFace& signs = fonts->faces_[kSignsRegular + bold];
    const double king = HeightOf(signs, U'\u2654');
    const double capital = HeightOf(fonts->faces_[bold], U'K');
    // A capital of 0.66 em and a king of 0.75 em give 0.88 * 1.08, about 0.95. If either glyph is
    // missing its height is 0 and the factor stays 1.
    if (king > 0 && capital > 0) signs.sizeFactor = std::clamp(capital / king * 1.08, 0.5, 1.5);
  }
  return fonts;
}

// The null checks matter when Load gives up halfway and some faces were never opened.
BookFonts::~BookFonts() {
  for (TypeFace& face : faces_) {
    if (face.hb != nullptr) hb_font_destroy(face.hb);
    if (face.cairo != nullptr) cairo_font_face_destroy(face.cairo);
  }
}
