#pragma once
// The type of a book page: a serif family in four styles for the text, found through
// fontconfig, and a sans face for the figurines and the signs the serif lacks. Each face is
// opened once for HarfBuzz (shaping, widths) and once for cairo (drawing, embedding).
#include <array>
#include <cstdint>
#include <memory>
#include <string>

typedef struct hb_font_t hb_font_t;
typedef struct _cairo_font_face cairo_font_face_t;

enum class TextStyle : std::uint8_t { Roman, Bold, Italic, BoldItalic };
inline constexpr int kTextStyles = 4;

// One font file in use: its glyphs are measured in units of unitsPerEm.
struct TypeFace {
  std::string path;
  std::string family;
  hb_font_t* hb = nullptr;
  cairo_font_face_t* cairo = nullptr;
  double unitsPerEm = 1000;
  // Figurines and signs are drawn at this share of the text size, so that they stand as tall
  // as the capitals beside them.
  double sizeFactor = 1.0;

  // The glyph of code point c, or 0 when the face has none.
  std::uint32_t GlyphOf(char32_t c) const;
};

class BookFonts {
 public:
  // The faces found on this system, or nullptr with the reason in problem.
  static std::unique_ptr<BookFonts> Load(std::string& problem);
  ~BookFonts();
  BookFonts(const BookFonts&) = delete;
  BookFonts& operator=(const BookFonts&) = delete;

  // Face ids: the four text styles, then the sign faces (regular, bold).
  static constexpr int kSignsRegular = kTextStyles;
  static constexpr int kSignsBold = kTextStyles + 1;
  static constexpr int kFaces = kTextStyles + 2;

  const TypeFace& Face(int id) const { return faces_[static_cast<std::size_t>(id)]; }
  static int TextFace(TextStyle style) { return static_cast<int>(style); }
  static int SignsFace(TextStyle style) {
    return style == TextStyle::Bold || style == TextStyle::BoldItalic ? kSignsBold : kSignsRegular;
  }

 private:
  BookFonts() = default;
  std::array<TypeFace, kFaces> faces_;
};
