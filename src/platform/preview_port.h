#pragma once
// A printer port whose destination is a picture of the pages: the preview engine draws the
// run's pages as its bytes arrive, into one PDF file (a page per printed sheet) or into PNG
// files NAME-001.png, NAME-002.png, ... The files appear only whole, when the run is over.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/services.h"

namespace preview {
class PageFiles;
class PrinterStream;
class UnknownCommands;
}  // namespace preview

// A destination that names a PDF or PNG file.
bool IsPreviewDestination(const std::string& path);

class PreviewPort : public PrinterPort {
 public:
  // printerType tells, when a run begins, which printer's commands its bytes are.
  // With drawAtEndOfRun the pages are put in place when the run ends (the menu's ports);
  // otherwise only by Draw.
  PreviewPort(std::string path, std::function<std::int8_t()> printerType, bool drawAtEndOfRun);
  ~PreviewPort() override;

  void BeginRun() override;
  void BeginSheetPass(SheetPass pass) override;
  std::uint8_t PrintChar(std::uint8_t byte) override;
  std::size_t PrintChars(std::span<const std::uint8_t> bytes, std::uint8_t& status) override;
  void Abandon() override;
  std::uint8_t EndRun() override;
  PrinterFault LastFault() const override { return {path_, problem_}; }

  // Draws the rest of the run's pages and puts the files in place; false, with the reason in
  // Problem(), when nothing was drawn.
  bool Draw();
  // The pages drawn so far are dropped and nothing is put in place.
  void Discard();
  int Sheets() const { return sheets_; }
  const std::string& Problem() const { return problem_; }
  const std::string& Path() const { return path_; }

 private:
  // Hands the bytes held to the engine; false, with the reason in problem_, when drawing failed.
  bool DrawHeld();
  void Fail(const char* reason);

  std::string path_;
  std::function<std::int8_t()> printerType_;
  bool drawAtEndOfRun_;
  std::vector<std::uint8_t> held_;
  std::unique_ptr<preview::UnknownCommands> unknown_;
  std::unique_ptr<preview::PageFiles> files_;
  std::unique_ptr<preview::PrinterStream> stream_;
  int sheets_ = 0;
  std::string problem_;
};
