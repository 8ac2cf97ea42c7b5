#pragma once
// The export being read: a file read through a fixed buffer, line by line, with a rewind for
// the second pass of a two-column print. Memory stays the same whatever the file's size.
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

class InputFile {
 public:
  static constexpr std::size_t kBufferSize = 64 * 1024;
  static constexpr std::size_t kMaxLineLength = 255;

  InputFile();

  // False when the file cannot be opened; a file already open is closed first.
  bool Open(const std::string& path);
  void Close();
  bool IsOpen() const { return file_ != nullptr; }
  // Back to the first byte, for another pass over the same file.
  void Rewind();

  // True at the physical end and at a Ctrl-Z, which ends the input just as well.
  bool Exhausted();

  // Reads one line into line: it ends at CR, at a CR LF pair, or at a lone LF; the last line
  // may end at the end of the input. Characters beyond the first kMaxLineLength are skipped.
  void ReadLine(std::string& line);

 private:
  struct Closer {
    void operator()(std::FILE* file) const { std::fclose(file); }
  };
  // The next byte without taking it; -1 at the physical end.
  int Peek();
  bool Fill();

  std::unique_ptr<std::FILE, Closer> file_;
  std::vector<std::uint8_t> buffer_;
  std::size_t position_ = 0;
  std::size_t length_ = 0;
  bool atEnd_ = false;
};
