#pragma once
// The solutions of a puzzle run wait until every board is printed: in a temporary file, so that
// a file of any number of puzzles needs the memory of a few. Where no temporary file can be
// written they wait in memory.
#include <cstdio>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "platform/file_service.h"

struct Puzzle;

class SolutionSpool {
 public:
  SolutionSpool();
  SolutionSpool(const SolutionSpool&) = delete;
  SolutionSpool& operator=(const SolutionSpool&) = delete;

  void Add(std::string_view heading, std::string_view moves);
  // The puzzle's solution under its number and title: "12. Rinck, 1917".
  void Add(int number, const Puzzle& puzzle);
  bool empty() const { return count_ == 0; }
  // Each solution in the order added, while take returns true.
  void ForEach(const std::function<bool(std::string_view heading, std::string_view moves)>& take);

 private:
  void Put(std::string_view text);
  void Spill();

  OpenedFile file_;  // none: everything stays in held_
  bool spilling_ = true;       // false once a write to the file failed
  std::string held_;           // what the file does not hold: sizes and texts, end to end
  std::uint64_t count_ = 0;
};
