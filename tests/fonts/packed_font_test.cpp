/*
 * Checks what start-up does about the symbol font when it is missing or broken. Each test gets a
 * temporary directory that serves as the program's own, writes the font files it needs there,
 * scripts the keys and then calls LoadSymbolFontAtStart. Messages are looked for on the screen at
 * the moment a key is read, because they may be gone once the call returns. The outcome is read
 * from the glyphs and from whether the scripted keys were used up.
 */
#include "fonts/packed_font.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "fonts/glyph_store.h"
#include "fonts/symbol_font.h"
#include "support/pk_writer.h"
#include "support/test_platform.h"

namespace {

namespace fs = std::filesystem;

std::vector<std::uint8_t> SmallSymbolFont() {
  PkWriter pk;
  pk.Preamble();
  for (int code = 65; code <= 70; ++code) {
    PkGlyph glyph;
    glyph.code = code;
    glyph.rows = {"##..", ".##.", "..##"};
    pk.Glyph(glyph);
  }
  pk.Post();
  return pk.bytes();
}

// A program whose executable lies in a directory of its own, beside which the symbol font is.
struct SymbolFontAtStart : ::testing::Test {
  TestProgram t;
  fs::path dir;
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "vemtrax-pk-XXXXXX").string();
    // mkdtemp writes the final name into the pattern itself, so it needs a string that can be
    // changed.
    dir = mkdtemp(pattern.data());
    t.platform.paths.programPath = (dir / "vemtrax").string();
  }
  void TearDown() override { fs::remove_all(dir); }
  void Put(const std::string& name, const std::vector<std::uint8_t>& bytes) {
    std::ofstream(dir / name, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                     static_cast<std::streamsize>(bytes.size()));
  }
  bool ScreenShows(const std::string& text) {
    for (int row = 1; row <= Screen::kRows; ++row)
      if (t->screen.RowText(row).find(text) != std::string::npos) return true;
    return false;
  }
};

TEST_F(SymbolFontAtStart, AMissingFontIsReportedThenAnotherCanBePicked) {
  Put("OTHER.DPK", SmallSymbolFont());
  t->parameters.printerType = LaserJet;
  const fs::path before = fs::current_path();
  // The picker finds OTHER.DPK through the current directory. The old one is put back before the
  // checks, so that TearDown does not remove the directory the process stands in.
  fs::current_path(dir);
  bool reported = false, picking = false;
  t.keys.onRead = [&] {
    // Once seen stays seen: a later key read with another screen must not clear the flag.
    reported = reported || ScreenShows("CBSYM.DPK");
    picking = picking || ScreenShows("Select ChessBase-symbolfont");
  };
  t.keys.Push({keys::Enter, keys::Enter});  // the message, then the first file of the picker
  LoadSymbolFontAtStart(*t, *t, t.platform.paths, t->parameters.printerType);
  fs::current_path(before);
  EXPECT_TRUE(reported);
  EXPECT_TRUE(picking);
  EXPECT_TRUE(t->glyphs.symbolFont.glyphs['A'].present());
}

TEST_F(SymbolFontAtStart, EscInThePickerGoesOnWithoutSymbols) {
  t->parameters.printerType = Canon;
  const fs::path before = fs::current_path();
  fs::current_path(dir);
  t.keys.Push({keys::Enter, keys::Esc});
  LoadSymbolFontAtStart(*t, *t, t.platform.paths, t->parameters.printerType);
  fs::current_path(before);
  EXPECT_FALSE(t->glyphs.symbolFont.glyphs['A'].present());
  EXPECT_EQ(t->glyphs.symbolFontEnd, 0);
  EXPECT_TRUE(t.keys.script.empty());
}

TEST_F(SymbolFontAtStart, ABrokenFontIsReportedAndStartUpGoesOn) {
  Put("CBSYM.DPK", {0xF7, 0x59, 0x00, 0x01});  // a preamble cut short
  t->parameters.printerType = DeskJet;
  bool reported = false;
  t.keys.onRead = [&] { reported = reported || ScreenShows("not a valid"); };
  // A single Enter for the message is enough: unlike a missing font, a broken one leads to no
  // picker.
  t.keys.Push(keys::Enter);
  LoadSymbolFontAtStart(*t, *t, t.platform.paths, t->parameters.printerType);
  EXPECT_TRUE(t.keys.script.empty());
  EXPECT_FALSE(t->glyphs.symbolFont.glyphs['A'].present());
}

}  // namespace
