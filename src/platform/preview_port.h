#pragma once
// A printer port whose destination is a picture of the pages: the run's bytes are kept and,
// once the run is over, drawn by the preview engine as one PDF file (a page per printed sheet)
// or as PNG files NAME-001.png, NAME-002.png, ... A file appears only whole.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/services.h"

// A destination that names a PDF or PNG file.
bool IsPreviewDestination(const std::string& path);

class PreviewPort : public PrinterPort {
 public:
  // printerType tells, when the pages are drawn, which printer's commands the bytes are.
  // With drawAtEndOfRun the pages are drawn when the run ends (the menu's ports); otherwise
  // only by Draw.
  PreviewPort(std::string path, std::function<std::int8_t()> printerType, bool drawAtEndOfRun);

  void BeginRun() override;
  std::uint8_t PrintChar(std::uint8_t byte) override;
  std::size_t PrintChars(std::span<const std::uint8_t> bytes, std::uint8_t& status) override;
  void Abandon() override { abandoned_ = true; }
  std::uint8_t EndRun() override;
  PrinterFault LastFault() const override { return {path_, problem_}; }

  // Draws the pages of the run; false, with the reason in Problem(), when nothing was drawn.
  bool Draw();
  int Sheets() const { return sheets_; }
  const std::string& Problem() const { return problem_; }
  const std::string& Path() const { return path_; }

 private:
  std::string path_;
  std::function<std::int8_t()> printerType_;
  bool drawAtEndOfRun_;
  std::vector<std::uint8_t> bytes_;
  bool abandoned_ = false;
  int sheets_ = 0;
  std::string problem_;
};
