#include "input/input_file.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <sys/types.h>

#include <sys/stat.h>

namespace {
constexpr int kCarriageReturn = 13;
constexpr int kLineFeed = 10;
}  // namespace

// And the NUL after the bytes ahead, in the bytes a line's scan may read beyond its end.
InputFile::InputFile() : buffer_(kBufferSize + kReadableAfterLine) {}

bool InputFile::Open(const std::string& path, const FileService& files) {
  Close();
  std::string problem;
  file_ = files.Open(path, FileKind::Regular, problem);
  openedSize_ = RegularFileSize(file_.get()).value_or(0);
  return IsOpen();
}

void InputFile::Close() {
  file_.reset();
  openedSize_ = 0;
  Restart();
}

void InputFile::Rewind() {
  if (!file_) return;
  std::rewind(file_.get());
  Restart();
}

void InputFile::Restart() {
  position_ = length_ = 0;
  buffer_[0] = 0;
  atEnd_ = false;
  bytesRead_ = 0;
  seekPending_ = false;
  cut_ = false;
}

// Counted rather than asked of the file: asking is a system call, and the pages kept for the
// right columns ask once a page (25,000 times for a 22 MB export).
std::uint64_t InputFile::Offset() const { return file_ ? bytesRead_ - (length_ - position_) : 0; }

// The file itself is moved there only when a byte is read from it: the right columns' pages
// skip once a page and read nothing.
void InputFile::SkipTo(std::uint64_t offset) {
  if (!file_) return;
  Restart();
  bytesRead_ = offset;
  seekPending_ = true;
}

bool InputFile::Fill() {
  if (atEnd_ || !file_) return false;
  if (seekPending_) {
    seekPending_ = false;
    if (fseeko(file_.get(), static_cast<off_t>(bytesRead_), SEEK_SET) != 0) {
      atEnd_ = cut_ = true;  // the bytes from there cannot be had: the input is not whole
      return false;
    }
  }
  length_ = std::fread(buffer_.data(), 1, kBufferSize, file_.get());
  buffer_[length_] = 0;
  position_ = 0;
  bytesRead_ += length_;
  // A read error ends the input like the physical end, but the input is then not whole.
  if (length_ == 0) {
    atEnd_ = true;
    cut_ = std::ferror(file_.get()) != 0 || bytesRead_ < openedSize_;
  }
  return length_ > 0;
}

int InputFile::Peek() {
  if (position_ == length_ && !Fill()) return -1;
  return buffer_[position_];
}

namespace {

constexpr std::uint8_t kFirstPrintable = 32;

// From p on, blanks every byte below 32 up to the first CR, LF or Ctrl-Z, and returns where
// that stands, or end. A block at a time is looked at, up to the NUL that stands at end.
std::uint8_t* BlankControlsUpToLineEnd(std::uint8_t* p, std::uint8_t* end) {
  for (;;) {
    ByteBlock::Mask controls;
    while ((controls = ByteBlock::Load(p).Below(kFirstPrintable)) == 0) p += ByteBlock::kSize;
    p += std::countr_zero(controls);
    if (p >= end) return end;
    if (*p == kCarriageReturn || *p == kLineFeed || *p == InputFile::kEndOfText) return p;
    *p++ = ' ';
  }
}

}  // namespace

std::string_view InputFile::NextLine() {
  // The common line, whole in the buffer with its line end, is read where it stands. A CR
  // that ends the buffer needs the next bytes to see whether an LF follows.
  if (!Exhausted()) {
    std::uint8_t* const begin = buffer_.data() + position_;
    std::uint8_t* const end = buffer_.data() + length_;
    std::uint8_t* const stop = BlankControlsUpToLineEnd(begin, end);
    if (stop != end && (*stop == kLineFeed || (*stop == kCarriageReturn && stop + 1 != end))) {
      const auto taken = static_cast<std::size_t>(stop - begin);
      position_ += taken + (*stop == kCarriageReturn && stop[1] == kLineFeed ? 2 : 1);
      return {reinterpret_cast<const char*>(begin), std::min(taken, kMaxLineLength)};
    }
  }
  return LineInParts();
}

std::string_view InputFile::LineInParts() {
  std::size_t partsLength = 0;
  while (!Exhausted()) {
    std::uint8_t* const begin = buffer_.data() + position_;
    std::uint8_t* const end = buffer_.data() + length_;
    std::uint8_t* const stop = BlankControlsUpToLineEnd(begin, end);
    const auto taken = static_cast<std::size_t>(stop - begin);
    position_ += taken;
    const std::size_t part = std::min(kMaxLineLength - partsLength, taken);
    std::memcpy(lineParts_.data() + partsLength, begin, part);
    partsLength += part;
    if (stop == end || *stop == kEndOfText) continue;  // refill, or stop at the Ctrl-Z
    ++position_;
    if (*stop == kCarriageReturn && Peek() == kLineFeed) ++position_;
    break;
  }
  return {lineParts_.data(), partsLength};
}
