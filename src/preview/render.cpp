#include "render.h"

#include <cairo-ft.h>
#include <cairo-pdf.h>
#include <cairo.h>
#include <fontconfig/fontconfig.h>
#include <libdeflate.h>

#include <unistd.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <map>
#include <new>
#include <span>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "dot_regions.h"
#include "platform/part_file.h"

namespace preview {
namespace {

constexpr double kPointsPerInch = 72.0;
constexpr const char* kTextFamily = "Nimbus Mono PS";

cairo_font_face_t* LoadFace(const char* style) {
  FcPattern* pattern = FcPatternCreate();
  FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(kTextFamily));
  FcPatternAddString(pattern, FC_STYLE, reinterpret_cast<const FcChar8*>(style));
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  FcPattern* match = FcFontMatch(nullptr, pattern, &result);
  FcPatternDestroy(pattern);
  FcChar8* family = nullptr;
  // Another family would print at other widths than the printer's 10 pitch.
  if (match == nullptr || FcPatternGetString(match, FC_FAMILY, 0, &family) != FcResultMatch ||
      std::string(reinterpret_cast<const char*>(family)) != kTextFamily) {
    if (match != nullptr) FcPatternDestroy(match);
    throw std::runtime_error(std::string("the font ") + kTextFamily + " " + style +
                             " is not installed (Debian package fonts-urw-base35)");
  }
  cairo_font_face_t* face = cairo_ft_font_face_create_for_pattern(match);
  FcPatternDestroy(match);  // the face holds its own reference
  return face;
}

// Cairo packs 1-bit images with the first pixel in the lowest bit on little-endian hosts and in
// the highest bit on big-endian ones; the page keeps the leftmost dot in the highest bit.
unsigned char ToCairoA1(std::uint8_t byte) {
  if constexpr (std::endian::native == std::endian::big) return byte;
  byte = static_cast<std::uint8_t>((byte & 0xF0) >> 4 | (byte & 0x0F) << 4);
  byte = static_cast<std::uint8_t>((byte & 0xCC) >> 2 | (byte & 0x33) << 2);
  return static_cast<std::uint8_t>((byte & 0xAA) >> 1 | (byte & 0x55) << 1);
}

using SurfacePtr = std::unique_ptr<cairo_surface_t, void (*)(cairo_surface_t*)>;

// Rows of the dot map with every dot grown to the size of the ink it leaves; blank rows stay
// blank across and give nothing down.
std::vector<std::uint8_t> InkRows(const Page& page) {
  const int stride = page.Stride();
  std::vector<std::uint8_t> rows(page.Row(0), page.Row(0) + static_cast<std::size_t>(stride) * page.Height());
  std::vector<bool> blank(static_cast<std::size_t>(page.Height()));
  for (int y = 0; y < page.Height(); ++y) blank[static_cast<std::size_t>(y)] = BlankRow(page.Row(y), stride);
  for (int step = 0; step < page.InkAcross() / 2; ++step)
    for (int y = 0; y < page.Height(); ++y) {
      if (blank[static_cast<std::size_t>(y)]) continue;
      std::uint8_t* row = rows.data() + static_cast<std::size_t>(y) * stride;
      std::uint8_t carryLeft = 0;  // the bit that moves into this byte from the byte before
      for (int i = 0; i < stride; ++i) {
        const std::uint8_t byte = row[i];
        const std::uint8_t next = i + 1 < stride ? row[i + 1] : 0;
        row[i] = static_cast<std::uint8_t>(byte | byte >> 1 | carryLeft << 7 | byte << 1 | next >> 7);
        carryLeft = byte & 1;
      }
    }
  if (page.InkDown() > 1) {
    const std::vector<std::uint8_t> across = rows;
    const int reach = page.InkDown() / 2;
    for (int y = 0; y < page.Height(); ++y)
      for (int d = -reach; d <= reach; ++d) {
        const int from = y + d;
        if (d == 0 || from < 0 || from >= page.Height() || blank[static_cast<std::size_t>(from)]) continue;
        const std::uint8_t* source = across.data() + static_cast<std::size_t>(from) * stride;
        std::uint8_t* row = rows.data() + static_cast<std::size_t>(y) * stride;
        for (int i = 0; i < stride; ++i) row[i] |= source[i];
      }
  }
  return rows;
}

SurfacePtr RegionMask(const std::vector<std::uint8_t>& bits, int width, int height) {
  SurfacePtr mask(cairo_image_surface_create(CAIRO_FORMAT_A1, width, height), cairo_surface_destroy);
  cairo_surface_flush(mask.get());
  unsigned char* data = cairo_image_surface_get_data(mask.get());
  const int stride = cairo_image_surface_get_stride(mask.get());
  const int bytesPerRow = (width + 7) / 8;
  for (int y = 0; y < height; ++y)
    for (int i = 0; i < bytesPerRow; ++i)
      data[static_cast<std::size_t>(y) * stride + i] = ToCairoA1(bits[static_cast<std::size_t>(y) * bytesPerRow + i]);
  cairo_surface_mark_dirty(mask.get());
  return mask;
}

}  // namespace

// Masks of the small regions met so far, by their dots: a symbol or a glyph that comes again is
// the same image, which a PDF holds once.
class DotMasks {
 public:
  cairo_surface_t* MaskOf(const std::vector<std::uint8_t>& bits, int width, int height) {
    if (static_cast<long>(width) * height > kLargestKept) {
      uncached_ = RegionMask(bits, width, height);
      return uncached_.get();
    }
    std::string key(reinterpret_cast<const char*>(&width), sizeof width);
    key.append(reinterpret_cast<const char*>(&height), sizeof height);
    key.append(bits.begin(), bits.end());
    auto found = masks_.find(key);
    if (found == masks_.end()) {
      if (keptBytes_ > kMostBytesKept) {
        masks_.clear();
        keptBytes_ = 0;
      }
      keptBytes_ += key.size();
      found = masks_.emplace(std::move(key), RegionMask(bits, width, height)).first;
    }
    return found->second.get();
  }

 private:
  static constexpr long kLargestKept = 1024 * 1024;  // dots; a frame comes again with every diagram
  static constexpr std::size_t kMostBytesKept = 8 << 20;
  std::unordered_map<std::string, SurfacePtr> masks_;
  std::size_t keptBytes_ = 0;
  SurfacePtr uncached_{nullptr, cairo_surface_destroy};

 public:
  // A stamp's mask, known by the bits it shares with its glyph.
  cairo_surface_t* MaskOf(const Stamp& stamp) {
    auto found = stamps_.find(stamp.bits.get());
    if (found == stamps_.end()) {
      if (stamps_.size() >= kMostStampsKept) stamps_.clear();
      found = stamps_.emplace(stamp.bits.get(), KeptStamp{stamp.bits, RegionMask(*stamp.bits, stamp.width, stamp.height)}).first;
    }
    return found->second.mask.get();
  }

  // The stamps of a PDF as the glyphs of a font of their own: a page shows all of its stamps in
  // one run of glyphs, and the file holds each picture once, as a glyph. The glyph of a stamp,
  // or -1 when the font holds as many as it may.
  long GlyphOf(const Stamp& stamp) {
    auto found = glyphIndices_.find(stamp.bits.get());
    if (found != glyphIndices_.end()) return found->second;
    if (glyphs_.size() >= kMostStampsKept) return -1;
    glyphs_.push_back({stamp.bits, RegionMask(*stamp.bits, stamp.width, stamp.height)});
    return glyphIndices_.emplace(stamp.bits.get(), static_cast<long>(glyphs_.size()) - 1).first->second;
  }
  cairo_font_face_t* StampFace() {
    if (stampFace_ == nullptr) {
      stampFace_ = cairo_user_font_face_create();
      cairo_user_font_face_set_init_func(stampFace_, StampFontExtents);
      cairo_user_font_face_set_render_glyph_func(stampFace_, RenderStamp);
      cairo_font_face_set_user_data(stampFace_, &kStampsKey, this, nullptr);
    }
    return stampFace_;
  }
  // The dots of the page being drawn, grown or without its stamps: one buffer for every page.
  std::vector<std::uint8_t>& Scratch() { return scratch_; }

  DotMasks() = default;
  ~DotMasks() {
    if (stampFace_ != nullptr) {
      cairo_font_face_set_user_data(stampFace_, &kStampsKey, nullptr, nullptr);
      cairo_font_face_destroy(stampFace_);
    }
  }
  DotMasks(const DotMasks&) = delete;
  DotMasks& operator=(const DotMasks&) = delete;

 private:
  struct KeptStamp {
    std::shared_ptr<const std::vector<std::uint8_t>> bits;  // held, so that its address stays its own
    SurfacePtr mask;
  };

  // A glyph hangs below and right of its origin; the font's extents say how far one may reach,
  // for what is drawn is clipped to them.
  static cairo_status_t StampFontExtents(cairo_scaled_font_t*, cairo_t*, cairo_font_extents_t* extents) {
    extents->ascent = 0;
    extents->descent = extents->height = extents->max_x_advance = kFarthestReach;
    extents->max_y_advance = 0;
    return CAIRO_STATUS_SUCCESS;
  }

  // A glyph is its stamp's mask, its top left corner at the glyph's origin, a font unit a dot.
  static cairo_status_t RenderStamp(cairo_scaled_font_t* font, unsigned long glyph, cairo_t* cr,
                                    cairo_text_extents_t* extents) {
    auto* masks = static_cast<DotMasks*>(cairo_font_face_get_user_data(cairo_scaled_font_get_font_face(font), &kStampsKey));
    if (masks == nullptr || glyph >= masks->glyphs_.size()) return CAIRO_STATUS_USER_FONT_ERROR;
    cairo_pattern_t* pattern = cairo_pattern_create_for_surface(masks->glyphs_[glyph].mask.get());
    cairo_pattern_set_filter(pattern, CAIRO_FILTER_NEAREST);
    cairo_mask(cr, pattern);
    cairo_pattern_destroy(pattern);
    extents->x_advance = 0;
    return CAIRO_STATUS_SUCCESS;
  }

  static constexpr std::size_t kMostStampsKept = 4096;
  static constexpr double kFarthestReach = 1 << 16;  // dots; a glyph of PCL is at most 32767 across
  static inline cairo_user_data_key_t kStampsKey;  // its address names the masks a stamp font draws from
  std::unordered_map<const std::vector<std::uint8_t>*, KeptStamp> stamps_;
  std::vector<KeptStamp> glyphs_;
  std::unordered_map<const std::vector<std::uint8_t>*, long> glyphIndices_;
  cairo_font_face_t* stampFace_ = nullptr;
  std::vector<std::uint8_t> scratch_;
};

namespace {

void MaskAt(cairo_t* cr, cairo_surface_t* mask, int x, int y) {
  cairo_pattern_t* pattern = cairo_pattern_create_for_surface(mask);
  cairo_pattern_set_filter(pattern, CAIRO_FILTER_NEAREST);  // a dot is a dot, not a blur
  cairo_matrix_t at;
  cairo_matrix_init_translate(&at, -x, -y);
  cairo_pattern_set_matrix(pattern, &at);
  cairo_mask(cr, pattern);
  cairo_pattern_destroy(pattern);
}

// Calls each(map byte, stamp byte) for the bytes of the dot map a stamp's bits fall into.
template <typename Byte, typename Each>
void ForStampBytes(Byte* map, int stride, const Stamp& stamp, Each each) {
  const int bytesPerRow = (stamp.width + 7) / 8, shift = stamp.x % 8;
  for (int row = 0; row < stamp.height; ++row) {
    Byte* line = map + static_cast<std::size_t>(stamp.y + row) * stride + stamp.x / 8;
    const std::uint8_t* bits = stamp.bits->data() + static_cast<std::size_t>(row) * bytesPerRow;
    for (int i = 0; i < bytesPerRow; ++i) {
      const int left = stamp.width - 8 * i;
      const std::uint8_t byte = left >= 8 ? bits[i] : static_cast<std::uint8_t>(bits[i] & (0xFF00 >> left));
      if (byte == 0) continue;
      each(line[i], static_cast<std::uint8_t>(byte >> shift));
      if (shift != 0 && static_cast<std::uint8_t>(byte << (8 - shift)) != 0)
        each(line[i + 1], static_cast<std::uint8_t>(byte << (8 - shift)));
    }
  }
}

// The dots as the regions that hold them: solid ones as rectangles, the others as masks of
// their own size. The stamps whose dots are all on the page draw as pictures of their own,
// once for all their places, and leave the dots they cover out of the regions.
void DrawDots(cairo_t* cr, const Page& page, double unitsPerInch, DotMasks& masks) {
  if (!page.HasDots()) return;
  const bool grown = page.InkAcross() > 1 || page.InkDown() > 1;
  std::vector<std::uint8_t>& inked = masks.Scratch();
  inked.clear();
  if (grown) inked = InkRows(page);
  cairo_save(cr);
  cairo_scale(cr, unitsPerInch / page.XDpi(), unitsPerInch / page.YDpi());
  cairo_set_source_rgb(cr, 0, 0, 0);
  if (!grown && !page.Stamps().empty()) {
    inked.assign(page.Row(0), page.Row(0) + static_cast<std::size_t>(page.Stride()) * page.Height());
    // A PDF shows the stamps as glyphs; an image takes each as a mask.
    const bool vector = cairo_surface_get_type(cairo_get_target(cr)) == CAIRO_SURFACE_TYPE_PDF;
    std::vector<cairo_glyph_t> glyphs;
    for (const Stamp& stamp : page.Stamps()) {
      bool whole = true;  // a white fill may have taken dots out of it since
      ForStampBytes(page.Row(0), page.Stride(), stamp,
                    [&](const std::uint8_t& at, std::uint8_t bits) { whole = whole && (at & bits) == bits; });
      if (!whole) continue;
      ForStampBytes(inked.data(), page.Stride(), stamp, [](std::uint8_t& at, std::uint8_t bits) { at &= static_cast<std::uint8_t>(~bits); });
      const long glyph = vector ? masks.GlyphOf(stamp) : -1;
      if (glyph >= 0) {
        glyphs.push_back({static_cast<unsigned long>(glyph), static_cast<double>(stamp.x), static_cast<double>(stamp.y)});
      } else {
        MaskAt(cr, masks.MaskOf(stamp), stamp.x, stamp.y);
      }
    }
    if (!glyphs.empty()) {
      cairo_set_font_face(cr, masks.StampFace());
      cairo_set_font_size(cr, 1);
      cairo_show_glyphs(cr, glyphs.data(), static_cast<int>(glyphs.size()));
    }
  }
  const DotRows rows{inked.empty() ? page.Row(0) : inked.data(), page.Stride(), page.Height()};
  bool rectangles = false;
  for (const DotRegion& region : FindDotRegions(rows)) {
    if (region.solid) {
      cairo_rectangle(cr, region.x, region.y, region.width, region.height);
      rectangles = true;
      continue;
    }
    MaskAt(cr, masks.MaskOf(CutRegion(rows, region), region.width, region.height), region.x, region.y);
  }
  if (rectangles) {
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);  // on images: the pixels whose middles they cover, as the masks
    cairo_fill(cr);
  }
  cairo_restore(cr);
}

// Glyphs are looked up once per character, size and weight. Each glyph carries its character,
// so that the text of a PDF page can be searched and copied.
class GlyphRun {
 public:
  GlyphRun(cairo_t* cr, cairo_font_face_t* face, double size, cairo_antialias_t antialias) : cr_(cr) {
    cairo_matrix_t fontMatrix, identity;
    cairo_matrix_init_scale(&fontMatrix, size, size);
    cairo_matrix_init_identity(&identity);
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_antialias(options, antialias);
    font_ = cairo_scaled_font_create(face, &fontMatrix, &identity, options);
    cairo_font_options_destroy(options);
  }
  ~GlyphRun() { cairo_scaled_font_destroy(font_); }
  GlyphRun(const GlyphRun&) = delete;
  GlyphRun& operator=(const GlyphRun&) = delete;

  void Add(char32_t character, double x, double y) {
    auto found = known_.find(character);
    if (found == known_.end()) found = known_.emplace(character, Lookup(character)).first;
    const Known& glyph = found->second;
    if (glyph.index < 0) return;
    glyphs_.push_back({static_cast<unsigned long>(glyph.index), x, y});
    text_ += glyph.utf8;
    clusters_.push_back({static_cast<int>(glyph.utf8.size()), 1});
  }
  void Show() {
    if (glyphs_.empty()) return;
    cairo_set_scaled_font(cr_, font_);
    cairo_show_text_glyphs(cr_, text_.data(), static_cast<int>(text_.size()), glyphs_.data(),
                           static_cast<int>(glyphs_.size()), clusters_.data(), static_cast<int>(clusters_.size()),
                           cairo_text_cluster_flags_t{});
  }

 private:
  struct Known {
    long index;  // -1: the font has no glyph for it
    std::string utf8;
  };

  Known Lookup(char32_t character) {
    std::string utf8;
    if (character < 0x80) {
      utf8 += static_cast<char>(character);
    } else if (character < 0x800) {
      utf8 += static_cast<char>(0xC0 | (character >> 6));
      utf8 += static_cast<char>(0x80 | (character & 0x3F));
    } else {
      utf8 += static_cast<char>(0xE0 | (character >> 12));
      utf8 += static_cast<char>(0x80 | ((character >> 6) & 0x3F));
      utf8 += static_cast<char>(0x80 | (character & 0x3F));
    }
    cairo_glyph_t* glyphs = nullptr;
    int count = 0;
    long index = -1;
    if (cairo_scaled_font_text_to_glyphs(font_, 0, 0, utf8.data(), static_cast<int>(utf8.size()), &glyphs, &count,
                                         nullptr, nullptr, nullptr) == CAIRO_STATUS_SUCCESS &&
        count == 1 && glyphs[0].index != 0)
      index = static_cast<long>(glyphs[0].index);
    cairo_glyph_free(glyphs);
    return {index, utf8};
  }

  cairo_t* cr_;
  cairo_scaled_font_t* font_;
  std::map<char32_t, Known> known_;
  std::vector<cairo_glyph_t> glyphs_;
  std::string text_;
  std::vector<cairo_text_cluster_t> clusters_;
};

void DrawTexts(cairo_t* cr, const Page& page, const TextFaces& faces, double unitsPerInch,
               cairo_antialias_t antialias = CAIRO_ANTIALIAS_DEFAULT) {
  if (page.Texts().empty()) return;
  const double sx = unitsPerInch / page.XDpi(), sy = unitsPerInch / page.YDpi();
  std::map<std::pair<bool, double>, std::unique_ptr<GlyphRun>> runs;
  cairo_set_source_rgb(cr, 0, 0, 0);
  for (const TextMark& mark : page.Texts()) {
    auto& run = runs[{mark.bold, mark.pointSize}];
    if (!run)
      run = std::make_unique<GlyphRun>(cr, faces.Face(mark.bold), mark.pointSize / kPointsPerInch * unitsPerInch, antialias);
    run->Add(mark.character, mark.x * sx, mark.y * sy);
  }
  for (auto& [key, run] : runs) run->Show();
}

// The pages of one PDF draw with the same masks.
void DrawPage(cairo_t* cr, const Page& page, const TextFaces& faces, double unitsPerInch, DotMasks& masks) {
  DrawDots(cr, page, unitsPerInch, masks);
  DrawTexts(cr, page, faces, unitsPerInch);
}

void Check(cairo_status_t status, const std::string& what) {
  if (status != CAIRO_STATUS_SUCCESS) throw std::runtime_error(what + ": " + cairo_status_to_string(status));
}

int PixelsOf(double dots, int dpi, double pixelsPerInch) { return static_cast<int>(dots * pixelsPerInch / dpi + 0.5); }

// Dots straight into an 8-bit or a 1-bit image, each pixel taking the dot under its centre:
// the same as cairo's nearest filter, without its general compositing path, which dominates
// page images.
void FillDots(cairo_surface_t* image, const Page& page, double dpi) {
  const int width = cairo_image_surface_get_width(image), height = cairo_image_surface_get_height(image);
  const int stride = cairo_image_surface_get_stride(image);
  const bool bilevel = cairo_image_surface_get_format(image) == CAIRO_FORMAT_A1;
  unsigned char* data = cairo_image_surface_get_data(image);
  const bool grown = page.InkAcross() > 1 || page.InkDown() > 1;
  const std::vector<std::uint8_t> inked = grown ? InkRows(page) : std::vector<std::uint8_t>{};
  const bool sameColumns = page.XDpi() == dpi && width == page.Width();
  std::vector<int> sourceColumn(static_cast<std::size_t>(width));
  for (int x = 0; x < width; ++x)
    sourceColumn[static_cast<std::size_t>(x)] = std::min(page.Width() - 1, static_cast<int>((x + 0.5) * page.XDpi() / dpi));
  for (int y = 0; y < height; ++y) {
    const int sourceRow = std::min(page.Height() - 1, static_cast<int>((y + 0.5) * page.YDpi() / dpi));
    const std::uint8_t* row = grown ? inked.data() + static_cast<std::size_t>(sourceRow) * page.Stride() : page.Row(sourceRow);
    if (BlankRow(row, page.Stride())) continue;
    unsigned char* out = data + static_cast<std::size_t>(y) * stride;
    if (bilevel && sameColumns) {  // a dot a pixel: the row's bytes as they are
      for (int i = 0; i < page.Stride(); ++i) out[i] = ToCairoA1(row[i]);
      continue;
    }
    for (int x = 0; x < width; ++x) {
      const int column = sourceColumn[static_cast<std::size_t>(x)];
      if (!(row[column / 8] & (0x80 >> (column % 8)))) continue;
      if (bilevel) {
        out[x / 8] |= ToCairoA1(static_cast<std::uint8_t>(0x80 >> (x % 8)));
      } else {
        out[x] = 255;
      }
    }
  }
  cairo_surface_mark_dirty(image);
}

// The ink of a page in an 8-bit alpha image (full alpha is black), or in a 1-bit one, where
// text is drawn without grey edges as a printer prints it.
SurfacePtr RenderInk(const Page& page, const TextFaces& faces, double dpi, cairo_format_t format = CAIRO_FORMAT_A8) {
  SurfacePtr image(cairo_image_surface_create(format, PixelsOf(page.Width(), page.XDpi(), dpi),
                                              PixelsOf(page.Height(), page.YDpi(), dpi)),
                   cairo_surface_destroy);
  Check(cairo_surface_status(image.get()), "page image");
  if (page.HasDots()) FillDots(image.get(), page, dpi);
  cairo_t* cr = cairo_create(image.get());
  DrawTexts(cr, page, faces, dpi, format == CAIRO_FORMAT_A1 ? CAIRO_ANTIALIAS_NONE : CAIRO_ANTIALIAS_DEFAULT);
  cairo_destroy(cr);
  cairo_surface_flush(image.get());
  return image;
}

// A PNG chunk: its length, type and data, and the CRC of type and data.
void AppendChunk(std::vector<std::uint8_t>& out, const char* type, std::span<const std::uint8_t> data) {
  const auto big32 = [&](std::uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(value >> shift));
  };
  big32(static_cast<std::uint32_t>(data.size()));
  const std::size_t typeAt = out.size();
  out.insert(out.end(), type, type + 4);
  out.insert(out.end(), data.begin(), data.end());
  big32(static_cast<std::uint32_t>(libdeflate_crc32(0, out.data() + typeAt, out.size() - typeAt)));
}

std::array<std::uint8_t, 4> Big32(std::uint32_t value) {
  return {static_cast<std::uint8_t>(value >> 24), static_cast<std::uint8_t>(value >> 16),
          static_cast<std::uint8_t>(value >> 8), static_cast<std::uint8_t>(value)};
}

// The page image as a 1-bit grey PNG (white paper, black ink; rows unfiltered) into the open
// file fd, which is closed. rows and packed are the writer's to reuse.
void WriteBilevelPng(cairo_surface_t* ink, int fd, const std::string& name, double dpi, libdeflate_compressor* compressor,
                     std::vector<std::uint8_t>& rows, std::vector<std::uint8_t>& packed) {
  const int width = cairo_image_surface_get_width(ink), height = cairo_image_surface_get_height(ink);
  const int stride = cairo_image_surface_get_stride(ink);
  const unsigned char* data = cairo_image_surface_get_data(ink);
  const std::size_t pixelBytes = (static_cast<std::size_t>(width) + 7) / 8;
  const std::size_t rowBytes = pixelBytes + 1;  // the filter type, then the pixels
  std::array<std::uint8_t, 256> paper{};  // cairo's ink bits in PNG's order, 1 for white
  for (int byte = 0; byte < 256; ++byte) paper[static_cast<std::size_t>(byte)] = static_cast<std::uint8_t>(~ToCairoA1(static_cast<std::uint8_t>(byte)));
  rows.resize(rowBytes * static_cast<std::size_t>(height));
  for (int y = 0; y < height; ++y) {
    std::uint8_t* row = rows.data() + rowBytes * static_cast<std::size_t>(y);
    const unsigned char* bits = data + static_cast<std::size_t>(y) * stride;
    row[0] = 0;
    for (std::size_t i = 0; i < pixelBytes; ++i) row[i + 1] = paper[bits[i]];
  }
  packed.resize(libdeflate_zlib_compress_bound(compressor, rows.size()));
  packed.resize(libdeflate_zlib_compress(compressor, rows.data(), rows.size(), packed.data(), packed.size()));
  std::vector<std::uint8_t> file{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  std::vector<std::uint8_t> header;
  for (const std::uint32_t value : {static_cast<std::uint32_t>(width), static_cast<std::uint32_t>(height)}) {
    const auto bytes = Big32(value);
    header.insert(header.end(), bytes.begin(), bytes.end());
  }
  header.insert(header.end(), {1, 0, 0, 0, 0});  // 1-bit grey, deflate, adaptive filters, not interlaced
  AppendChunk(file, "IHDR", header);
  const auto perMetre = Big32(static_cast<std::uint32_t>(dpi / 0.0254 + 0.5));
  std::vector<std::uint8_t> physical(perMetre.begin(), perMetre.end());
  physical.insert(physical.end(), perMetre.begin(), perMetre.end());
  physical.push_back(1);  // the unit is the metre
  AppendChunk(file, "pHYs", physical);
  AppendChunk(file, "IDAT", packed);
  AppendChunk(file, "IEND", {});
  bool written = !packed.empty();
  for (std::size_t done = 0; written && done < file.size();) {
    const ssize_t n = ::write(fd, file.data() + done, file.size() - done);
    if (n < 0 && errno == EINTR) continue;
    written = n > 0;
    if (written) done += static_cast<std::size_t>(n);
  }
  const int error = written ? 0 : errno;
  const bool closed = ::close(fd) == 0;
  if (!written || !closed) throw std::runtime_error("cannot write " + name + (error != 0 ? std::string(": ") + std::strerror(error) : ""));
}

// cairo's PDF output goes through here, so that a failed write is noticed.
cairo_status_t WriteToFile(void* closure, const unsigned char* data, unsigned int length) {
  auto* file = static_cast<std::FILE*>(closure);
  return std::fwrite(data, 1, length, file) == length ? CAIRO_STATUS_SUCCESS : CAIRO_STATUS_WRITE_ERROR;
}

}  // namespace

TextFaces::TextFaces() : regular_(LoadFace("Regular")) {
  try {
    bold_ = LoadFace("Bold");
  } catch (...) {
    cairo_font_face_destroy(regular_);
    throw;
  }
}

TextFaces::~TextFaces() {
  cairo_font_face_destroy(regular_);
  cairo_font_face_destroy(bold_);
}

void DrawPage(cairo_t* cr, const Page& page, const TextFaces& faces, double unitsPerInch) {
  DotMasks masks;
  DrawPage(cr, page, faces, unitsPerInch, masks);
}

PdfWriter::PdfWriter(std::string path) : path_(std::move(path)), masks_(std::make_unique<DotMasks>()) {}

PdfWriter::~PdfWriter() {
  if (cr_ != nullptr) cairo_destroy(cr_);
  if (surface_ != nullptr) {
    cairo_surface_finish(surface_);
    cairo_surface_destroy(surface_);
  }
  if (file_ != nullptr) {
    std::fclose(file_);
    ::unlink(part_.c_str());
    ForgetPartFile(part_);
  }
}

void PdfWriter::TakePage(Page page) {
  const double width = static_cast<double>(page.Width()) / page.XDpi() * kPointsPerInch;
  const double height = static_cast<double>(page.Height()) / page.YDpi() * kPointsPerInch;
  if (surface_ == nullptr) {
    const int fd = OpenPartFile(path_, part_);
    if (fd < 0) throw std::runtime_error("cannot write " + path_ + ": " + std::strerror(errno));
    file_ = ::fdopen(fd, "wb");
    if (file_ == nullptr) {
      ::close(fd);
      ::unlink(part_.c_str());
      ForgetPartFile(part_);
      throw std::runtime_error("cannot write " + path_);
    }
    surface_ = cairo_pdf_surface_create_for_stream(WriteToFile, file_, width, height);
    Check(cairo_surface_status(surface_), path_);
    cr_ = cairo_create(surface_);
  } else {
    cairo_pdf_surface_set_size(surface_, width, height);
  }
  DrawPage(cr_, page, faces_, kPointsPerInch, *masks_);
  cairo_show_page(cr_);
  Check(cairo_surface_status(surface_), "cannot write " + path_);
  ++pages_;
}

void PdfWriter::Close() {
  if (surface_ == nullptr) return;
  cairo_destroy(cr_);
  cr_ = nullptr;
  cairo_surface_finish(surface_);
  const cairo_status_t status = cairo_surface_status(surface_);
  cairo_surface_destroy(surface_);
  surface_ = nullptr;
  const bool written = status == CAIRO_STATUS_SUCCESS && std::ferror(file_) == 0;
  const bool closed = std::fclose(file_) == 0;
  file_ = nullptr;
  const bool inPlace = written && closed && std::rename(part_.c_str(), path_.c_str()) == 0;
  const int error = errno;
  if (!inPlace) ::unlink(part_.c_str());
  ForgetPartFile(part_);
  if (!inPlace) {
    throw std::runtime_error("cannot write " + path_ + (written && closed ? std::string(": ") + std::strerror(error) : ""));
  }
}

struct PngWriter::Drawer {
  std::unique_ptr<libdeflate_compressor, void (*)(libdeflate_compressor*)> compressor{
      libdeflate_alloc_compressor(1), libdeflate_free_compressor};
  std::vector<std::uint8_t> rows;  // a page's image as the PNG holds it, before and after compression
  std::vector<std::uint8_t> packed;
};

PngWriter::PngWriter(std::string path, double dpi, int threads) : set_(path), dpi_(dpi) {
  for (int i = 0; i < std::max(1, threads); ++i) {
    drawers_.push_back(std::make_unique<Drawer>());
    if (!drawers_.back()->compressor) throw std::bad_alloc();
  }
  if (threads > 1)
    for (auto& drawer : drawers_) threads_.emplace_back([this, &drawer] { Work(*drawer); });
}

PngWriter::~PngWriter() {
  Stop();
  for (Job& job : jobs_) ::close(job.fd);
}

void PngWriter::Draw(Job& job, Drawer& drawer) {
  const double dpi = dpi_ > 0 ? dpi_ : job.page.XDpi();
  try {
    SurfacePtr ink = RenderInk(job.page, faces_, dpi, CAIRO_FORMAT_A1);
    WriteBilevelPng(ink.get(), std::exchange(job.fd, -1), job.name, dpi, drawer.compressor.get(), drawer.rows, drawer.packed);
  } catch (...) {
    if (job.fd >= 0) ::close(job.fd);
    throw;
  }
}

void PngWriter::Work(Drawer& drawer) {
  for (;;) {
    std::unique_lock lock(mutex_);
    work_.wait(lock, [&] { return stopping_ || !jobs_.empty(); });
    if (jobs_.empty()) return;
    Job job = std::move(jobs_.front());
    jobs_.pop_front();
    room_.notify_one();
    const bool failed = failure_ != nullptr;
    lock.unlock();
    if (failed) {  // the set will not be put in place: the pages after need no drawing
      ::close(job.fd);
      continue;
    }
    try {
      Draw(job, drawer);
    } catch (...) {
      lock.lock();
      if (!failure_) failure_ = std::current_exception();
    }
  }
}

void PngWriter::Stop() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  work_.notify_all();
  for (std::thread& thread : threads_) thread.join();
  threads_.clear();
}

void PngWriter::TakePage(Page page) {
  Job job{std::move(page), set_.CreatePage(), NameOf(pages_ + 1)};
  ++pages_;
  if (threads_.empty()) {
    Draw(job, *drawers_.front());
    return;
  }
  std::unique_lock lock(mutex_);
  // A few pages wait at most, so that memory stays that of a few pages a thread.
  room_.wait(lock, [&] { return jobs_.size() < threads_.size() || failure_ != nullptr; });
  if (failure_) {
    ::close(job.fd);
    std::rethrow_exception(failure_);
  }
  jobs_.push_back(std::move(job));
  work_.notify_one();
}

void PngWriter::Close() {
  Stop();
  if (failure_) std::rethrow_exception(failure_);
  set_.Commit();
}

std::unique_ptr<PageFiles> PageFilesFor(const std::string& path, int threads) {
  const std::string png = ".png";
  if (path.size() >= png.size() && path.compare(path.size() - png.size(), png.size(), png) == 0)
    return std::make_unique<PngWriter>(path, 0, threads);
  return std::make_unique<PdfWriter>(path);
}

SurfacePtr RenderImage(const Page& page, const TextFaces& faces, double dpi) { return RenderInk(page, faces, dpi); }

}  // namespace preview
