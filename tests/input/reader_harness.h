#pragma once
// Runs the readers on a small export and writes down, one line per call, what reached the
// text sink and which error dialogs were shown, so that tests compare readable transcripts.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <string>
#include <string_view>
#include <unistd.h>

#include "input/reader.h"
#include "input/text_sink.h"
#include "records/page_line.h"
#include "support/test_platform.h"

namespace reader_test {

// The lines of an export, each ended by CR LF.
inline std::string Crlf(std::initializer_list<std::string_view> lines) {
  std::string out;
  for (std::string_view line : lines) (out += line) += "\r\n";
  return out;
}

// Control bytes and symbol bytes as names, the rest as it stands.
inline std::string Readable(std::string_view text) {
  std::string out;
  for (char ch : text) {
    const auto c = static_cast<unsigned char>(ch);
    if (c == control::CommentOpen)
      out += "<[>";
    else if (c == control::CommentClose)
      out += "<]>";
    else if (c < 32 || c >= 127)
      out += "{" + std::to_string(c) + "}";
    else
      out.push_back(ch);
  }
  return out;
}

class RecordingSink : public TextSink {
 public:
  void AddHeading(std::string_view text) override { Note("heading " + Readable(text)); }
  void AddText(std::string_view text, bool flush) override {
    Note((flush ? "text! " : "text ") + Readable(text));
  }
  void EndParagraph() override { Note("paragraph"); }
  void AddDiagramPlaceholder() override { Note("diagram"); }
  void Note(const std::string& entry) { transcript += entry + "\n"; }
  std::string transcript;
};

// Writes bytes to a file of its own for the life of the object.
class TempFile {
 public:
  explicit TempFile(std::string_view bytes) {
    static int serial = 0;  // only for distinct names within one test process
    path_ = std::filesystem::temp_directory_path() /
            ("vemtrax-reader-" + std::to_string(::getpid()) + "-" + std::to_string(serial++) + ".txt");
    std::ofstream(path_, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  }
  ~TempFile() { std::filesystem::remove(path_); }
  TempFile(const TempFile&) = delete;
  TempFile& operator=(const TempFile&) = delete;
  std::string path() const { return path_.string(); }

 private:
  std::filesystem::path path_;
};

inline std::string DataPath(std::string_view name) { return std::string(VEMTRAX_TEST_DATA) + "/" + std::string(name); }

// One reader pass on a test program: "text + diagrams" on the 9-pin printer by default.
struct ReaderRun {
  static constexpr int kErrorLimit = 1000;  // more dialogs than this means the reader is stuck

  ReaderRun() {
    test->print.printText = true;
    test->print.printDiagrams = true;
    test->print.pureText = false;
    test.keys.onRead = [this] { OnKeyWait(); };
  }

  // Every key wait is an error dialog here: note its message (which may wrap onto the
  // popup's next row) and answer it (with Esc unless the test says otherwise).
  void OnKeyWait() {
    for (int row = 1; row < Screen::kRows; ++row) {
      const std::string text = InsideFrame(test->screen.RowText(row));
      const std::size_t at = text.find("Line ");
      if (at == std::string::npos) continue;
      std::string message = text.substr(at) + InsideFrame(test->screen.RowText(row + 1));
      message.erase(message.find_last_not_of(' ') + 1);
      sink.Note("error " + message);
      break;
    }
    if (++errors > kErrorLimit) throw std::runtime_error("the reader keeps reporting errors");
    test.keys.Push(answer);
  }

  // The cells between a popup's left and right frame on a screen row.
  static std::string InsideFrame(const std::string& row) {
    const std::size_t left = row.find('\xB3');
    const std::size_t right = left == std::string::npos ? left : row.find('\xB3', left + 1);
    if (right == std::string::npos) return "";
    return row.substr(left + 1, right - left - 1);
  }

  void Open(const std::string& path) {
    if (!test->reader.input.Open(path)) throw std::runtime_error("cannot open " + path);
  }
  std::string Txt(std::string_view bytes) {
    TempFile file(bytes);
    return TxtFile(file.path());
  }
  std::string Doc(std::string_view bytes) {
    TempFile file(bytes);
    return DocFile(file.path());
  }
  std::string Pgn(std::string_view bytes) {
    TempFile file(bytes);
    return PgnFile(file.path());
  }
  std::string PgnFile(const std::string& path) {
    Open(path);
    ReadPgnFile(*test, sink);
    return sink.transcript;
  }
  std::string TxtFile(const std::string& path) {
    Open(path);
    ReadTxtFile(*test, sink);
    return sink.transcript;
  }
  std::string DocFile(const std::string& path) {
    Open(path);
    ReadDocFile(*test, sink);
    return sink.transcript;
  }

  TestProgram test;
  RecordingSink sink;
  int errors = 0;
  KeyCode answer = 0x011B;
};

}  // namespace reader_test
