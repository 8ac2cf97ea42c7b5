#include "book/shaped_text.h"

#include <hb.h>

#include <algorithm>

namespace {

// Shaped pieces kept before the cache starts again: a vocabulary far larger than a book's;
// lines still waiting for their page keep their pieces alive.
constexpr std::size_t kCacheLimit = 20'000;

// The code point at text[at], and the bytes it takes; a stray byte reads as itself.
char32_t NextCodePoint(std::string_view text, std::size_t at, std::size_t& length) {
  const auto lead = static_cast<std::uint8_t>(text[at]);
  length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 1;
  if (length == 1 || at + length > text.size()) {
    length = 1;
    return lead;
  }
  char32_t c = length == 2 ? lead & 0x1F : length == 3 ? lead & 0x0F : lead & 0x07;
  for (std::size_t i = 1; i < length; ++i) c = (c << 6) | (static_cast<std::uint8_t>(text[at + i]) & 0x3F);
  return c;
}

// Signs that fonts seldom have: the upper and the lower sign they are made of.
struct StackedSign {
  char32_t sign, upper, lower;
};
constexpr StackedSign kStackedSigns[] = {
    {0x2A72, U'+', U'='},  // White stands slightly better
    {0x2A71, U'=', U'+'},  // Black stands slightly better
};
// The stacked signs' size and where their halves stand, in ems of the text size.
constexpr double kStackScale = 0.8;
constexpr double kUpperRaise = 0.33, kLowerDrop = 0.07;
constexpr double kInkMargin = 0.05;  // beside a sign set by its ink, in ems

}  // namespace

ShapedTextRef TextShaper::Shape(std::string_view utf8, TextStyle style) {
  key_.assign(1, static_cast<char>('0' + static_cast<int>(style)));
  key_.append(utf8);
  if (auto found = cache_.find(key_); found != cache_.end()) return found->second;
  if (cache_.size() >= kCacheLimit) cache_.clear();
  auto shaped = std::make_shared<const ShapedText>(ShapeNew(utf8, style));
  cache_.emplace(key_, shaped);
  return shaped;
}

double TextShaper::SpaceWidth(TextStyle style) { return Shape(" ", style)->width; }

ShapedText TextShaper::ShapeNew(std::string_view utf8, TextStyle style) const {
  ShapedText shaped;
  const int textFace = BookFonts::TextFace(style);
  const int signsFace = BookFonts::SignsFace(style);
  std::size_t start = 0;
  int runFace = -1;
  auto finish = [&](std::size_t end) {
    if (runFace < 0 || end <= start) return;
    GlyphRun run;
    run.face = runFace;
    run.scale = fonts_.Face(runFace).sizeFactor;
    ShapeRun(run, utf8.substr(start, end - start));
    shaped.width += run.width;
    shaped.runs.push_back(std::move(run));
  };
  for (std::size_t at = 0, length = 0; at < utf8.size(); at += length) {
    const char32_t c = NextCodePoint(utf8, at, length);
    const bool fromSigns = IsFigurine(c) || fonts_.Face(textFace).GlyphOf(c) == 0;
    if (fromSigns && fonts_.Face(signsFace).GlyphOf(c) == 0) {
      GlyphRun stacked;
      if (ComposeSign(stacked, c, utf8.substr(at, length), textFace)) {
        finish(at);
        shaped.width += stacked.width;
        shaped.runs.push_back(std::move(stacked));
        start = at + length;
        runFace = -1;
        continue;
      }
    }
    const int face = fromSigns ? signsFace : textFace;
    if (face != runFace) {
      finish(at);
      start = at;
      runFace = face;
    }
  }
  finish(utf8.size());
  return shaped;
}

bool TextShaper::ComposeSign(GlyphRun& run, char32_t c, std::string_view utf8, int faceId) const {
  const StackedSign* stacked = nullptr;
  for (const StackedSign& sign : kStackedSigns)
    if (sign.sign == c) stacked = &sign;
  if (stacked == nullptr) return false;
  const TypeFace& face = fonts_.Face(faceId);
  const std::uint32_t upper = face.GlyphOf(stacked->upper), lower = face.GlyphOf(stacked->lower);
  if (upper == 0 || lower == 0) return false;
  const double toEms = kStackScale / face.unitsPerEm;
  const double upperWidth = hb_font_get_glyph_h_advance(face.hb, upper) * toEms;
  const double lowerWidth = hb_font_get_glyph_h_advance(face.hb, lower) * toEms;
  run.face = faceId;
  run.scale = kStackScale;
  run.width = std::max(upperWidth, lowerWidth);
  run.glyphs = {upper, lower};
  run.x = {static_cast<float>((run.width - upperWidth) / 2), static_cast<float>((run.width - lowerWidth) / 2)};
  run.y = {static_cast<float>(-kUpperRaise), static_cast<float>(kLowerDrop)};
  run.utf8.assign(utf8);
  run.clusters = {{static_cast<int>(utf8.size()), 2}};
  return true;
}

void TextShaper::ShapeRun(GlyphRun& run, std::string_view utf8) const {
  const TypeFace& face = fonts_.Face(run.face);
  hb_buffer_t* buffer = hb_buffer_create();
  hb_buffer_add_utf8(buffer, utf8.data(), static_cast<int>(utf8.size()), 0, static_cast<int>(utf8.size()));
  hb_buffer_set_direction(buffer, HB_DIRECTION_LTR);
  hb_buffer_set_script(buffer, HB_SCRIPT_LATIN);
  hb_buffer_guess_segment_properties(buffer);
  hb_shape(face.hb, buffer, nullptr, 0);
  unsigned count = 0;
  const hb_glyph_info_t* info = hb_buffer_get_glyph_infos(buffer, &count);
  const hb_glyph_position_t* position = hb_buffer_get_glyph_positions(buffer, &count);
  const double toEms = run.scale / face.unitsPerEm;
  // The sign font's figurines and signs stand wide in their cells: they are set by their ink,
  // with a narrow margin, so that "\u2658f3" reads as one word.
  const bool byInk = run.face == BookFonts::kSignsRegular || run.face == BookFonts::kSignsBold;
  double x = 0;
  run.utf8.assign(utf8);
  run.glyphs.reserve(count);
  run.x.reserve(count);
  bool monotonic = true;
  for (unsigned i = 0; i < count; ++i) {
    run.glyphs.push_back(info[i].codepoint);
    hb_glyph_extents_t ink{};
    if (byInk && hb_font_get_glyph_extents(face.hb, info[i].codepoint, &ink) && ink.width > 0) {
      const double margin = kInkMargin * face.unitsPerEm;
      run.x.push_back(static_cast<float>(x + (margin - ink.x_bearing) * toEms));
      x += (ink.width + 2 * margin) * toEms;
      continue;
    }
    run.x.push_back(static_cast<float>(x + position[i].x_offset * toEms));
    x += position[i].x_advance * toEms;
    if (i > 0 && info[i].cluster < info[i - 1].cluster) monotonic = false;
  }
  run.width = x;
  if (!monotonic || count == 0) {
    run.clusters.push_back({static_cast<int>(utf8.size()), static_cast<int>(count)});
  } else {
    for (unsigned i = 0; i < count;) {
      unsigned j = i;
      while (j < count && info[j].cluster == info[i].cluster) ++j;
      const unsigned end = j < count ? info[j].cluster : static_cast<unsigned>(utf8.size());
      run.clusters.push_back({static_cast<int>(end - info[i].cluster), static_cast<int>(j - i)});
      i = j;
    }
    // Bytes before the first glyph's cluster (none for left-to-right text) join the first.
    run.clusters.front().first += static_cast<int>(info[0].cluster);
  }
  hb_buffer_destroy(buffer);
}
