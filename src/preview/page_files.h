#pragma once
// Files written so that they appear only whole: each is written as a part file
// (platform/part_file.h) and put in its place once everything was written. A PNG set (NAME-001.png,
// NAME-002.png, ...) is replaced as one: its pages are put in place together, under a lock of
// their directory, and the pages of an older, longer set after the new last page are removed.
#include <string>
#include <vector>

namespace preview {

class PngSet {
 public:
  // "book.png" names book-001.png, book-002.png, ...
  explicit PngSet(const std::string& path);
  ~PngSet();  // the pages written and not put in place are removed
  PngSet(const PngSet&) = delete;
  PngSet& operator=(const PngSet&) = delete;

  std::string NameOf(int pageNumber) const;
  // The pages created so far.
  int Count() const { return static_cast<int>(parts_.size()); }
  // The next page's part file, open for writing. Throws std::runtime_error.
  int CreatePage();
  // Puts every page written in place; throws std::runtime_error, leaving the old set, when the
  // first one cannot be put there.
  void Commit();

 private:
  std::string stem_;
  std::vector<std::string> parts_;
};

}  // namespace preview
