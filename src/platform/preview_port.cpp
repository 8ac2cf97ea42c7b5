#include "platform/preview_port.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <exception>

#include "interpret.h"
#include "platform/part_file.h"
#include "render.h"

namespace {

bool EndsWith(const std::string& text, const std::string& suffix) {
  return text.size() >= suffix.size() && text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

// Pages on their way to the writer, counted.
class CountingSink : public preview::PageSink {
 public:
  explicit CountingSink(preview::PageSink& next) : next_(next) {}
  void TakePage(preview::Page page) override {
    ++pages;
    next_.TakePage(std::move(page));
  }
  int pages = 0;

 private:
  preview::PageSink& next_;
};

}  // namespace

bool IsPreviewDestination(const std::string& path) { return EndsWith(path, ".pdf") || EndsWith(path, ".png"); }

PreviewPort::PreviewPort(std::string path, std::function<std::int8_t()> printerType, bool drawAtEndOfRun)
    : path_(std::move(path)), printerType_(std::move(printerType)), drawAtEndOfRun_(drawAtEndOfRun) {}

void PreviewPort::BeginRun() {
  bytes_.clear();
  abandoned_ = false;
  sheets_ = 0;
  problem_.clear();
}

std::uint8_t PreviewPort::PrintChar(std::uint8_t byte) {
  bytes_.push_back(byte);
  return printer_status::Ok;
}

std::size_t PreviewPort::PrintChars(std::span<const std::uint8_t> bytes, std::uint8_t& status) {
  bytes_.insert(bytes_.end(), bytes.begin(), bytes.end());
  status = printer_status::Ok;
  return bytes.size();
}

std::uint8_t PreviewPort::EndRun() {
  // A cancelled run leaves no picture of half its pages.
  if (!drawAtEndOfRun_ || abandoned_) return printer_status::Ok;
  return Draw() ? printer_status::Ok : printer_status::IoError;
}

bool PreviewPort::Draw() {
  const std::int8_t type = printerType_();
  if (type < 0 || type > static_cast<std::int8_t>(preview::Model::Canon)) {
    problem_ = "no printer model to draw for";
    return false;
  }
  const auto model = static_cast<preview::Model>(type);
  preview::UnknownCommands unknown;
  try {
    if (EndsWith(path_, ".png")) {
      preview::PngWriter writer(path_, 0);
      CountingSink counter(writer);
      try {
        preview::Interpret(bytes_, model, preview::kA4, counter, unknown);
      } catch (...) {
        for (int page = 1; page <= writer.Pages(); ++page) std::remove(writer.NameOf(page).c_str());
        throw;
      }
      sheets_ = counter.pages;
    } else {
      const std::string part = CreatePartFile(path_, problem_);
      if (part.empty()) return false;
      try {
        preview::PdfWriter writer(part);
        CountingSink counter(writer);
        preview::Interpret(bytes_, model, preview::kA4, counter, unknown);
        writer.Close();
        sheets_ = counter.pages;
      } catch (...) {
        std::remove(part.c_str());
        throw;
      }
      if (sheets_ == 0) {
        std::remove(part.c_str());
      } else if (std::rename(part.c_str(), path_.c_str()) != 0) {
        problem_ = std::strerror(errno);
        std::remove(part.c_str());
        return false;
      }
    }
  } catch (const std::exception& failure) {
    problem_ = failure.what();
    return false;
  }
  if (sheets_ == 0) {
    problem_ = "the run printed no page";
    return false;
  }
  return true;
}
