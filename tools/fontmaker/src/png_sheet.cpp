#include "png_sheet.h"

#include <png.h>

#include <cstdio>
#include <memory>
#include <stdexcept>

namespace {

// The opening position, a8 first, as square codes without their shade: piece 0..5 pawn..king,
// -1 empty; black pieces on ranks 7 and 8.
constexpr int kBackRank[8] = {3, 1, 2, 4, 5, 2, 1, 3};

void Blit(Bitmap& target, const Bitmap& source, int x0, int y0) {
  for (int y = 0; y < source.height(); ++y)
    for (int x = 0; x < source.width(); ++x)
      if (source.At(x, y)) target.Set(x0 + x, y0 + y);
}

}  // namespace

PrintedPicture BoardSheet(const std::array<Bitmap, kSquareCodes>& squares, double dotsPerInchX, double dotsPerInchY) {
  const int w = squares[0].width(), h = squares[0].height();
  const int frame = 2, gap = h;
  Bitmap sheet(std::max(8 * w, 13 * w) + 2 * frame, 8 * h + 2 * frame + gap + 2 * h);
  for (int i = 0; i < 8 * w + 2 * frame; ++i)
    for (int t = 0; t < frame; ++t) sheet.Set(i, t), sheet.Set(i, 8 * h + 2 * frame - 1 - t);
  for (int i = 0; i < 8 * h + 2 * frame; ++i)
    for (int t = 0; t < frame; ++t) sheet.Set(t, i), sheet.Set(8 * w + 2 * frame - 1 - t, i);
  for (int rank = 8; rank >= 1; --rank)
    for (int file = 0; file < 8; ++file) {
      const bool dark = (file + rank) % 2 == 1;  // a1 is dark
      int code = dark ? 1 : 0;
      if (rank == 1 || rank == 8) code = SquareCodeFor(kBackRank[file], rank == 8, dark);
      if (rank == 2 || rank == 7) code = SquareCodeFor(0, rank == 7, dark);
      Blit(sheet, squares[static_cast<std::size_t>(code)], frame + file * w, frame + (8 - rank) * h);
    }
  // Every picture once, in code order, in two rows.
  for (int code = 0; code < kSquareCodes; ++code)
    Blit(sheet, squares[static_cast<std::size_t>(code)], frame + (code % 13) * w, 8 * h + 2 * frame + gap + (code / 13) * h);
  return {sheet, dotsPerInchX, dotsPerInchY};
}

PrintedPicture SymbolSheet(const std::vector<Bitmap>& symbols) {
  const int perRow = 10;
  const int w = symbols.empty() ? 0 : symbols[0].width(), h = symbols.empty() ? 0 : symbols[0].height();
  const int rows = (static_cast<int>(symbols.size()) + perRow - 1) / perRow;
  Bitmap sheet(perRow * (w + 10), rows * (h + 10));
  for (std::size_t i = 0; i < symbols.size(); ++i)
    Blit(sheet, symbols[i], static_cast<int>(i % perRow) * (w + 10) + 5, static_cast<int>(i / perRow) * (h + 10) + 5);
  return {sheet, 300, 300};
}

void WritePreviewPng(const std::string& path, const PrintedPicture& picture) {
  const int width = static_cast<int>(picture.dots.width() * kPreviewPixelsPerInch / picture.dotsPerInchX);
  const int height = static_cast<int>(picture.dots.height() * kPreviewPixelsPerInch / picture.dotsPerInchY);
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "wb"), std::fclose);
  if (!file) throw std::runtime_error("cannot write " + path);
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    throw std::runtime_error("cannot write " + path);
  }
  png_init_io(png, file.get());
  png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8, PNG_COLOR_TYPE_GRAY,
               PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  std::vector<png_byte> row(static_cast<std::size_t>(width));
  for (int y = 0; y < height; ++y) {
    const int dotY = static_cast<int>(y * picture.dotsPerInchY / kPreviewPixelsPerInch);
    for (int x = 0; x < width; ++x)
      row[static_cast<std::size_t>(x)] = picture.dots.At(static_cast<int>(x * picture.dotsPerInchX / kPreviewPixelsPerInch), dotY) ? 0 : 255;
    png_write_row(png, row.data());
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
}
