/*
 * Lays finished font pictures out on one sheet and turns a sheet into a grey PNG. BoardSheet and
 * SymbolSheet copy the pictures dot by dot into a larger bitmap and attach the printer's
 * resolution and the diameter of its dot. WritePreviewPng then draws each dot of such a sheet as a
 * filled disc at the preview resolution, so dots that touch or overlap on paper do so in the image
 * as well.
 */
#include "png_sheet.h"

#include <png.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <stdexcept>

namespace {

// The opening position, a8 first, as square codes without their shade: piece 0..5 pawn..king,
// -1 empty; black pieces on ranks 7 and 8.
constexpr int kBackRank[8] = {3, 1, 2, 4, 5, 2, 1, 3};

// Only set dots are copied, so whatever the target already holds under a blank dot of the source
// stays.
void Blit(Bitmap& target, const Bitmap& source, int x0, int y0) {
  for (int y = 0; y < source.height(); ++y)
    for (int x = 0; x < source.width(); ++x)
      if (source.At(x, y)) target.Set(x0 + x, y0 + y);
}

}  // namespace

PrintedPicture BoardSheet(const std::array<Bitmap, kSquareCodes>& squares, double dotsPerInchX, double dotsPerInchY) {
  const int w = squares[0].width(), h = squares[0].height();
  const int frame = 2, gap = h;
  // The lower part decides the width: the 26 codes stand in two rows of 13, wider than the 8
  // files. The height is the board, its frame, a gap of one square and those two rows.
  Bitmap sheet(std::max(8 * w, 13 * w) + 2 * frame, 8 * h + 2 * frame + gap + 2 * h);
  for (int i = 0; i < 8 * w + 2 * frame; ++i)
    for (int t = 0; t < frame; ++t) sheet.Set(i, t), sheet.Set(i, 8 * h + 2 * frame - 1 - t);
  for (int i = 0; i < 8 * h + 2 * frame; ++i)
    for (int t = 0; t < frame; ++t) sheet.Set(t, i), sheet.Set(8 * w + 2 * frame - 1 - t, i);
  for (int rank = 8; rank >= 1; --rank)
    for (int file = 0; file < 8; ++file) {
      const bool dark = (file + rank) % 2 == 1;  // a1 is dark
      int code = dark ? 1 : 0;
      // For a8, file 0 and rank 8 sum to an even number, so the square is light; the black rook
      // there gets code 2 + 4 * 3 + 2 = 16.
      if (rank == 1 || rank == 8) code = SquareCodeFor(kBackRank[file], rank == 8, dark);
      if (rank == 2 || rank == 7) code = SquareCodeFor(0, rank == 7, dark);
      Blit(sheet, squares[static_cast<std::size_t>(code)], frame + file * w, frame + (8 - rank) * h);
    }
  // Every picture once, in code order, in two rows.
  for (int code = 0; code < kSquareCodes; ++code)
    Blit(sheet, squares[static_cast<std::size_t>(code)], frame + (code % 13) * w, 8 * h + 2 * frame + gap + (code / 13) * h);
  return {sheet, dotsPerInchX, dotsPerInchY, PrintedDotInches(dotsPerInchX)};
}

// The comparison is exact, so a resolution other than 240 or 180 gets the last size, which at 300
// dpi is a quarter wider than the dot spacing.
double PrintedDotInches(double dotsPerInchX) {
  if (dotsPerInchX == 240) return 0.28 / 25.4;  // 9-pin
  if (dotsPerInchX == 180) return 0.2 / 25.4;   // 24-pin
  return 1.25 / 300;                            // toner and ink spread a little
}

// The first symbol sets the cell size for all of them. 38 symbols make (38 + 9) / 10 = 4 rows; an
// empty list makes a sheet without rows.
PrintedPicture SymbolSheet(const std::vector<Bitmap>& symbols) {
  const int perRow = 10;
  const int w = symbols.empty() ? 0 : symbols[0].width(), h = symbols.empty() ? 0 : symbols[0].height();
  const int rows = (static_cast<int>(symbols.size()) + perRow - 1) / perRow;
  Bitmap sheet(perRow * (w + 10), rows * (h + 10));
  for (std::size_t i = 0; i < symbols.size(); ++i)
    Blit(sheet, symbols[i], static_cast<int>(i % perRow) * (w + 10) + 5, static_cast<int>(i / perRow) * (h + 10) + 5);
  return {sheet, 300, 300, PrintedDotInches(300)};
}

void WritePreviewPng(const std::string& path, const PrintedPicture& picture) {
  const int width = static_cast<int>(picture.dots.width() * kPreviewPixelsPerInch / picture.dotsPerInchX);
  const int height = static_cast<int>(picture.dots.height() * kPreviewPixelsPerInch / picture.dotsPerInchY);
  // The deleter closes the file on return and on a throw alike.
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "wb"), std::fclose);
  if (!file) throw std::runtime_error("cannot write " + path);
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  // libpng reports an error by jumping back to this point, where setjmp then returns nonzero; both
  // structures are released before the exception leaves.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    throw std::runtime_error("cannot write " + path);
  }
  png_init_io(png, file.get());
  png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8, PNG_COLOR_TYPE_GRAY,
               PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  std::vector<png_byte> pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 255);
  // In preview pixels: a 9-pin dot of 0.28 mm has a radius of about 3.3, so the loops below look 4
  // pixels to each side.
  const double radius = picture.dotInches * kPreviewPixelsPerInch / 2;
  const int reach = static_cast<int>(std::ceil(radius));
  for (int y = 0; y < picture.dots.height(); ++y)
    for (int x = 0; x < picture.dots.width(); ++x) {
      if (!picture.dots.At(x, y)) continue;
      // Dots are placed by their centres: at 240 dpi column 3 lies at 3.5 * 2.5 = 8.75 pixels.
      const double cx = (x + 0.5) * kPreviewPixelsPerInch / picture.dotsPerInchX;
      const double cy = (y + 0.5) * kPreviewPixelsPerInch / picture.dotsPerInchY;
      for (int py = static_cast<int>(cy) - reach; py <= static_cast<int>(cy) + reach; ++py)
        for (int px = static_cast<int>(cx) - reach; px <= static_cast<int>(cx) + reach; ++px)
          if (px >= 0 && py >= 0 && px < width && py < height && std::hypot(px + 0.5 - cx, py + 0.5 - cy) <= radius)
            pixels[static_cast<std::size_t>(py) * static_cast<std::size_t>(width) + static_cast<std::size_t>(px)] = 0;
    }
  for (int y = 0; y < height; ++y) png_write_row(png, &pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width)]);
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
}
