#pragma once
// What the book's tests share: a private directory, and the output of the PDF tools they read
// the documents back with (poppler-utils, qpdf).
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "book/book_document.h"

namespace book_test {

class TempDirectory {
 public:
  TempDirectory() {
    std::string pattern = (std::filesystem::temp_directory_path() / "vemtrax-book-XXXXXX").string();
    path_ = ::mkdtemp(pattern.data());
  }
  ~TempDirectory() { std::filesystem::remove_all(path_); }
  std::string operator/(const std::string& name) const { return (path_ / name).string(); }
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

// Standard output of a shell command.
inline std::string ToolOutput(const std::string& command) {
  std::string output;
  if (std::FILE* pipe = ::popen(command.c_str(), "r")) {
    char block[4096];
    for (std::size_t n; (n = std::fread(block, 1, sizeof block, pipe)) > 0;) output.append(block, n);
    ::pclose(pipe);
  }
  return output;
}

inline void WriteFile(const std::string& path, const std::vector<unsigned char>& bytes) {
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                              static_cast<std::streamsize>(bytes.size()));
}

// A PDF document whose bytes are kept in bytes.
inline std::unique_ptr<BookDocument> PdfInto(std::vector<unsigned char>& bytes, PaperSize paper = kPaperA4) {
  return BookDocument::ToPdf(paper, [&bytes](std::span<const unsigned char> more) {
    bytes.insert(bytes.end(), more.begin(), more.end());
    return true;
  });
}

}  // namespace book_test
