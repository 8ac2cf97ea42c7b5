/*
 * Builds pictures from packed bytes or text, and derives new ones by growing, shrinking, filling,
 * outlining or merging shapes. The drawing functions read through At and write a fresh picture
 * through Set, leaving their input unchanged. At gives white beyond the edge and Set drops such
 * dots, so the loops over neighbours need no clipping.
 */
#include "bitmap.h"

#include <algorithm>
#include <cmath>
#include <utility>

Bitmap Bitmap::FromPackedRows(int width, int height, const std::vector<std::uint8_t>& rows) {
  Bitmap picture(width, height);
  // rows must hold height * rowBytes bytes. With width 27 a row takes 4 bytes, and dot x = 10 is
  // byte 1 shifted down by 5.
  const int rowBytes = (width + 7) / 8;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      picture.Set(x, y, (rows[static_cast<std::size_t>(y * rowBytes + x / 8)] >> (7 - x % 8)) & 1);
  return picture;
}

std::vector<std::string> Bitmap::Text() const {
  std::vector<std::string> rows;
  for (int y = 0; y < height_; ++y) {
    std::string row;
    for (int x = 0; x < width_; ++x) row += At(x, y) ? '#' : '.';
    rows.push_back(row);
  }
  return rows;
}

Bitmap Bitmap::FromText(const std::vector<std::string>& rows) {
  // The first row sets the width, so no later row may be shorter; an empty list gives a 0 x 0
  // picture.
  Bitmap picture(rows.empty() ? 0 : static_cast<int>(rows[0].size()), static_cast<int>(rows.size()));
  for (int y = 0; y < picture.height(); ++y)
    for (int x = 0; x < picture.width(); ++x) picture.Set(x, y, rows[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)] == '#');
  return picture;
}

Bitmap Dilate(const Bitmap& picture, double radius) {
  Bitmap out(picture.width(), picture.height());
  const int reach = static_cast<int>(std::ceil(radius));
  std::vector<std::pair<int, int>> pen;
  // Collects the pen's offsets once for the whole picture. Radius 1.5 gives reach 2 and a limit of
  // 2.25, which leaves a 3 x 3 block; the 1e-9 keeps offsets right on the circle despite rounding.
  for (int dy = -reach; dy <= reach; ++dy)
    for (int dx = -reach; dx <= reach; ++dx)
      if (dx * dx + dy * dy <= radius * radius + 1e-9) pen.emplace_back(dx, dy);
  for (int y = 0; y < picture.height(); ++y)
    for (int x = 0; x < picture.width(); ++x)
      if (picture.At(x, y))
        for (auto [dx, dy] : pen) out.Set(x + dx, y + dy);
  return out;
}

Bitmap FillHoles(const Bitmap& picture) {
  const int w = picture.width(), h = picture.height();
  // Flood the outside from every white border dot.
  std::vector<std::uint8_t> outside(static_cast<std::size_t>(w * h), 0);
  std::vector<std::pair<int, int>> todo;
  auto visit = [&](int x, int y) {
    if (x < 0 || y < 0 || x >= w || y >= h || picture.At(x, y)) return;
    auto& mark = outside[static_cast<std::size_t>(y * w + x)];
    if (mark) return;
    mark = 1;
    todo.emplace_back(x, y);
  };
  for (int x = 0; x < w; ++x) visit(x, 0), visit(x, h - 1);
  for (int y = 0; y < h; ++y) visit(0, y), visit(w - 1, y);
  while (!todo.empty()) {
    auto [x, y] = todo.back();
    todo.pop_back();
    visit(x + 1, y), visit(x - 1, y), visit(x, y + 1), visit(x, y - 1);
  }
  Bitmap filled(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) filled.Set(x, y, !outside[static_cast<std::size_t>(y * w + x)]);
  return filled;
}

Bitmap Shrink(const Bitmap& picture, int reach) {
  Bitmap out(picture.width(), picture.height());
  for (int y = 0; y < picture.height(); ++y)
    for (int x = 0; x < picture.width(); ++x) {
      bool keep = true;
      // Dots beyond the edge read as white, so with reach 1 a black dot in a border row or column
      // is dropped.
      for (int dy = -reach; dy <= reach && keep; ++dy)
        for (int dx = -reach; dx <= reach && keep; ++dx) keep = picture.At(x + dx, y + dy);
      out.Set(x, y, keep);
    }
  return out;
}

Bitmap Spread(const Bitmap& picture, int reach) {
  Bitmap out(picture.width(), picture.height());
  for (int y = 0; y < picture.height(); ++y)
    for (int x = 0; x < picture.width(); ++x)
      if (picture.At(x, y))
        for (int dy = -reach; dy <= reach; ++dy)
          for (int dx = -reach; dx <= reach; ++dx) out.Set(x + dx, y + dy);
  return out;
}

Bitmap Outline(const Bitmap& picture) {
  Bitmap out(picture.width(), picture.height());
  for (int y = 0; y < picture.height(); ++y)
    for (int x = 0; x < picture.width(); ++x)
      out.Set(x, y, picture.At(x, y) && (!picture.At(x + 1, y) || !picture.At(x - 1, y) || !picture.At(x, y + 1) ||
                                         !picture.At(x, y - 1)));
  return out;
}

Bitmap Union(const Bitmap& a, const Bitmap& b) {
  // The result has a's size: dots of b beyond it are lost, and a smaller b adds white there.
  Bitmap out(a.width(), a.height());
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x) out.Set(x, y, a.At(x, y) || b.At(x, y));
  return out;
}
