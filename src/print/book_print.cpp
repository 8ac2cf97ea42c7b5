#include "print/book_print.h"

#include <filesystem>
#include <memory>

#include "drivers/port.h"
#include "print/print_stop.h"
#include "input/read_pass.h"

namespace {

// The book run on the open input, watched for a stop from the keyboard.
BookRunResult RunWatched(ReadPass& pass, BookDocument& document, const BookSettings& settings) {
  StopWatchDuringRun stopWatch(pass.run);
  pass.run.console.lastKey = keys::Enter;  // an Esc left from the dialogs is no stop
  BookRunResult result = RunBookPrint(pass, document, settings);
  stopWatch.DropTypedKeys();
  return result;
}

}  // namespace

BookSettings MenuBookSettings(const std::string& fileName) {
  BookSettings settings;
  settings.title = std::filesystem::path(fileName).stem().string();
  return settings;
}

BookRunResult RunBookOnPort(ReadPass& pass, const BookSettings& settings, PaperSize paper) {
  PrintRun& run = pass.run;
  BeginPrinterRun(run);
  // Each block of the PDF goes out as cairo writes it, with the port's fault dialog: a stop or a
  // cancel fails the document, whose rest is then never written.
  auto document = BookDocument::ToPdf(paper, [&run](std::span<const unsigned char> bytes) {
    SendString(run, {reinterpret_cast<const char*>(bytes.data()), bytes.size()});
    return !run.abortFlag;
  });
  BookRunResult result = RunWatched(pass, *document, settings);
  if (result.problem.empty() && !run.abortFlag && !document->Finish() && !run.abortFlag)
    result.problem = document->Problem();
  document.reset();
  EndPrinterRun(run);
  return result;
}

BookRunResult RunBookIntoDocument(ReadPass& pass, BookDocument& document, const BookSettings& settings) {
  return RunWatched(pass, document, settings);
}
