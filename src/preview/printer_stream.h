#pragma once
// A printer stream drawn as it arrives: bytes are handed over in parts of any size, each page
// goes to the sink once the stream has printed it, and memory stays that of a few pages
// however long the stream is.
#include <cstdint>
#include <memory>
#include <vector>

#include "interpret.h"
#include "passes.h"

namespace preview {

class PrinterStream {
 public:
  PrinterStream(Model model, const Paper& paper, PageSink& sink, UnknownCommands& unknown, Passes passes);
  ~PrinterStream();
  PrinterStream(const PrinterStream&) = delete;
  PrinterStream& operator=(const PrinterStream&) = delete;

  void Feed(Bytes part);
  // Passes::Told: the bytes from here on begin a pass whose sheets meet the paper so.
  void BeginPass(SheetPass pass);
  // The stream has ended: the last pages are handed on.
  void Finish();

 private:
  // Reads what the part completes; returns how many of its bytes were read.
  std::size_t Run(Bytes part, bool last);

  SheetPasses passes_;
  std::unique_ptr<Interpreter> interpreter_;
  std::vector<std::uint8_t> pending_;  // the start of a command that goes on in the next part
};

}  // namespace preview
