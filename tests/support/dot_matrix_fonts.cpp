/*
 * Makes dot matrix font files for tests and turns printer streams back into forms that can be
 * compared. StreamCommands lists a stream as short texts for CommandsMatch, which suits tests of
 * the exact order of commands. The picture functions instead paint the graphics as dots through
 * WalkGraphics, and PicturesMatch compares them with what DrawExpectedDiagram drew, however the
 * stream was split into passes. Giving one GlyphPattern to both MakeDotFontFile and
 * DrawExpectedDiagram ties the font file to the expected picture.
 */
#include "support/dot_matrix_fonts.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

namespace {

// Each test process writes under a directory of its own and removes it at its end: the test runs
// of other checkouts on the same machine write files of the same names at the same time.
std::filesystem::path ProcessTempDirectory() {
  return std::filesystem::temp_directory_path() / ("vemtrax-tests-" + std::to_string(::getpid()));
}

class RemoveTempFiles : public ::testing::Environment {
 public:
  void TearDown() override {
    // The overload with an error code does not throw, so a directory that can't be removed does
    // not upset the end of the test run.
    std::error_code ignored;
    std::filesystem::remove_all(ProcessTempDirectory(), ignored);
  }
};
// The initializer registers the object before main starts the tests. GoogleTest owns it from then
// on, so it must not be deleted here.
[[maybe_unused]] ::testing::Environment* const kRemoveTempFiles = ::testing::AddGlobalTestEnvironment(new RemoveTempFiles);

// The base value of the scrambling mask, as docs/fonts.md gives it to font makers.
constexpr int kDocumentedScrambleBase = 0xB7;
constexpr char kEsc = 27;

// Low byte first: 0x2C 0x01 gives 44 + 256 = 300. The casts keep a byte from 0x80 up from being
// sign-extended into the high half.
std::uint16_t Word(const std::string& bytes, std::size_t at) {
  return static_cast<std::uint16_t>(static_cast<std::uint8_t>(bytes[at]) | static_cast<std::uint8_t>(bytes[at + 1]) << 8);
}

// Rows grow only as far as their last dot, so they differ in length and a row without dots stays
// empty.
void Set(DotPicture& picture, std::size_t y, std::size_t x) {
  if (picture.size() <= y) picture.resize(y + 1);
  if (picture[y].size() <= x) picture[y].resize(x + 1, false);
  picture[y][x] = true;
}

// Walks the graphics of a stream: calls column(line, x, byte index in column, byte) where line
// counts the feeds of 1/216 or 1/180 inch so far.
template <class OnByte>
void WalkGraphics(const std::string& bytes, int bytesPerColumn, OnByte onByte) {
  int feed = 0;
  std::size_t x = 0;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    const char c = bytes[i];
    if (c == '\r') { x = 0; continue; }
    // 36/216 and 30/180 are both a sixth of an inch. A line feed also takes the head back to the
    // left edge here.
    if (c == '\n') { feed += bytesPerColumn == 1 ? 36 : 30; x = 0; continue; }
    // A blank prints no dots but moves the head by one character, counted in graphics columns.
    if (c == ' ') { x += bytesPerColumn == 1 ? 24 : 18; continue; }
    if (c != kEsc || i + 1 >= bytes.size()) continue;
    const char op = bytes[i + 1];
    if (op == '*') {
      if (i + 4 >= bytes.size()) return;
      // Mode 39 sends three bytes for each column, one for every eight of the 24 pins. Other modes
      // are read as one byte for each column.
      const int columnBytes = bytes[i + 2] == 39 ? 3 : 1;
      // The count is held to the whole columns that are really there: 10 announced columns of
      // three bytes with only 20 bytes left give 6. The check above keeps the subtraction from
      // going below zero.
      const std::size_t n = std::min<std::size_t>(Word(bytes, i + 3), (bytes.size() - i - 5) / static_cast<std::size_t>(columnBytes));
      for (std::size_t col = 0; col < n; ++col)
        for (int b = 0; b < columnBytes; ++b) onByte(feed, x + col, b, static_cast<std::uint8_t>(bytes[i + 5 + col * columnBytes + b]));
      x += n;
      // Together with the ++i of the loop this lands just behind the image data, so a data byte of
      // 27 or 13 is not taken for a command.
      i += 4 + n * static_cast<std::size_t>(columnBytes);
    } else if (op == 'J') {
      // The paper moves but x stays, so graphics after a feed without CR go on at the same column.
      feed += static_cast<std::uint8_t>(bytes[i + 2]);
      i += 2;
    } else if (op == '\\') {
      x += Word(bytes, i + 2);
      i += 3;
    } else {
      i += 1;
    }
  }
}

}  // namespace

// The factors give neighbouring columns, rows and glyphs different bytes, so mixed-up indices show
// in a test. Glyph 1 has 37 + 11 + 3 + 1 = 52 at row 1, column 1, then 55 in the next column and
// 63 in the next row. Larger sums wrap at 256.
std::uint8_t DistinctGlyphByte(int n, int j, int k) { return static_cast<std::uint8_t>(n * 37 + j * 11 + k * 3 + 1); }

// The file has no header, just 25 glyphs of rows times columns bytes, row by row. The mask drops
// by one with each column and starts again in each row: 0xB6 for column 1, so a glyph byte of 0x34
// is stored as 0x82. The same XOR gives the plain byte back.
std::string MakeDotFontFile(int rows, int columns, const GlyphPattern& glyph) {
  std::string file;
  for (int n = 1; n <= 25; ++n)
    for (int j = 1; j <= rows; ++j)
      for (int k = 1; k <= columns; ++k)
        file += static_cast<char>(glyph(n, j, k) ^ static_cast<std::uint8_t>(kDocumentedScrambleBase - k));
  return file;
}

// Works only while a test is running, as the directory is named after the current test. A second
// call with the same name in one test replaces the file.
std::string WriteTempFile(const std::string& name, const std::string& bytes) {
  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  const std::filesystem::path dir = ProcessTempDirectory() / (std::string(info->test_suite_name()) + "." + info->name());
  std::filesystem::create_directories(dir);
  const std::filesystem::path path = dir / name;
  // The unnamed stream is closed at the end of this statement, so the file is complete when the
  // path is returned.
  std::ofstream(path, std::ios::binary) << bytes;
  return path.string();
}

std::vector<std::string> StreamCommands(const std::string& bytes) {
  std::vector<std::string> commands;
  std::string text;
  // Plain characters gather in text until a command comes. Flushing before each command keeps the
  // list in stream order, and empty text adds no entry.
  auto flush = [&] {
    if (!text.empty()) commands.push_back("T:" + text);
    text.clear();
  };
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    const char c = bytes[i];
    if (c == kEsc && i + 1 < bytes.size()) {
      flush();
      const char op = bytes[i + 1];
      if (op == '*') {
        if (i + 4 >= bytes.size()) break;
        const bool wide = bytes[i + 2] == 39;
        const std::size_t n = Word(bytes, i + 3);
        // The first byte behind the image data. With n = 2 in mode 39 at i = 0 it is 5 + 6 = 11; i
        // becomes 10 and the loop moves on to 11. If the data ends too early, the entry is marked
        // as cut and the list stops there.
        const std::size_t end = i + 5 + n * (wide ? 3 : 1);
        commands.push_back(std::string(wide ? "G24:" : "G:") + std::to_string(n) + (end > bytes.size() ? " cut" : ""));
        if (end > bytes.size()) break;
        i = end - 1;
      } else if (op == 'J') {
        commands.push_back("J:" + std::to_string(static_cast<std::uint8_t>(bytes[i + 2])));
        i += 2;
      } else if (op == '\\') {
        commands.push_back("R:" + std::to_string(Word(bytes, i + 2)));
        i += 3;
      } else if (op == 'U') {
        commands.push_back(std::string("U") + bytes[i + 2]);
        i += 2;
      } else {
        commands.push_back(std::string("ESC") + op);
        i += 1;
      }
    } else if (c == '\r' || c == '\n' || c == '\f') {
      flush();
      commands.push_back(c == '\r' ? "CR" : c == '\n' ? "LF" : "FF");
    } else if (c == '\x0F' || c == '\x12') {
      flush();
      commands.push_back(c == '\x0F' ? "SI" : "DC2");
    } else {
      text += c;
    }
  }
  // Text at the very end has no command after it to flush it.
  flush();
  return commands;
}

// The top bit is the top pin, and the pins sit 3/216 inch apart, so 0x81 at feed 0 sets rows 0 and
// 21. Passes shifted by a feed of 1 or 2 fill the rows between.
DotPicture NinePinPicture(const std::string& bytes) {
  DotPicture picture;
  WalkGraphics(bytes, 1, [&](int feed, std::size_t x, int, std::uint8_t byte) {
    for (int pin = 0; pin < 8; ++pin)
      if (byte & (0x80 >> pin)) Set(picture, static_cast<std::size_t>(feed + 3 * pin), x);
  });
  return picture;
}

// Here the pins are one row of 1/180 inch apart, and the three bytes of a column lie below each
// other: the last pin of the third byte is row 8 * 2 + 7 = 23.
DotPicture TwentyFourPinPicture(const std::string& bytes) {
  DotPicture picture;
  WalkGraphics(bytes, 3, [&](int feed, std::size_t x, int strip, std::uint8_t byte) {
    for (int pin = 0; pin < 8; ++pin)
      if (byte & (0x80 >> pin)) Set(picture, static_cast<std::size_t>(feed + 8 * strip + pin), x);
  });
  return picture;
}

void DrawExpectedDiagram(DotPicture& picture, const TestFrame& frame, int rows, int columns,
                         const std::vector<std::uint8_t>& squares, const GlyphPattern& glyph, std::size_t x0, std::size_t y0) {
  // A strip is 8 dots high. Each of the 8 board rows takes as many strips as a glyph has rows,
  // plus one strip for each edge: 26 for 3 rows.
  const int strips = 8 * rows + 2;
  const int right = static_cast<int>(frame.side.size());
  const int width = 8 + 8 * columns + right;
  for (int strip = 0; strip < strips; ++strip) {
    const bool topEdge = strip == 0, bottomEdge = strip == strips - 1;
    for (int x = 0; x < width; ++x) {
      std::uint8_t byte;
      const bool leftBorder = x < 8, rightBorder = x >= 8 + 8 * columns;
      if (leftBorder || rightBorder) {
        // The right border mirrors the left one: with 8 entries its first column uses entry 7 and
        // its last uses entry 0. The entries therefore run from the outside in.
        const std::size_t p = static_cast<std::size_t>(leftBorder ? x : right - 1 - (x - 8 - 8 * columns));
        byte = topEdge ? frame.top[p] : bottomEdge ? frame.bottom[p] : frame.side[p];
      } else if (topEdge || bottomEdge) {
        byte = topEdge ? frame.topEdge : frame.bottomEdge;
      } else {
        const int file = (x - 8) / columns, k = (x - 8) % columns + 1;
        // The board is drawn from row 8 down. With 3 rows per glyph, strip 1 is the first row of
        // board row 8 and strip 24 the third of board row 1. The squares are stored file by file
        // from board row 1 up, so the top left one has index 7.
        const int boardRow = 8 - (strip - 1) / rows, j = (strip - 1) % rows + 1;
        byte = glyph(squares[static_cast<std::size_t>(file * 8 + boardRow - 1)], j, k);
      }
      for (int bit = 0; bit < 8; ++bit)
        if (byte & (0x80 >> bit)) Set(picture, y0 + static_cast<std::size_t>(8 * strip + bit), x0 + static_cast<std::size_t>(x));
    }
  }
}

::testing::AssertionResult PicturesMatch(const DotPicture& actual, const DotPicture& expected) {
  // Dots outside a picture count as blank, so rows of different length still match if the longer
  // one has no further dots.
  auto at = [](const DotPicture& p, std::size_t y, std::size_t x) { return y < p.size() && x < p[y].size() && p[y][x]; };
  const std::size_t height = std::max(actual.size(), expected.size());
  std::size_t dots = 0;
  for (std::size_t y = 0; y < height; ++y) {
    const std::size_t width = std::max(y < actual.size() ? actual[y].size() : 0, y < expected.size() ? expected[y].size() : 0);
    for (std::size_t x = 0; x < width; ++x) {
      if (at(actual, y, x) != at(expected, y, x)) {
        auto row = [&](const DotPicture& p) {
          std::string text;
          for (std::size_t c = x > 12 ? x - 12 : 0; c < x + 12; ++c) text += at(p, y, c) ? '#' : '.';
          return text;
        };
        return ::testing::AssertionFailure() << "pictures differ at row " << y << ", column " << x << " (actual "
                                             << (at(actual, y, x) ? "dot" : "blank") << ")\n  actual:   " << row(actual)
                                             << "\n  expected: " << row(expected);
      }
      dots += at(expected, y, x);
    }
  }
  // Two blank pictures would match and prove nothing, so an expected picture without dots is a
  // failure too.
  if (dots == 0) return ::testing::AssertionFailure() << "the expected picture is blank";
  return ::testing::AssertionSuccess();
}

::testing::AssertionResult CommandsMatch(const std::vector<std::string>& actual, const std::vector<std::string>& expected) {
  if (actual == expected) return ::testing::AssertionSuccess();
  std::size_t at = 0;
  while (at < actual.size() && at < expected.size() && actual[at] == expected[at]) ++at;
  // Shows up to three commands before the difference and three after it, with > at the differing
  // one. A list that ended there has no mark.
  auto around = [&](const std::vector<std::string>& list) {
    std::string text;
    for (std::size_t i = at > 3 ? at - 3 : 0; i < list.size() && i < at + 4; ++i) text += (i == at ? " >" : " ") + list[i];
    return text;
  };
  return ::testing::AssertionFailure() << "commands differ at " << at << " of " << actual.size() << " (expected "
                                       << expected.size() << ")\n  actual:  " << around(actual) << "\n  expected:" << around(expected);
}
