#include "print/book_print.h"

#include <filesystem>
#include <memory>
#include <string>

#include "drivers/port.h"
#include "print/print_stop.h"
#include "input/read_pass.h"

namespace {

// The kept tools if they are of the language, else ones loaded in their place.
BookTools* ToolsOf(std::unique_ptr<BookTools>& kept, const std::string& language, std::string& problem) {
  if (!kept || kept->language != language) {
    kept.reset();
    kept = LoadBookTools(language, problem);
  }
  return kept.get();
}

// The book run on the open input, watched for a stop from the keyboard.
BookRunResult RunWatched(ReadPass& pass, BookDocument& document, const BookSettings& settings,
                         std::unique_ptr<BookTools>& kept) {
  BookRunResult result;
  BookTools* tools = ToolsOf(kept, BookLanguage(pass.run.parameters, settings), result.problem);
  if (!tools) return result;
  StopWatchDuringRun stopWatch(pass.run);
  pass.run.console.lastKey = keys::Enter;  // an Esc left from the dialogs is no stop
  result = RunBookPrint(pass, document, settings, *tools);
  stopWatch.DropTypedKeys();
  return result;
}

}  // namespace

BookSettings MenuBookSettings(const std::string& fileName) {
  BookSettings settings;
  settings.title = std::filesystem::path(fileName).stem().string();
  return settings;
}

BookRunResult RunBookOnPort(ReadPass& pass, const BookSettings& settings, PaperSize paper,
                            std::unique_ptr<BookTools>& tools) {
  PrintRun& run = pass.run;
  BeginPrinterRun(run);
  // Each block of the PDF goes out as cairo writes it, with the port's fault dialog: a stop or a
  // cancel fails the document, whose rest is then never written.
  auto document = BookDocument::ToPdf(paper, [&run](std::span<const unsigned char> bytes) {
    SendString(run, {reinterpret_cast<const char*>(bytes.data()), bytes.size()});
    return !run.abortFlag;
  });
  BookRunResult result = RunWatched(pass, *document, settings, tools);
  if (result.problem.empty() && !run.abortFlag && !document->Finish() && !run.abortFlag)
    result.problem = document->Problem();
  document.reset();
  EndPrinterRun(run);
  return result;
}

BookRunResult RunBookIntoDocument(ReadPass& pass, BookDocument& document, const BookSettings& settings,
                                  std::unique_ptr<BookTools>& tools) {
  return RunWatched(pass, document, settings, tools);
}
