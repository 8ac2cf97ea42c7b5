/*
 * Finds the parts of a bitmap that hold dots and copies them out. FindDotRegions walks down the
 * rows and gathers bands, CutBand splits each band across at blank bytes, and Tighten shrinks each
 * piece to its outermost dots. Regions come out band by band from the top, left to right within a
 * band. CutRegion then expects one of these regions together with the same rows. Nothing is kept
 * between calls.
 */
#include "dot_regions.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace preview {
namespace {

constexpr int kRowGap = 8;   // blank rows that end a band
constexpr int kByteGap = 2;  // blank bytes across that end a region

bool RowBlank(const DotRows& rows, int y) { return BlankRow(rows.data + static_cast<std::size_t>(y) * rows.stride, rows.stride); }

// Shrinks a region of whole bytes across to the first and last rows and dots that are set.
DotRegion Tighten(const DotRows& rows, int top, int bottom, int firstByte, int lastByte) {
  // The first and last byte columns, ORed over all rows. CutBand picks columns with a dot
  // somewhere in the band, so neither ends up zero.
  std::uint8_t left = 0, right = 0;
  int first = bottom, last = top - 1;
  for (int y = top; y < bottom; ++y) {
    const std::uint8_t* row = rows.data + static_cast<std::size_t>(y) * rows.stride;
    bool any = false;
    for (int i = firstByte; i <= lastByte; ++i) any = any || row[i] != 0;
    if (!any) continue;
    first = std::min(first, y);
    last = y;
    left |= row[firstByte];
    right |= row[lastByte];
  }
  DotRegion region;
  // With firstByte and lastByte both 2 and 0x18 in that column, x is 16 + 3 = 19 and width is 24 -
  // 3 - 19 = 2.
  region.x = firstByte * 8 + std::countl_zero(left);
  region.width = lastByte * 8 + 8 - std::countr_zero(right) - region.x;
  region.y = first;
  region.height = last - first + 1;
  return region;
}

bool Solid(const DotRows& rows, const DotRegion& r) {
  for (int y = r.y; y < r.y + r.height; ++y)
    for (int x = r.x; x < r.x + r.width; ++x)
      if (!rows.At(x, y)) return false;
  return true;
}

void CutBand(const DotRows& rows, int top, int bottom, std::vector<DotRegion>& out) {
  // The band's rows put together, eight bytes at a time, in the bytes' own order.
  std::vector<std::uint64_t> words(static_cast<std::size_t>(rows.stride + 7) / 8, 0);
  for (int y = top; y < bottom; ++y) {
    const std::uint8_t* row = rows.data + static_cast<std::size_t>(y) * rows.stride;
    for (std::size_t w = 0; w < words.size(); ++w) {
      std::uint64_t word = 0;
      // The last word may be short: with a stride of 10 the second copy takes 2 bytes, which keeps
      // the read inside the row.
      std::memcpy(&word, row + 8 * w, std::min<std::size_t>(8, static_cast<std::size_t>(rows.stride) - 8 * w));
      words[w] |= word;
    }
  }
  const auto* used = reinterpret_cast<const std::uint8_t*>(words.data());
  int i = 0;
  while (i < rows.stride) {
    if (used[static_cast<std::size_t>(i)] == 0) {
      ++i;
      continue;
    }
    const int first = i;
    int last = i, blank = 0;
    // A single blank byte is bridged, two end the region. `last` stays on the last byte with dots,
    // so trailing blanks are left out.
    for (++i; i < rows.stride && blank < kByteGap; ++i) {
      if (used[static_cast<std::size_t>(i)] != 0) {
        last = i;
        blank = 0;
      } else {
        ++blank;
      }
    }
    DotRegion region = Tighten(rows, top, bottom, first, last);
    region.solid = Solid(rows, region);
    out.push_back(region);
  }
}

}  // namespace

// Eight bytes at a time, for all of each blank row is looked at.
bool BlankRow(const std::uint8_t* row, int stride) {
  std::uint64_t any = 0;
  int i = 0;
  // memcpy lets the row start at any address; the loop below takes the up to seven bytes left
  // over.
  for (; i + 8 <= stride; i += 8) {
    std::uint64_t word;
    std::memcpy(&word, row + i, sizeof word);
    any |= word;
  }
  for (; i < stride; ++i) any |= row[i];
  return any == 0;
}

std::vector<DotRegion> FindDotRegions(const DotRows& rows) {
  std::vector<DotRegion> regions;
  int y = 0;
  while (y < rows.height) {
    if (RowBlank(rows, y)) {
      ++y;
      continue;
    }
    const int top = y;
    // `bottom` is one past the last row with dots, so the blank rows that ended the band are not
    // in it.
    int bottom = y + 1, blank = 0;
    for (++y; y < rows.height && blank < kRowGap; ++y) {
      if (RowBlank(rows, y)) {
        ++blank;
      } else {
        bottom = y + 1;
        blank = 0;
      }
    }
    CutBand(rows, top, bottom, regions);
  }
  return regions;
}

std::vector<std::uint8_t> CutRegion(const DotRows& rows, const DotRegion& region) {
  const int outStride = (region.width + 7) / 8;
  std::vector<std::uint8_t> bits(static_cast<std::size_t>(outStride) * region.height, 0);
  const int shift = region.x % 8;
  for (int y = 0; y < region.height; ++y) {
    const std::uint8_t* row = rows.data + static_cast<std::size_t>(region.y + y) * rows.stride + region.x / 8;
    std::uint8_t* out = bits.data() + static_cast<std::size_t>(y) * outStride;
    const int sourceBytes = (shift + region.width + 7) / 8;
    for (int i = 0; i < outStride; ++i) {
      const int high = row[i];
      // The last output byte may need no further source byte; zero is used then, as the next one
      // could lie beyond the row.
      const int low = i + 1 < sourceBytes ? row[i + 1] : 0;
      out[i] = static_cast<std::uint8_t>((high << shift | low >> (8 - shift)) & 0xFF);
    }
    // Clears neighbouring dots to the right of the region: for a width of 6 the mask's low byte is
    // 0xFC, which keeps six dots.
    if (region.width % 8) out[outStride - 1] &= static_cast<std::uint8_t>(0xFF00 >> (region.width % 8));
  }
  return bits;
}

}  // namespace preview
