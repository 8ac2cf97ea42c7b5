/*
 * Feeds an interpreter a byte stream that arrives in arbitrary parts. Its pages go through passes_
 * to the sink. Bytes of an unfinished command wait in pending_ and are read again with the next
 * part.
 */
#include "printer_stream.h"

namespace preview {

PrinterStream::PrinterStream(Model model, const Paper& paper, PageSink& sink, UnknownCommands& unknown,
                             Passes passes)
    : passes_(sink, PrintsInPasses(model) ? passes : Passes::Separate),
      interpreter_(InterpreterFor(model, paper, passes_, unknown)) {}

PrinterStream::~PrinterStream() = default;

std::size_t PrinterStream::Run(Bytes part, bool last) {
  ByteReader in(part, last);
  try {
    interpreter_->Run(in);
  } catch (const ByteReader::NeedMore&) {
    // If the cut command begins at offset 97 of 100 bytes, 97 count as read and three stay
    // pending.
    return in.CommandStart();
  }
  return part.size();
}

void PrinterStream::Feed(Bytes part) {
  if (pending_.empty()) {
    const std::size_t read = Run(part, false);
    pending_.assign(part.begin() + static_cast<std::ptrdiff_t>(read), part.end());
    return;
  }
  pending_.insert(pending_.end(), part.begin(), part.end());
  const std::size_t read = Run(pending_, false);
  pending_.erase(pending_.begin(), pending_.begin() + static_cast<std::ptrdiff_t>(read));
}

void PrinterStream::BeginPass(SheetPass pass) {
  // A pass begins after whole commands; a command cut off before it is read as it stands.
  if (!pending_.empty()) Run(pending_, true);
  pending_.clear();
  // Set after the flush, so that an initialisation still pending cannot take up the new pass.
  passes_.Expect(pass);
}

void PrinterStream::Finish() {
  Run(pending_, true);
  pending_.clear();
  interpreter_->Finish();
  // Must follow the interpreter's Finish, which may still hand over a page.
  passes_.Finish();
}

}  // namespace preview
