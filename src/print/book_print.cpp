#include "print/book_print.h"

#include <filesystem>
#include <memory>

#include "drivers/port.h"
#include "print/print_stop.h"
#include "program.h"

namespace {

// The book run on the open input, watched for a stop from the keyboard.
BookRunResult RunWatched(Program& program, BookDocument& document, const BookSettings& settings) {
  StopWatchDuringRun stopWatch(program);
  program.console.lastKey = keys::Enter;  // an Esc left from the dialogs is no stop
  BookRunResult result = RunBookPrint(program, document, settings);
  stopWatch.DropTypedKeys();
  return result;
}

}  // namespace

BookSettings MenuBookSettings(const Program& program) {
  BookSettings settings;
  settings.title = std::filesystem::path(program.fileName).stem().string();
  return settings;
}

BookRunResult RunBookOnPort(Program& program, const BookSettings& settings, PaperSize paper) {
  BeginPrinterRun(program);
  // Each block of the PDF goes out as cairo writes it, with the port's fault dialog: a stop or a
  // cancel fails the document, whose rest is then never written.
  auto document = BookDocument::ToPdf(paper, [&program](std::span<const unsigned char> bytes) {
    SendString(program, {reinterpret_cast<const char*>(bytes.data()), bytes.size()});
    return !program.abortFlag;
  });
  BookRunResult result = RunWatched(program, *document, settings);
  if (result.problem.empty() && !program.abortFlag && !document->Finish() && !program.abortFlag)
    result.problem = document->Problem();
  document.reset();
  EndPrinterRun(program);
  return result;
}

BookRunResult RunBookIntoDocument(Program& program, BookDocument& document, const BookSettings& settings) {
  return RunWatched(program, document, settings);
}
