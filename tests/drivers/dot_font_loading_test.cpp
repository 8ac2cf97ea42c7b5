// The loading window of the XFG and QFG loaders: the new font, or a message and the old font.
#include "drivers/dot_font_loading.h"

#include <gtest/gtest.h>

#include "drivers/ninepin/xfg_font.h"
#include "drivers/twentyfourpin/qfg_font.h"
#include "support/dot_matrix_fonts.h"
#include "support/test_platform.h"

namespace {

// Rows 2 and 3 of the loading window (screen rows 20 and 21) from its column 5, as one text.
std::string WindowMessage(const Screen& screen) {
  std::string text = screen.RowText(20).substr(9, 66) + screen.RowText(21).substr(5, 70);
  // For blank rows find_last_not_of gives npos, and npos + 1 wraps to 0, so the result is an empty
  // string.
  return text.substr(0, text.find_last_not_of(' ') + 1);
}

// The size reported at the choice is kept apart from the bytes on disk, so that a case can
// describe a file that vanished or shrank in between. The message is the part that follows the
// quoted path.
struct LoadCase {
  const char* what;
  const DotFontFormat* format;
  std::string file;        // the bytes on disk
  std::int64_t chosenSize;  // fileSize as the picker reported it; -1: the file's own
  bool onDisk;
  const char* message;      // nullptr: the font loads
};

TEST(DotFontLoading, LoadsOrSaysWhyAndKeepsThePreviousFont) {
  const LoadCase cases[] = {
      {"xfg", &kXfgFontFormat, MakeDotFontFile(3, 27), -1, true, nullptr},
      {"qfg", &kQfgFontFormat, MakeDotFontFile(3, 24), -1, true, nullptr},
      {"xfg of 2,000 bytes", &kXfgFontFormat, std::string(2000, 'x'), -1, true, " is not a valid FontFile!"},
      {"qfg of 1,700 bytes", &kQfgFontFormat, std::string(1700, 'x'), -1, true, " is not a valid font file!"},
      {"empty qfg", &kQfgFontFormat, "", -1, true, " is not a valid font file!"},
      {"xfg gone after choosing", &kXfgFontFormat, "", 2025, false, " could not be read!"},
      {"qfg shorter than chosen", &kQfgFontFormat, MakeDotFontFile(1, 8), 1800, true, " could not be read!"},
  };
  for (const LoadCase& c : cases) {
    SCOPED_TRACE(c.what);
    TestProgram t;
    t->console.InitScreen();
    t->parameters.printerType = c.format == &kXfgFontFormat ? NinePin : EpsonLq;
    // A font loaded before: 225 bytes of XFG, or 200 of QFG.
    const std::string previous = c.format == &kXfgFontFormat ? MakeDotFontFile(1, 9) : MakeDotFontFile(1, 8);
    const std::span<const std::uint8_t> previousBytes{reinterpret_cast<const std::uint8_t*>(previous.data()), previous.size()};
    ASSERT_TRUE(c.format == &kXfgFontFormat ? DecodeXfgFont(previousBytes, t->chessFont)
                                            : DecodeQfgFont(previousBytes, EpsonLq, t->chessFont));
    t->chessFontPath = "OLD.FNT";
    const std::vector<std::uint8_t> previousGlyphs = t->chessFont.glyphBuffer;

    // The missing file is a name next to one just written, so its directory exists and the file
    // alone is absent.
    const std::string path = c.onDisk ? WriteTempFile("font.fnt", c.file) : WriteTempFile("other", "") + ".missing";
    // A reported size wins over the real one: the short QFG case passes 1800 for a file of 200
    // bytes, and so gets as far as a failing read.
    const auto size = static_cast<std::uint64_t>(c.chosenSize < 0 ? static_cast<std::int64_t>(c.file.size()) : c.chosenSize);
    const Screen::Cells before = t->screen.cells();
    std::string shownMessage, shownTitle;
    // The message can be seen only while the loader waits for a key, as the window is closed on
    // return. The hook therefore copies the rows at the moment of the read.
    t.keys.onRead = [&] {
      shownMessage = WindowMessage(t->screen);
      shownTitle = t->screen.RowText(18);
    };
    // A refusal waits for a key, so one is supplied. A successful load gets none and must not ask,
    // which readCount confirms below.
    if (c.message) t.keys.Push(keys::Enter);
    const FontLoad outcome = LoadDotFontFile(*t, *t, t->parameters.printerType, *c.format, path, size);
    EXPECT_EQ(outcome, c.message ? FontLoad::Refused : FontLoad::Loaded);

    EXPECT_EQ(t->screen.cells(), before) << "the window is closed";
    EXPECT_EQ(t->console.windowLevel(), 0);
    if (c.message) {
      // The two rows joined hold 66 + 70 = 136 characters, and the expected text is cut at 135,
      // which matters when the temporary path is long.
      EXPECT_EQ(shownMessage, (" \"" + path + "\"" + c.message).substr(0, 135));
      EXPECT_NE(shownTitle.find("Loading " + path.substr(0, 20)), std::string::npos) << shownTitle;
      EXPECT_EQ(t.clock.BeepCount(), 1);
      EXPECT_EQ(t->chessFont.glyphRows, 1);
      // The glyph bytes are compared as well as the row count, since a refused file must not leave
      // part of itself in the buffer.
      EXPECT_EQ(t->chessFont.glyphBuffer, previousGlyphs);
      EXPECT_EQ(t->chessFontPath, "OLD.FNT");
    } else {
      EXPECT_EQ(t.keys.readCount, 0);
      EXPECT_EQ(t.clock.BeepCount(), 0);
      EXPECT_EQ(t->chessFont.glyphRows, 3);
      EXPECT_EQ(t->chessFontPath, path);
    }
  }
}

}  // namespace
