#pragma once
// The export being read: a file read through a fixed buffer, line by line, with a rewind for
// the second pass of a two-column print. Memory stays the same whatever the file's size.
#include <array>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "input/byte_block.h"
#include "platform/file_service.h"

class InputFile {
 public:
  static constexpr std::size_t kBufferSize = 64 * 1024;
  static constexpr std::size_t kMaxLineLength = 255;
  static constexpr std::uint8_t kEndOfText = 26;  // Ctrl-Z

  InputFile();

  // False when the file cannot be opened or is no regular file (a stream is copied to one
  // first, since a second pass reads it again); a file already open is closed first.
  bool Open(const std::string& path, const FileService& files = HostFileService());
  void Close();
  bool IsOpen() const { return file_ != nullptr; }
  // Back to the first byte, for another pass over the same file.
  void Rewind();
  // How many bytes of the file the reader has taken.
  std::uint64_t Offset() const;
  // Goes on from offset, as if the bytes before it had been taken: a pass that prints pages
  // kept from the pass before tells where in the file they came from.
  void SkipTo(std::uint64_t offset);

  // True at the physical end and at a Ctrl-Z, which ends the input just as well.
  bool Exhausted() {  // inline: the readers ask before each line
    if (position_ == length_ && !Fill()) return true;
    return buffer_[position_] == kEndOfText;
  }
  // True once the physical end came before the size the file had when it was opened, or a
  // read failed: the file was cut while it was read.
  bool Cut() const { return cut_; }

  // Reads one line: it ends at CR, at a CR LF pair, or at a lone LF; the last line may end at
  // the end of the input. Characters beyond the first kMaxLineLength are skipped. Every other
  // byte below 32 reads as a blank, so that no byte of the file reaches the printer as a
  // command or the formatter as one of its marks. The view holds until the next read, and
  // kReadableAfterLine bytes after its end may be read too (they mean nothing), so that a scan
  // of the line by blocks needs no byte-wise tail.
  static constexpr std::size_t kReadableAfterLine = ByteBlock::kSize;
  std::string_view NextLine();
  void ReadLine(std::string& line) { line.assign(NextLine()); }

  // The bytes read ahead and not yet taken, refilled when none are left; empty at the physical
  // end. A Ctrl-Z among them still ends the input: readers stop at it and take it by GetByte.
  // A NUL byte always follows them, so that a scan for bytes other than NUL may leave out the
  // test for their end.
  std::string_view Ahead() {
    if (position_ == length_) Fill();
    return {reinterpret_cast<const char*>(buffer_.data()) + position_, length_ - position_};
  }
  void Skip(std::size_t count) { position_ += count; }

  // The next byte, or -1 at the end of the input (the physical end or a Ctrl-Z).
  int GetByte() {
    if (position_ < length_ && buffer_[position_] != kEndOfText) return buffer_[position_++];
    return Exhausted() ? -1 : buffer_[position_++];
  }

 private:
  // The next byte without taking it; -1 at the physical end.
  int Peek();
  // Back to the state before the first byte is read.
  void Restart();
  bool Fill();
  // The rest of NextLine: a line that the buffer's end cuts, or that a Ctrl-Z or the input's
  // end ends, put together in lineParts_.
  std::string_view LineInParts();

  OpenedFile file_;
  std::vector<std::uint8_t> buffer_;
  // A line that the end of the buffer cuts, put together.
  std::array<char, kMaxLineLength + kReadableAfterLine> lineParts_{};
  std::size_t position_ = 0;
  std::size_t length_ = 0;
  bool atEnd_ = false;
  std::uint64_t openedSize_ = 0;  // 0 for what is no regular file: nothing to compare
  std::uint64_t bytesRead_ = 0;   // in this pass: where the file stands, or is to stand after SkipTo
  bool seekPending_ = false;      // SkipTo has not moved the file yet
  bool cut_ = false;
};
