/*
 * Table-driven checks of how PC screen cells turn into terminal output and of how the program's
 * directories are worked out. NarrowGlyphFor gives a code page 437 byte as a line-drawing letter
 * or plain ASCII, and StyleFor turns an attribute byte and a colour count into colour numbers and
 * flags. The directory functions take the XDG value and the home directory as arguments, so their
 * cases need no change to the environment; the DiscoverHostPaths checks depend on the test binary
 * that is running.
 */
#include "platform/terminal_style.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/host_paths.h"

namespace {

TEST(NarrowGlyphs, FramesUseTheLineDrawingSetAndTextTheNearestAscii) {
  struct Case { std::uint8_t cp437; NarrowGlyph glyph; };
  const Case cases[] = {
      {0xDA, {true, 'l'}}, {0xC9, {true, 'l'}}, {0xBF, {true, 'k'}}, {0xC0, {true, 'm'}}, {0xD9, {true, 'j'}},
      {0xC4, {true, 'q'}}, {0xCD, {true, 'q'}}, {0xB3, {true, 'x'}}, {0xBA, {true, 'x'}}, {0xC5, {true, 'n'}},
      {0xB1, {true, 'a'}}, {0xDB, {true, '0'}}, {0xDF, {true, '0'}}, {0x10, {true, '+'}},
      {'A', {false, 'A'}}, {'~', {false, '~'}}, {0x00, {false, ' '}}, {0xFF, {false, ' '}},
      {0x81, {false, 'u'}}, {0x8E, {false, 'A'}}, {0x99, {false, 'O'}}, {0xE1, {false, 's'}}, {0xA4, {false, 'n'}},
  };
  for (const Case& c : cases) {
    const NarrowGlyph g = NarrowGlyphFor(c.cp437);
    // The cast matters: a std::uint8_t would be streamed as a raw character, not as a hex number.
    EXPECT_EQ(g.lineDrawing, c.glyph.lineDrawing) << std::hex << int(c.cp437);
    EXPECT_EQ(g.ch, c.glyph.ch) << std::hex << int(c.cp437);
  }
  // Question marks only where code page 437 has one or no ASCII character comes near.
  for (int b = 1; b < 256; ++b) {
    if (b == '?' || b == 0xA8 || b == 0xAB || b == 0xAC) continue;
    const NarrowGlyph g = NarrowGlyphFor(static_cast<std::uint8_t>(b));
    EXPECT_NE(g.ch, '?') << std::hex << b;
    EXPECT_TRUE(g.ch >= ' ' && g.ch < 0x7F) << std::hex << b;
  }
}

TEST(TerminalStyle, PcColoursOnColourAndMonochromeTerminals) {
  struct Case { std::uint8_t attribute; int colours; TerminalStyle style; };
  // The low four bits are the foreground, the high four the background. PC colours have blue as
  // bit 0 and red as bit 2, terminals the reverse, so 0x1E (foreground 14, background 1) becomes
  // 11 on 4; with eight colours 11 becomes 3 plus bold.
  const Case cases[] = {
      {0x30, 16, {0, 6, false, false, false}},   // desktop: black on cyan
      {0x1E, 16, {11, 4, false, false, false}},  // highlight: yellow on blue
      {0x4F, 16, {15, 1, false, false, false}},  // error dialog: white on red
      {0x08, 16, {8, 0, false, false, false}},   // shadow: dark grey on black
      {0x1E, 8, {3, 4, true, false, false}},     // eight colours: bright by bold
      {0x5F, 8, {7, 5, true, false, false}},     // field: white on magenta
      {0x70, 0, {-1, -1, false, false, true}},   // monochrome desktop and windows: reverse
      {0x0F, 0, {-1, -1, true, false, false}},   // monochrome highlight: bold
      {0x08, 0, {-1, -1, false, true, false}},   // monochrome shadow: dim
      {0x07, 0, {-1, -1, false, false, false}},
  };
  for (const Case& c : cases) EXPECT_EQ(StyleFor(c.attribute, c.colours), c.style) << std::hex << int(c.attribute) << " " << c.colours;
}

TEST(HostPaths, ConfigAndStateDirectoriesFollowXdgWhenAbsolute) {
  struct Case { const char* xdg; const char* config; const char* state; };
  const Case cases[] = {
      {"/x/dir", "/x/dir/vemtrax", "/x/dir/vemtrax"},
      {nullptr, "/home/u/.config/vemtrax", "/home/u/.local/state/vemtrax"},
      {"", "/home/u/.config/vemtrax", "/home/u/.local/state/vemtrax"},
      {"relative", "/home/u/.config/vemtrax", "/home/u/.local/state/vemtrax"},
  };
  for (const Case& c : cases) {
    // An unset variable is a null pointer, which must not be streamed, hence the "unset" text.
    EXPECT_EQ(ConfigDirFor(c.xdg, "/home/u"), c.config) << (c.xdg ? c.xdg : "unset");
    EXPECT_EQ(StateDirFor(c.xdg, "/home/u"), c.state) << (c.xdg ? c.xdg : "unset");
  }
  const HostPaths found = DiscoverHostPaths();
  EXPECT_NE(found.programPath.find("vemtrax_tests"), std::string::npos) << found.programPath;
  EXPECT_FALSE(found.startDir.empty());
  // <prefix>/bin/program uses <prefix>/share/vemtrax.
  const std::filesystem::path program(found.programPath);
  // The first parent_path drops the program's name, the second its directory.
  EXPECT_EQ(found.dataDir, (program.parent_path().parent_path() / "share" / "vemtrax").string());
}

}  // namespace
