#include "input/input_file.h"

#include <algorithm>
#include <sys/types.h>

#include <sys/stat.h>

namespace {
constexpr int kCarriageReturn = 13;
constexpr int kLineFeed = 10;
}  // namespace

InputFile::InputFile() : buffer_(kBufferSize + 1) {}  // and the NUL after the bytes ahead

bool InputFile::Open(const std::string& path) {
  Close();
  // Close-on-exec ("e"): a printer command started during the run must not inherit it.
  file_.reset(std::fopen(path.c_str(), "rbe"));
  struct stat status {};
  if (file_ && fstat(fileno(file_.get()), &status) == 0 && S_ISREG(status.st_mode))
    openedSize_ = static_cast<std::uint64_t>(status.st_size);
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
  cut_ = false;
}

std::uint64_t InputFile::Offset() const {
  if (!file_) return 0;
  const off_t filePosition = ftello(file_.get());
  return filePosition < 0 ? 0 : static_cast<std::uint64_t>(filePosition) - (length_ - position_);
}

bool InputFile::Fill() {
  if (atEnd_ || !file_) return false;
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

bool InputFile::Exhausted() {
  const int next = Peek();
  return next < 0 || next == kEndOfText;
}

void InputFile::ReadLine(std::string& line) {
  line.clear();
  while (!Exhausted()) {
    // Take the run of plain characters up to the next line end or Ctrl-Z in one piece.
    const std::uint8_t* begin = buffer_.data() + position_;
    const std::uint8_t* end = buffer_.data() + length_;
    const std::uint8_t* stop = begin;
    while (stop != end && *stop != kCarriageReturn && *stop != kLineFeed && *stop != kEndOfText) ++stop;
    const std::size_t room = kMaxLineLength - line.size();
    line.append(reinterpret_cast<const char*>(begin), std::min<std::size_t>(room, stop - begin));
    position_ += stop - begin;
    if (stop == end || *stop == kEndOfText) continue;  // refill, or stop at the Ctrl-Z
    ++position_;
    if (*stop == kCarriageReturn && Peek() == kLineFeed) ++position_;
    return;
  }
}
