#include "print/page_spool.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <type_traits>
#include <utility>

#include "drivers/print_run.h"
#include "input/reader_state.h"

namespace {

constexpr std::size_t kBlockBytes = 64 * 1024;

// A page as kept: this header, the diagrams it names, each page line as its kind, split column
// and length followed by its text, then the reading window's fields. The file is read back by
// the run that wrote it.
struct PageHeader {
  std::uint64_t inputOffset;
  std::uint32_t bodyBytes;  // what follows the header
  std::uint32_t pageNumber;
  std::uint32_t gamesRead;
  std::uint32_t diagramsRead;
  std::uint16_t diagramNumber;
  std::uint16_t lineCount;
  std::uint8_t queueCount;
  std::uint8_t slotsKept;
  std::uint8_t highestSlot;
  std::uint8_t oddPage;
};
// Every byte written is a field's: no padding.
static_assert(sizeof(PageHeader) == 32 && std::is_trivially_copyable_v<PageHeader>);
static_assert(std::is_trivially_copyable_v<Diagram>);

struct LineHeader {
  LineKind kind;
  std::uint8_t splitColumn;
  std::uint8_t length;
};

// Copies n bytes to the block at to; returns where the next bytes go.
char* Put(char* to, const void* from, std::size_t n) {
  std::memcpy(to, from, n);
  return to + n;
}

// Screen texts are kept as their length in a byte, then their bytes.
std::uint8_t KeptLength(const std::string& text) { return static_cast<std::uint8_t>(std::min<std::size_t>(text.size(), 255)); }

const char* TakeField(const char* bytes, std::string& text) {
  const auto length = static_cast<std::uint8_t>(*bytes++);
  text.assign(bytes, length);
  return bytes + length;
}

}  // namespace

// Unbuffered: the spool writes whole blocks itself.
// A block holds up to kBlockBytes before it is written, and the largest page after them.
constexpr std::size_t kLargestPage =
    sizeof(PageHeader) + kQueueCapacity * sizeof(Diagram) + kLineBufferRecords * (sizeof(LineHeader) + kLineTextCapacity) + 3 * 256;

PageSpool::Block::Block(std::size_t capacity)
    : bytes_(std::make_unique_for_overwrite<char[]>(capacity)), capacity_(capacity) {}

char* PageSpool::Block::Extend(std::size_t count) {
  if (size_ + count > capacity_) {
    const std::size_t capacity = std::max(size_ + count, 2 * capacity_);
    std::unique_ptr<char[]> bytes = std::make_unique_for_overwrite<char[]>(capacity);
    std::memcpy(bytes.get(), bytes_.get(), size_);
    bytes_ = std::move(bytes);
    capacity_ = capacity;
  }
  char* room = bytes_.get() + size_;
  size_ += count;
  return room;
}

void PageSpool::Block::DropFront(std::size_t count) {
  count = std::min(count, size_);
  std::memmove(bytes_.get(), bytes_.get() + count, size_ - count);
  size_ -= count;
}

PageSpool::PageSpool(const ReaderState& reader, OpenedFile file)
    : reader_(reader), file_(std::move(file)), block_(kBlockBytes + kLargestPage) {
  if (file_) std::setvbuf(file_.get(), nullptr, _IONBF, 0);
}

// The page's size is counted first, so that it goes into the block in one piece.
void PageSpool::Keep(const PrintRun& run, const LineBuffers& lines, int highestSlot) {
  if (!Whole()) return;
  const DiagramQueue& queue = run.diagramQueue;
  PageHeader header{
      .inputOffset = reader_.input.Offset(),
      .bodyBytes = 0,
      .pageNumber = run.print.pageNumber,
      .gamesRead = reader_.gamesRead,
      .diagramsRead = reader_.diagramsRead,
      .diagramNumber = queue.diagramNumber,
      .lineCount = static_cast<std::uint16_t>(std::min<int>(run.parameters.linesPerPage, kLineBufferRecords)),
      .queueCount = queue.count,
      .slotsKept = static_cast<std::uint8_t>(std::clamp<int>(highestSlot, 0, queue.count)),
      .highestSlot = static_cast<std::uint8_t>(std::clamp(highestSlot, 0, 255)),
      .oddPage = run.print.oddPage,
  };
  TakeShownReadingFields(run.console, shown_);
  const std::array<const std::string*, 3> fields{&shown_.game, &shown_.source, &shown_.information};
  const std::size_t slotBytes = header.slotsKept * sizeof(Diagram);
  std::size_t body = slotBytes;
  for (int i = 0; i < header.lineCount; ++i) body += sizeof(LineHeader) + lines.pageLines[static_cast<std::size_t>(i)].length;
  for (const std::string* field : fields) body += 1 + KeptLength(*field);
  header.bodyBytes = static_cast<std::uint32_t>(body);

  char* to = Put(block_.Extend(sizeof header + body), &header, sizeof header);
  to = Put(to, queue.slots.data(), slotBytes);
  for (int i = 0; i < header.lineCount; ++i) {
    const PageLine& line = lines.pageLines[static_cast<std::size_t>(i)];
    const LineHeader kept{line.kind, line.splitColumn, line.length};
    to = Put(to, &kept, sizeof kept);
    to = Put(to, line.chars.data(), line.length);
  }
  for (const std::string* field : fields) {
    const std::uint8_t length = KeptLength(*field);
    *to++ = static_cast<char>(length);
    to = Put(to, field->data(), length);
  }
  if (block_.size() >= kBlockBytes) Spill();
}

void PageSpool::Spill() {
  if (std::fwrite(block_.data(), 1, block_.size(), file_.get()) != block_.size()) failed_ = true;
  block_.clear();
}

bool PageSpool::StartReplay() {
  if (!Whole()) return false;
  Spill();  // which empties the block for the reading
  taken_ = 0;
  return !failed_ && std::fseek(file_.get(), 0, SEEK_SET) == 0;
}

const char* PageSpool::Take(std::size_t n) {
  if (block_.size() - taken_ < n) {
    block_.DropFront(taken_);
    taken_ = 0;
    const std::size_t held = block_.size(), wanted = std::max(kBlockBytes, n);
    block_.Shorten(held + std::fread(block_.Extend(wanted), 1, wanted, file_.get()));
    if (block_.size() < n) return nullptr;
  }
  const char* at = block_.data() + taken_;
  taken_ += n;
  return at;
}

// A page is taken from the block whole, then put back piece by piece.
bool PageSpool::Next(PrintRun& run, LineBuffers& lines, int& highestSlot, ReadingProgress& progress) {
  const char* bytes = Take(sizeof(PageHeader));
  if (!bytes) {
    // The pages end where the file does; a read that fails, or a file ending inside a page, cuts them.
    failed_ = !block_.empty() || std::ferror(file_.get()) != 0;
    return false;
  }
  PageHeader header;
  std::memcpy(&header, bytes, sizeof header);
  if (!(bytes = Take(header.bodyBytes))) {
    failed_ = true;
    return false;
  }
  highestSlot = header.highestSlot;
  progress.inputOffset = header.inputOffset;
  progress.gamesRead = header.gamesRead;
  progress.diagramsRead = header.diagramsRead;
  run.print.pageNumber = header.pageNumber;
  run.print.oddPage = header.oddPage != 0;
  DiagramQueue& queue = run.diagramQueue;
  queue.count = header.queueCount;
  queue.diagramNumber = header.diagramNumber;
  const std::size_t slotBytes = header.slotsKept * sizeof(Diagram);
  std::memcpy(queue.slots.data(), bytes, slotBytes);
  bytes += slotBytes;
  for (int i = 0; i < header.lineCount; ++i) {
    PageLine& line = lines.pageLines[static_cast<std::size_t>(i)];
    LineHeader kept;
    std::memcpy(&kept, bytes, sizeof kept);
    bytes += sizeof kept;
    line.kind = kept.kind;
    line.splitColumn = kept.splitColumn;
    line.SetText({bytes, kept.length});
    bytes += kept.length;
  }
  for (std::string* field : {&progress.fields.game, &progress.fields.source, &progress.fields.information})
    bytes = TakeField(bytes, *field);
  return true;
}
