// The solutions of a puzzle run wait in a spool: they come back whole and in order, however many
// there are, and the reader can stop early.
#include "input/solution_spool.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

using Solutions = std::vector<std::pair<std::string, std::string>>;

Solutions ReadBack(SolutionSpool& spool, std::size_t stopAfter = SIZE_MAX) {
  Solutions read;
  spool.ForEach([&](std::string_view heading, std::string_view moves) {
    read.emplace_back(heading, moves);
    return read.size() < stopAfter;
  });
  return read;
}

TEST(SolutionSpool, GivesBackEverySolutionInOrderAcrossManyBlocks) {
  for (const int count : {0, 1, 3, 20000}) {  // 20,000 fill the memory block many times over
    SolutionSpool spool;
    Solutions added;
    for (int i = 0; i < count; ++i) {
      // Empty texts, bytes of every value and texts longer than the others among them.
      std::string moves = i % 7 == 0 ? "" : std::to_string(i) + ". Rd8# " + std::string(static_cast<std::size_t>(i % 300), '\xB1');
      if (i % 11 == 0) moves += std::string("\0\xFF\n", 3);
      added.emplace_back(std::to_string(i + 1) + ". Rinck, 1917", moves);
      spool.Add(added.back().first, added.back().second);
    }
    EXPECT_EQ(spool.empty(), count == 0);
    EXPECT_EQ(ReadBack(spool), added) << count;
  }
}

TEST(SolutionSpool, StopsWhenTheReaderDoes) {
  SolutionSpool spool;
  for (int i = 0; i < 5; ++i) spool.Add(std::to_string(i), "1. e4");
  const Solutions read = ReadBack(spool, 2);
  ASSERT_EQ(read.size(), 2u);
  EXPECT_EQ(read[1].first, "1");
}

}  // namespace
