/*
 * Feeds a printer stream held in a string to the preview interpreter and returns the finished
 * pages together with the tally of unknown commands. A stream can go in whole through Interpret or
 * in slices through PrinterStream, and comparing the two page lists shows whether the cuts changed
 * anything. Both routes collect pages in a local collector and move them into the result at the
 * end.
 */
#pragma once
// Runs a hand-written printer stream through an interpreter and keeps its pages.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "preview/interpret.h"
#include "preview/passes.h"
#include "preview/printer_stream.h"

namespace preview_test {

inline preview::Bytes AsBytes(const std::string& stream) {
  return {reinterpret_cast<const std::uint8_t*>(stream.data()), stream.size()};
}

// Lookups use at(), so a missing page or mark throws instead of reading out of range. In text()
// the mark comes first: text(0, 1) is mark 0 of page 1, both counted from zero.
struct Rendered {
  std::vector<preview::Page> pages;
  preview::UnknownCommands unknown;
  const preview::Page& page(std::size_t i = 0) const { return pages.at(i); }
  const preview::TextMark& text(std::size_t i, std::size_t page = 0) const { return pages.at(page).Texts().at(i); }
};

inline Rendered Render(preview::Model model, const std::string& stream, const preview::Paper& paper = preview::kA4,
                       preview::Passes passes = preview::Passes::Together) {
  Rendered result;
  preview::PageCollector collector;
  preview::Interpret(AsBytes(stream), model, paper, collector, result.unknown, passes);
  result.pages = std::move(collector.pages);
  return result;
}

// The same stream handed to the engine in parts of partSize bytes, as a port or a pipe hands it.
inline Rendered RenderInParts(preview::Model model, const std::string& stream, std::size_t partSize,
                              preview::Passes passes = preview::Passes::Together) {
  Rendered result;
  preview::PageCollector collector;
  preview::PrinterStream printer(model, preview::kA4, collector, result.unknown, passes);
  // partSize must be above zero or the loop never advances. The last part may be shorter: 10 bytes
  // in parts of 4 go in as 4, 4 and 2. Each substr temporary lives until its Feed call returns.
  for (std::size_t at = 0; at < stream.size(); at += partSize)
    printer.Feed(AsBytes(stream.substr(at, partSize)));
  printer.Finish();
  result.pages = std::move(collector.pages);
  return result;
}

// Pages alike in every mark and dot; the first difference otherwise.
inline ::testing::AssertionResult SamePages(const std::vector<preview::Page>& a, const std::vector<preview::Page>& b) {
  // Equal counts are settled first, so the indexes below are valid in both lists.
  if (a.size() != b.size())
    return ::testing::AssertionFailure() << a.size() << " pages against " << b.size();
  for (std::size_t p = 0; p < a.size(); ++p) {
    const auto &x = a[p].Texts(), &y = b[p].Texts();
    if (x.size() != y.size()) return ::testing::AssertionFailure() << "page " << p + 1 << ": " << x.size() << " marks against " << y.size();
    // Point sizes are compared exactly, without a tolerance.
    for (std::size_t i = 0; i < x.size(); ++i)
      if (x[i].x != y[i].x || x[i].y != y[i].y || x[i].character != y[i].character || x[i].bold != y[i].bold ||
          x[i].pointSize != y[i].pointSize || x[i].advance != y[i].advance)
        return ::testing::AssertionFailure() << "page " << p + 1 << ": mark " << i << " differs";
    if (a[p].HasDots() != b[p].HasDots() || a[p].Width() != b[p].Width() || a[p].Height() != b[p].Height())
      return ::testing::AssertionFailure() << "page " << p + 1 << ": another dot map";
    // Checking a's dot map is enough, since HasDots and the dimensions already agree.
    for (int row = 0; a[p].HasDots() && row < a[p].Height(); ++row)
      if (!std::equal(a[p].Row(row), a[p].Row(row) + a[p].Stride(), b[p].Row(row)))
        return ::testing::AssertionFailure() << "page " << p + 1 << ": dot row " << row << " differs";
  }
  return ::testing::AssertionSuccess();
}

inline int CountAllDots(const preview::Page& page) { return page.CountDots(0, 0, page.Width(), page.Height()); }

}  // namespace preview_test
