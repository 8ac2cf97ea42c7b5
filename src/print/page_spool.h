#pragma once
// The pages a left-column pass printed, kept in a temporary file, so that the right-column
// pass prints the same pages again without reading and composing the input a second time.
// Memory stays that of a block whatever the file's size. A spool whose file could not be
// created or written stands for nothing: the right columns are then read again. One that
// cannot be read back part-way ends the run as a cut input does.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "input/reader.h"
#include "platform/file_service.h"

struct LineBuffers;
struct PrintRun;
struct ReaderState;

// Where the reading stood when a page went out (or a pass ended), for what the screen tells.
struct ReadingProgress {
  std::uint64_t inputOffset = 0;
  std::uint32_t gamesRead = 0;
  std::uint32_t diagramsRead = 0;
  ReadingFields fields;
};

class PageSpool {
 public:
  // The progress of each page is taken from reader; the pages are kept in file (null: none
  // can be kept).
  PageSpool(const ReaderState& reader, OpenedFile file);
  PageSpool(const PageSpool&) = delete;
  PageSpool& operator=(const PageSpool&) = delete;

  // Keeps the page about to be printed: its lines, its number and parity, the queued diagrams
  // up to the highest slot its lines name with the queue's count and running number, and the
  // reading's progress with the fields of the reading window.
  void Keep(const PrintRun& run, const LineBuffers& lines, int highestSlot);
  // No write or read back has failed: every page kept can be put back.
  bool Whole() const { return file_ != nullptr && !failed_; }
  // Back to the first page kept; false when the pages cannot be read back.
  bool StartReplay();
  // Puts the next page kept back into the run and its page lines, with the highest slot its
  // lines name; false after the last one, and when the file cannot be read (Whole() is then
  // false).
  bool Next(PrintRun& run, LineBuffers& lines, int& highestSlot, ReadingProgress& progress);

 private:
  // The block's bytes; room made in it is not filled first (a string's resize zero-filled each
  // page's room and 64 KB a read, 2% of the instructions of a two-column run).
  class Block {
   public:
    explicit Block(std::size_t capacity);
    const char* data() const { return bytes_.get(); }
    std::size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    void clear() { size_ = 0; }
    // Room for count more bytes at the end, grown if it must be; the bytes are not set.
    char* Extend(std::size_t count);
    // Back to size bytes, no more than it holds.
    void Shorten(std::size_t size) { size_ = std::min(size, size_); }
    // The first count bytes leave, the rest move to the front.
    void DropFront(std::size_t count);

   private:
    std::unique_ptr<char[]> bytes_;
    std::size_t size_ = 0, capacity_;
  };

  void Spill();
  // The next n bytes kept, or null when the file has fewer left.
  const char* Take(std::size_t n);

  const ReaderState& reader_;
  OpenedFile file_;
  bool failed_ = false;
  Block block_;            // written: bytes not yet in the file; read: the bytes read ahead
  std::size_t taken_ = 0;  // read: bytes of block_ already put back
  ReadingFields shown_;    // the fields of the page being kept, for their buffers
};
