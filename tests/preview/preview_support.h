#pragma once
// Runs a hand-written printer stream through an interpreter and keeps its pages.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "preview/interpret.h"
#include "preview/passes.h"

namespace preview_test {

inline preview::Bytes AsBytes(const std::string& stream) {
  return {reinterpret_cast<const std::uint8_t*>(stream.data()), stream.size()};
}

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

inline int CountAllDots(const preview::Page& page) { return page.CountDots(0, 0, page.Width(), page.Height()); }

}  // namespace preview_test
