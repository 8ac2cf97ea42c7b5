/*
 * Collects a run's printer bytes in held_ and feeds them in large parts to a preview stream, which
 * draws pages into the page files. BeginRun builds the engine objects, and Draw, called directly
 * or through EndRun, finishes the stream and closes the files. Between calls, a null stream_ with
 * an empty problem_ means that there is no run to draw; a null stream_ with a reason in problem_
 * means that the run failed.
 */
#include "platform/preview_port.h"

#include <exception>
#include <new>

#include "preview/printer_stream.h"
#include "preview/render.h"

namespace {

constexpr std::size_t kHeldBytes = 1 << 16;  // handed to the engine in parts of this size

bool EndsWith(const std::string& text, const std::string& suffix) {
  // The size test comes first because the unsigned subtraction would wrap for a text shorter than
  // the suffix. Case counts: "A.PDF" does not match ".pdf".
  return text.size() >= suffix.size() && text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

preview::SheetPass EnginePass(SheetPass pass) {
  switch (pass) {
    case SheetPass::KeptForNextPass: return preview::SheetPass::KeptForNextPass;
    case SheetPass::OverLastPass: return preview::SheetPass::OverLastPass;
    case SheetPass::Fresh: break;
  }
  return preview::SheetPass::Fresh;
}

}  // namespace

bool IsPreviewDestination(const std::string& path) { return EndsWith(path, ".pdf") || EndsWith(path, ".png"); }

PreviewPort::PreviewPort(std::string path, std::function<std::int8_t()> printerType, bool drawAtEndOfRun)
    : path_(std::move(path)), printerType_(std::move(printerType)), drawAtEndOfRun_(drawAtEndOfRun) {}

// Defined here, where the engine's types are complete; the header only declares them, and
// unique_ptr needs the full type to delete.
PreviewPort::~PreviewPort() = default;

void PreviewPort::BeginRun() {
  Discard();
  sheets_ = 0;
  problem_.clear();
  const std::int8_t type = printerType_();
  if (type < 0 || type > static_cast<std::int8_t>(preview::Model::Canon)) {
    problem_ = "no printer model to draw for";
    return;
  }
  try {
    unknown_ = std::make_unique<preview::UnknownCommands>();
    files_ = preview::PageFilesFor(path_);
    // The print run says where a pass goes over the sheets of the one before.
    stream_ = std::make_unique<preview::PrinterStream>(static_cast<preview::Model>(type), preview::kA4, *files_,
                                                       *unknown_, preview::Passes::Told);
  } catch (const std::exception& failure) {
    Fail(failure.what());
  }
  held_.reserve(kHeldBytes);
}

void PreviewPort::Fail(const char* reason) {
  problem_ = reason;
  stream_.reset();
  files_.reset();
}

// True also when there is no run, so a caller that goes on to use stream_ must test it as well.
bool PreviewPort::DrawHeld() {
  if (!stream_) return problem_.empty();
  try {
    stream_->Feed(held_);
    held_.clear();
    return true;
  } catch (const std::bad_alloc&) {
    Fail("out of memory");
  } catch (const std::exception& failure) {
    Fail(failure.what());
  }
  held_.clear();
  return false;
}

void PreviewPort::BeginSheetPass(SheetPass pass) {
  // The bytes still held belong to the pass before, so they are drawn before the engine hears of
  // the new one.
  if (!DrawHeld() || !stream_) return;
  stream_->BeginPass(EnginePass(pass));
}

std::uint8_t PreviewPort::PrintChar(std::uint8_t byte) {
  std::uint8_t status = printer_status::Ok;
  PrintChars({&byte, 1}, status);
  return status;
}

std::size_t PreviewPort::PrintChars(std::span<const std::uint8_t> bytes, std::uint8_t& status) {
  status = printer_status::Ok;
  if (!stream_) {
    if (problem_.empty()) return bytes.size();  // no run: nothing to draw
    status = printer_status::IoError;
    return 0;
  }
  held_.insert(held_.end(), bytes.begin(), bytes.end());
  // With 65,530 bytes held, 10 more make 65,540, and all of them go to the engine in one call.
  if (held_.size() >= kHeldBytes && !DrawHeld()) status = printer_status::IoError;
  return bytes.size();
}

void PreviewPort::Abandon() { Discard(); }

std::uint8_t PreviewPort::EndRun() {
  // A cancelled run leaves no picture of half its pages; a failed one told its fault already.
  if (!drawAtEndOfRun_ || !stream_) return printer_status::Ok;
  return Draw() ? printer_status::Ok : printer_status::IoError;
}

bool PreviewPort::Draw() {
  if (stream_ && DrawHeld()) {
    try {
      stream_->Finish();
      sheets_ = files_->Pages();
      if (sheets_ > 0) files_->Close();
    } catch (const std::bad_alloc&) {
      Fail("out of memory");
    } catch (const std::exception& failure) {
      Fail(failure.what());
    }
  }
  // Fail resets stream_, so a stream still present here means that no step above failed.
  const bool drawn = stream_ != nullptr;
  stream_.reset();
  files_.reset();
  if (!drawn) {
    if (problem_.empty()) problem_ = "nothing was printed";
    // Close can fail after sheets_ was set.
    sheets_ = 0;
    return false;
  }
  if (sheets_ == 0) {
    problem_ = "the run printed no page";
    return false;
  }
  return true;
}

// Keeps problem_ and sheets_. After Abandon in a run without a fault, PrintChars accepts further
// bytes and drops them.
void PreviewPort::Discard() {
  stream_.reset();
  files_.reset();
  unknown_.reset();
  held_.clear();
}
