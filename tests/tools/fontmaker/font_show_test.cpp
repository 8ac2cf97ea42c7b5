/*
 * Runs ShowFont on font files and checks its status and the text on its two streams. Shipped fonts
 * must give known metrics and glyph lines, a small font made by the test must give a picture that
 * is known dot for dot, and damaged files must give an error. ShowFont takes a path, so data made
 * by a test is first written to a temporary file.
 */
#include "font_show.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include "support/dot_matrix_fonts.h"

namespace {

std::string Shipped(const std::string& name) { return (std::filesystem::path(VEMTRAX_SHIPPED_FONTS) / name).string(); }

std::string Bytes(const std::string& path) {
  // Binary mode keeps the bytes as they are on disk. A file that cannot be opened gives an empty
  // string, not an error.
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

struct Shown {
  int status;
  std::string out, err;
};

Shown Show(const std::string& path) {
  std::ostringstream out, err;
  const int status = ShowFont(path, out, err);
  return {status, out.str(), err.str()};
}

TEST(FontShow, PrintsTheMetricsAndEveryGlyphOfEachKindOfFont) {
  const Shown xfg = Show(Shipped("BOOK27.XFG"));
  EXPECT_EQ(xfg.status, 0);
  // R counts strips of 8 dots, so R 3 is the height of 24; N is the number of dot columns.
  EXPECT_NE(xfg.out.find("squares of 27 x 24 dots (R 3, N 27), diagram 0.97in x 0.96in"), std::string::npos) << xfg.out;
  // 25 is the highest square code, so finding it shows that the listing reached the last glyph.
  EXPECT_NE(xfg.out.find("square code 25: black king on a dark square"), std::string::npos);

  const Shown qfg = Show(Shipped("BOOK24.QFG"));
  EXPECT_EQ(qfg.status, 0);
  EXPECT_NE(qfg.out.find("(R 3, N 24), diagram 1.16in x 1.15in"), std::string::npos) << qfg.out.substr(0, 200);

  const Shown dfg = Show(Shipped("BOOK40.DFG"));
  EXPECT_EQ(dfg.status, 0);
  EXPECT_NE(dfg.out.find("26 glyphs, maxWidth 40, cellHeight 40, ascent 40"), std::string::npos) << dfg.out.substr(0, 200);
  // Covers the heading and the first row only: the row of 40 white dots must follow the heading
  // directly.
  EXPECT_NE(dfg.out.find("character 32: 40 x 40, hoff 0, voff 40\n" + std::string(40, '.') + "\n"), std::string::npos);
  EXPECT_NE(dfg.out.find("character 121 \"y\": 40 x 40"), std::string::npos);

  const Shown dpk = Show(Shipped("CBSYM.DPK"));
  EXPECT_EQ(dpk.status, 0);
  EXPECT_NE(dpk.out.find("38 glyphs, maxWidth 30"), std::string::npos);
  EXPECT_TRUE(xfg.err.empty() && qfg.err.empty() && dfg.err.empty() && dpk.err.empty());
}

TEST(FontShow, ShowsAHandMadeGlyphDotForDot) {
  // Square code 1 of a 9-pin font of one strip: its first column all black, the rest blank.
  const std::string path = WriteTempFile("one.xfg", MakeDotFontFile(1, 9, [](int n, int, int k) -> std::uint8_t {
                                           return n == 1 && k == 1 ? 0xFF : 0;
                                         }));
  const Shown shown = Show(path);
  ASSERT_EQ(shown.status, 0) << shown.err;
  // The byte 0xFF is one column of eight dots, so each of the 8 rows starts with a black dot and
  // the other 8 of the 9 columns stay white.
  std::string expected = "square code 1: empty dark square\n";
  for (int row = 0; row < 8; ++row) expected += "#........\n";
  EXPECT_NE(shown.out.find(expected), std::string::npos) << shown.out;
}

// A damaged or missing file is one line on the error stream and status 1.
TEST(FontShow, ReportsADamagedFileInOneLine) {
  const std::string dfg = Bytes(Shipped("BOOK40.DFG"));
  const std::string xfg = Bytes(Shipped("BOOK27.XFG"));
  // Each path goes with words its error must contain. The two empty files have the same content,
  // so the different messages expected for them rest on the file name alone. The last case is a
  // directory: it exists, yet must be reported as unreadable.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {WriteTempFile("cut.DFG", dfg.substr(0, dfg.size() / 2)), "not a valid PK font"},
      {WriteTempFile("cut.XFG", xfg.substr(0, xfg.size() - 1)), "not a valid XFG font"},
      {WriteTempFile("empty.QFG", ""), "not a valid QFG font"},
      {WriteTempFile("text.DPK", "hello"), "neither an XFG or QFG file nor a PK font"},
      {WriteTempFile("nothing.DFG", ""), "neither an XFG or QFG file nor a PK font"},
      {"/nonexistent/BOOK40.DFG", "cannot be read"},
      {std::filesystem::temp_directory_path().string(), "cannot be read"},
  };
  for (const auto& [path, message] : cases) {
    const Shown shown = Show(path);
    EXPECT_EQ(shown.status, 1) << path;
    EXPECT_NE(shown.err.find(message), std::string::npos) << path << ": " << shown.err;
    // Exactly one line end: a message without one fails just as a message of two lines does.
    EXPECT_EQ(std::count(shown.err.begin(), shown.err.end(), '\n'), 1) << shown.err;
  }
}

}  // namespace
