// An input that ends without an error of its form still says why nothing, or not all of it,
// was printed: no game in it, or cut while it was read.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <utility>

#include "input/reader.h"
#include "input/reader_harness.h"

namespace {

using reader_test::ReaderRun;
using reader_test::TempFile;

enum class Form { Txt, Doc, Pgn };

void Read(ReaderRun& run, Form form, TextSink& sink) {
  switch (form) {
    case Form::Txt: ReadTxtFile(*run.test, sink); break;
    case Form::Doc: ReadDocFile(*run.test, sink); break;
    case Form::Pgn: ReadPgnFile(*run.test, sink); break;
  }
}

// The error dialogs a reader showed on a file of these bytes.
std::string ErrorsOn(Form form, const std::string& bytes) {
  TempFile file(bytes);
  ReaderRun run;
  run.Open(file.path());
  reader_test::RecordingSink text;
  Read(run, form, text);
  return run.sink.transcript;
}

TEST(InputEnd, AFileWithoutAGameIsReported) {
  const struct {
    const char* name;
    Form form;
    std::string bytes, errors;
  } cases[] = {
      {"TXT header alone", Form::Txt, "ChessBase\r\n\r\n\r\n\r\n",
       "error Line 4: There is something wrong in the identification header!\n"},
      {"TXT of NUL bytes", Form::Txt, std::string(70000, '\0'), "error Line 1: Header not found!\n"},
      {"empty DOC", Form::Doc, "", "error Line 0: Gamefile ended unexpectedly!\n"},
      {"DOC of blank lines", Form::Doc, "  \r\n\r\n \r\n", "error Line 3: Cannot figure out diagram!\n"},
      {"DOC of NUL bytes", Form::Doc, std::string(70000, '\0'), "error Line 1: Cannot figure out diagram!\n"},
      {"empty PGN", Form::Pgn, "", "error Line 1: Cannot figure out diagram!\n"},
      {"PGN of blank lines", Form::Pgn, "\r\n  \r\n\r\n", "error Line 4: Cannot figure out diagram!\n"},
      {"PGN of NUL bytes", Form::Pgn, std::string(70000, '\0'), "error Line 1: Cannot figure out diagram!\n"},
  };
  for (const auto& c : cases) EXPECT_EQ(ErrorsOn(c.form, c.bytes), c.errors) << c.name;
}

// Cuts the file being read to its first `size` bytes at the first heading, as a file shrinks
// that another program rewrites while it is printed.
class CuttingSink : public reader_test::RecordingSink {
 public:
  CuttingSink(std::string path, std::size_t size) : path_(std::move(path)), size_(size) {}
  void AddHeading(std::string_view text) override {
    if (!cut_) std::filesystem::resize_file(path_, size_);
    cut_ = true;
    RecordingSink::AddHeading(text);
  }

 private:
  std::string path_;
  std::size_t size_;
  bool cut_ = false;
};

TEST(InputEnd, AFileCutWhileItIsReadIsReportedAsEndedUnexpectedly) {
  const struct {
    Form form;
    std::string header, game;
  } forms[] = {
      {Form::Txt, "ChessBase\r\n\r\n\r\n\r\n", "A - B\r\n\r\nSource\r\n\r\nC60\r\n1.e4 e5\r\n\r\n1-0\r\n\r\n"},
      {Form::Doc, "", "A - B\r\nSource\r\n1.e4 e5 1-0\r\n\r\n"},
      {Form::Pgn, "", "[White \"A\"]\n[Black \"B\"]\n\n1.e4 e5 1-0\n\n"},
  };
  for (const auto& f : forms) {
    // Whole games on both sides of the cut, which lies beyond the first buffer read.
    const std::size_t games = 2 * InputFile::kBufferSize / f.game.size();
    std::string bytes = f.header;
    for (std::size_t g = 0; g < games; ++g) bytes += f.game;
    const std::size_t cut = f.header.size() + games * 3 / 4 * f.game.size();
    // The ChessBase forms count the lines read, PGN names the line the end stands on.
    const auto lines = std::count(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(cut), '\n') +
                       (f.form == Form::Pgn ? 1 : 0);
    for (const bool cutWhileRead : {false, true}) {
      TempFile file(bytes);
      ReaderRun run;
      run.Open(file.path());
      CuttingSink sink(file.path(), cutWhileRead ? cut : bytes.size());
      Read(run, f.form, sink);
      EXPECT_EQ(run.sink.transcript,
                cutWhileRead ? "error Line " + std::to_string(lines) + ": Gamefile ended unexpectedly!\n" : "")
          << "form " << static_cast<int>(f.form);
    }
  }
}

}  // namespace
