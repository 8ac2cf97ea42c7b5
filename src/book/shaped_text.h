#pragma once
// Pieces of text shaped by HarfBuzz, kept in a cache: a book repeats its words and moves
// ("Nf3", "the", "exd5") thousands of times, and each is shaped once.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "book/book_fonts.h"

// A run of glyphs of one face with the text they stand for, so that the PDF keeps the text.
struct GlyphRun {
  int face = 0;
  double scale = 1;               // the face's size as a share of the text size
  std::vector<std::uint32_t> glyphs;
  std::vector<float> x;           // each glyph's origin from the run's start, in ems of the text size
  std::vector<float> y;           // below the baseline, in ems; empty when every glyph is on it
  std::string utf8;
  // (bytes, glyphs) of each cluster, in order: how the glyphs map back to utf8.
  std::vector<std::pair<int, int>> clusters;
  double width = 0;               // in ems of the text size
};

struct ShapedText {
  std::vector<GlyphRun> runs;
  double width = 0;  // in ems of the text size
};
using ShapedTextRef = std::shared_ptr<const ShapedText>;

class TextShaper {
 public:
  explicit TextShaper(const BookFonts& fonts) : fonts_(fonts) {}

  // utf8 set in style: each character from the style's face when it has it, else from the
  // sign face of the same weight; figurines always from the sign face.
  ShapedTextRef Shape(std::string_view utf8, TextStyle style);
  // The width of a blank of the style, in ems.
  double SpaceWidth(TextStyle style);
  const BookFonts& Fonts() const { return fonts_; }

 private:
  ShapedText ShapeNew(std::string_view utf8, TextStyle style) const;
  void ShapeRun(GlyphRun& run, std::string_view utf8) const;
  // A sign no face has, put together from two glyphs of the text face one above the other;
  // false when c is none of those signs.
  bool ComposeSign(GlyphRun& run, char32_t c, std::string_view utf8, int face) const;

  const BookFonts& fonts_;
  std::unordered_map<std::string, ShapedTextRef> cache_;
  std::string key_;
};

// Code points of figurines (white king .. white pawn, U+2654..U+2659) are drawn from the sign
// face in every style.
constexpr bool IsFigurine(char32_t c) { return c >= 0x2654 && c <= 0x265F; }
