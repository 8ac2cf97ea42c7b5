#include "input/solution_spool.h"

#include <algorithm>
#include <cstring>

#include "input/puzzle_reader.h"

namespace {

constexpr std::size_t kBlockBytes = 64 * 1024;
using Size = std::uint32_t;  // each text is its size and its bytes

}  // namespace

// Unbuffered: the spool writes whole blocks itself, and a write that fails tells at once how
// much the file holds.
SolutionSpool::SolutionSpool() : file_(OpenTemporaryFile()) {
  if (file_) std::setvbuf(file_.get(), nullptr, _IONBF, 0);
}

void SolutionSpool::Put(std::string_view text) {
  const auto size = static_cast<Size>(text.size());
  held_.append(reinterpret_cast<const char*>(&size), sizeof size);
  held_.append(text);
}

void SolutionSpool::Add(std::string_view heading, std::string_view moves) {
  Put(heading);
  Put(moves);
  ++count_;
  if (spilling_ && held_.size() >= kBlockBytes) Spill();
}

void SolutionSpool::Add(int number, const Puzzle& puzzle) {
  std::string heading = std::to_string(number) + ".";
  if (!puzzle.title.empty()) heading += " " + puzzle.title;
  if (puzzle.solution.empty()) Add(heading, "(no solution given)");
  else if (puzzle.solutionCut) Add(heading, puzzle.solution + " ...");
  else Add(heading, puzzle.solution);
}

// What the file took leaves held_. After a write that failed (the disk is full) the file keeps
// what it took and the rest stays in memory.
void SolutionSpool::Spill() {
  if (!file_) return;
  const std::size_t written = std::fwrite(held_.data(), 1, held_.size(), file_.get());
  held_.erase(0, written);
  spilling_ = held_.empty();
}

void SolutionSpool::ForEach(const std::function<bool(std::string_view heading, std::string_view moves)>& take) {
  bool fileLeft = file_ && std::fseek(file_.get(), 0, SEEK_SET) == 0;
  bool heldLeft = true;
  std::string block;
  std::size_t at = 0;
  // The next n bytes of what was added: the file's, then held_'s.
  const auto read = [&](char* to, std::size_t n) {
    while (n > 0) {
      if (at == block.size()) {
        at = 0;
        block.resize(kBlockBytes);
        block.resize(fileLeft ? std::fread(block.data(), 1, block.size(), file_.get()) : 0);
        if (block.empty()) {
          if (fileLeft && std::ferror(file_.get())) return false;  // what follows cannot be told apart
          fileLeft = false;
          if (!heldLeft || held_.empty()) return false;
          block = held_;
          heldLeft = false;
        }
      }
      const std::size_t part = std::min(n, block.size() - at);
      std::memcpy(to, block.data() + at, part);
      to += part;
      n -= part;
      at += part;
    }
    return true;
  };
  const auto text = [&](std::string& into) {
    Size size = 0;
    if (!read(reinterpret_cast<char*>(&size), sizeof size)) return false;
    into.resize(size);
    return read(into.data(), size);
  };
  std::string heading, moves;
  for (std::uint64_t i = 0; i < count_; ++i)
    if (!text(heading) || !text(moves) || !take(heading, moves)) return;
}
