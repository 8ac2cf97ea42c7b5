#include "sheet_store.h"


#include <stdexcept>
#include <string>
#include <type_traits>

#include "dot_regions.h"
#include "platform/part_file.h"

namespace preview {
namespace {

static_assert(std::is_trivially_copyable_v<TextMark>, "text marks are kept as their bytes");

// A file of our own in the temporary directory, gone from it once open.
std::FILE* OpenTemporaryFile() {
  std::FILE* file = OpenTemporaryStream("vemtrax-preview");
  if (file == nullptr) throw std::runtime_error("cannot make a temporary file in " + TemporaryDirectory());
  return file;
}

struct Header {
  int width, height, xDpi, yDpi, inkAcross, inkDown;
  std::size_t texts;
  bool dots;
};

// Runs of rows that hold dots: the first row and the count; a count of 0 ends the page.
struct RowRun {
  int first;
  int count;
};

void Write(std::FILE* file, const void* data, std::size_t size) {
  if (size != 0 && std::fwrite(data, 1, size, file) != size)
    throw std::runtime_error("cannot write the temporary file of kept sheets");
}

void Read(std::FILE* file, void* data, std::size_t size) {
  if (size != 0 && std::fread(data, 1, size, file) != size)
    throw std::runtime_error("cannot read the temporary file of kept sheets");
}

}  // namespace

SheetStore::~SheetStore() {
  if (file_ != nullptr) std::fclose(file_);
}

void SheetStore::Add(const Page& page) {
  if (file_ == nullptr) file_ = OpenTemporaryFile();
  if (std::fseek(file_, end_, SEEK_SET) != 0) throw std::runtime_error("cannot write the temporary file of kept sheets");
  offsets_.push_back(end_);
  const Header header{page.Width(), page.Height(), page.XDpi(), page.YDpi(), page.InkAcross(), page.InkDown(),
                      page.Texts().size(), page.HasDots()};
  Write(file_, &header, sizeof header);
  Write(file_, page.Texts().data(), page.Texts().size() * sizeof(TextMark));
  if (page.HasDots()) {
    const auto blank = [&](int y) { return BlankRow(page.Row(y), page.Stride()); };
    for (int y = 0; y < page.Height();) {
      if (blank(y)) {
        ++y;
        continue;
      }
      RowRun run{y, 0};
      while (y < page.Height() && !blank(y)) ++y;
      run.count = y - run.first;
      Write(file_, &run, sizeof run);
      Write(file_, page.Row(run.first), static_cast<std::size_t>(run.count) * page.Stride());
    }
    const RowRun end{0, 0};
    Write(file_, &end, sizeof end);
  }
  end_ = std::ftell(file_);
  if (end_ < 0) throw std::runtime_error("cannot write the temporary file of kept sheets");
}

Page SheetStore::Load(std::size_t index) {
  if (index >= offsets_.size() || std::fflush(file_) != 0 || std::fseek(file_, offsets_[index], SEEK_SET) != 0)
    throw std::runtime_error("cannot read the temporary file of kept sheets");
  Header header{};
  Read(file_, &header, sizeof header);
  Page page(header.width, header.height, header.xDpi, header.yDpi);
  page.SetInkSize(header.inkAcross, header.inkDown);
  for (std::size_t i = 0; i < header.texts; ++i) {
    TextMark mark;
    Read(file_, &mark, sizeof mark);
    page.AddText(mark);
  }
  if (header.dots) {
    page.MutableRow(0);  // a page of dots stays one even when none is left
    for (;;) {
      RowRun run{};
      Read(file_, &run, sizeof run);
      if (run.count == 0) break;
      if (run.first < 0 || run.count < 0 || run.first + run.count > page.Height())
        throw std::runtime_error("the temporary file of kept sheets is damaged");
      Read(file_, page.MutableRow(run.first), static_cast<std::size_t>(run.count) * page.Stride());
    }
  }
  return page;
}

void SheetStore::Clear() {
  offsets_.clear();
  end_ = 0;
}

}  // namespace preview
