#include "platform/preview_port.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <exception>
#include <stdexcept>

#include "platform/part_file.h"
#include "preview/interpret.h"
#include "preview/render.h"

namespace {

bool EndsWith(const std::string& text, const std::string& suffix) {
  return text.size() >= suffix.size() && text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

// The pages of stream as PNG files; a failure removes those already written.
int DrawPng(const std::string& path, std::span<const std::uint8_t> stream, preview::Model model) {
  preview::PngWriter writer(path, 0);
  preview::UnknownCommands unknown;
  try {
    preview::Interpret(stream, model, preview::kA4, writer, unknown);
  } catch (...) {
    for (int page = 1; page <= writer.Pages(); ++page) std::remove(writer.NameOf(page).c_str());
    throw;
  }
  return writer.Pages();
}

// The pages of stream as one PDF file, written beside path and put there when complete.
int DrawPdf(const std::string& path, std::span<const std::uint8_t> stream, preview::Model model) {
  std::string problem;
  const std::string part = CreatePartFile(path, problem);
  if (part.empty()) throw std::runtime_error(problem);
  int pages = 0;
  try {
    preview::PdfWriter writer(part);
    preview::UnknownCommands unknown;
    preview::Interpret(stream, model, preview::kA4, writer, unknown);
    writer.Close();
    pages = writer.Pages();
  } catch (...) {
    std::remove(part.c_str());
    throw;
  }
  if (pages == 0) {
    std::remove(part.c_str());
  } else if (std::rename(part.c_str(), path.c_str()) != 0) {
    const int error = errno;
    std::remove(part.c_str());
    throw std::runtime_error(std::strerror(error));
  }
  return pages;
}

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
  try {
    sheets_ = EndsWith(path_, ".png") ? DrawPng(path_, bytes_, model) : DrawPdf(path_, bytes_, model);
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
