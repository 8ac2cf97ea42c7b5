#pragma once
// Pages kept aside in a temporary file, so that the sheets of a pass wait for the next pass
// without holding memory: a page is written when it comes and read back when it is wanted.
#include <cstddef>
#include <cstdio>
#include <utility>
#include <vector>

#include "page.h"

namespace preview {

class SheetStore {
 public:
  SheetStore() = default;
  ~SheetStore();
  SheetStore(const SheetStore&) = delete;
  SheetStore& operator=(const SheetStore&) = delete;

  // Throw std::runtime_error when the temporary file cannot be written or read.
  void Add(const Page& page);
  Page Load(std::size_t index);
  std::size_t Size() const { return offsets_.size(); }
  // Forgets the pages; the file is reused.
  void Clear();
  void Swap(SheetStore& other) noexcept {
    std::swap(file_, other.file_);
    offsets_.swap(other.offsets_);
    std::swap(end_, other.end_);
  }

 private:
  std::FILE* file_ = nullptr;
  std::vector<long> offsets_;
  long end_ = 0;
};

}  // namespace preview
