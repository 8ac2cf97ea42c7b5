/*
 * Reads glyph outlines through FreeType and draws them as grey pictures. The library and face live
 * as long as the object. Extent and Render both call Load, which fills the face's one glyph slot;
 * Render then changes the outline in place, so each call must load afresh and an outline reference
 * lasts only until the next Load.
 */
#include "outline_font.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H
#include FT_BBOX_H
#include FT_BITMAP_H

#include <cmath>
#include <stdexcept>

struct OutlineFont::Impl {
  FT_Library library = nullptr;
  FT_Face face = nullptr;

  // Loads the character's outline in font units into the glyph slot.
  FT_Outline& Load(char32_t code) const {
    const FT_UInt index = FT_Get_Char_Index(face, code);
    // Index 0 means the font does not map the character; going on would draw the missing-glyph
    // shape.
    if (index == 0) throw std::runtime_error("the outline font has no glyph for U+" + std::to_string(code));
    if (FT_Load_Glyph(face, index, FT_LOAD_NO_SCALE | FT_LOAD_NO_BITMAP | FT_LOAD_NO_HINTING) != 0 ||
        face->glyph->format != FT_GLYPH_FORMAT_OUTLINE)
      throw std::runtime_error("cannot load the outline of U+" + std::to_string(code));
    return face->glyph->outline;
  }
};

OutlineFont::OutlineFont(const std::string& path) : impl_(std::make_unique<Impl>()) {
  if (FT_Init_FreeType(&impl_->library) != 0) throw std::runtime_error("FreeType cannot start");
  if (FT_New_Face(impl_->library, path.c_str(), 0, &impl_->face) != 0) {
    // The destructor does not run when a constructor throws, so the library is released by hand.
    FT_Done_FreeType(impl_->library);
    throw std::runtime_error("cannot read the outline font " + path);
  }
}

OutlineFont::~OutlineFont() {
  // The face goes first, because FT_Done_FreeType also destroys any faces still open.
  FT_Done_Face(impl_->face);
  FT_Done_FreeType(impl_->library);
}

OutlineBox OutlineFont::Extent(char32_t code) const {
  FT_BBox box;
  FT_Outline_Get_BBox(&impl_->Load(code), &box);
  return {box.xMin, box.yMin, box.xMax, box.yMax};
}

GreyPicture OutlineFont::Render(char32_t code, const Placement& placement, int width, int height) const {
  FT_Outline& outline = impl_->Load(code);
  // Font units to 26.6 dots; the bitmap's origin is its bottom left corner.
  FT_Matrix scale{static_cast<FT_Fixed>(std::lround(placement.scaleX * 64 * 65536)), 0, 0,
                  static_cast<FT_Fixed>(std::lround(placement.scaleY * 64 * 65536))};
  // Scaling comes first since the steps below work in 1/64 dots. At scaleX 0.02, 1000 units become
  // 1280, which is 20 dots.
  FT_Outline_Transform(&outline, &scale);
  if (placement.embolden > 0) FT_Outline_Embolden(&outline, std::lround(placement.embolden * 64));
  // FreeType's y runs upwards: with height 40 and baseline 30 the outline moves up 10 dots.
  FT_Outline_Translate(&outline, std::lround(placement.left * 64), std::lround((height - placement.baseline) * 64));

  GreyPicture picture{width, height, std::vector<std::uint8_t>(static_cast<std::size_t>(width * height), 0)};
  FT_Bitmap target;
  FT_Bitmap_Init(&target);
  target.width = static_cast<unsigned>(width);
  target.rows = static_cast<unsigned>(height);
  // A positive pitch stores the top row first, the order GreyPicture uses.
  target.pitch = width;
  target.buffer = picture.coverage.data();
  target.num_grays = 256;
  target.pixel_mode = FT_PIXEL_MODE_GRAY;
  if (width > 0 && height > 0 && FT_Outline_Get_Bitmap(impl_->library, &outline, &target) != 0)
    throw std::runtime_error("cannot draw U+" + std::to_string(code));
  return picture;
}

std::string OutlineFont::Name() const {
  // FreeType can leave either name null, which std::string must not be given.
  std::string name = impl_->face->family_name ? impl_->face->family_name : "";
  if (impl_->face->style_name) name += std::string(" ") + impl_->face->style_name;
  return name;
}
