#pragma once
// What the DeskJet tests share: a program on test services with PK fonts made by the test and
// decoded into the glyph store, and a reader of the PCL the driver sends that puts the raster
// dots, texts and cursor where a printer would.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "fonts/laser_font.h"
#include "fonts/pk_decoder.h"
#include "support/pk_writer.h"
#include "support/test_platform.h"

namespace deskjet_test {

inline std::string Esc(std::string_view command) { return "\x1B" + std::string(command); }

// ESC "*b" n "W" and the bytes.
inline std::string RasterRow(std::initializer_list<int> bytes) {
  std::string row = Esc("*b") + std::to_string(bytes.size()) + "W";
  for (int b : bytes) row += static_cast<char>(b);
  return row;
}

inline std::string Repeat(const std::string& part, int times) {
  std::string all;
  for (int i = 0; i < times; ++i) all += part;
  return all;
}

struct DeskJetProgram {
  DeskJetProgram() {
    t->parameters.printerType = DeskJet;
    t->glyphs.glyphStore.assign(kGlyphStoreSize, 0);
    t->lastKey() = keys::Enter;
    t->printerStrings.boldOff = Esc("(s3t12v10h0B");
  }

  void LoadSymbols(const std::vector<PkGlyph>& glyphs) {
    Load(t->glyphs.symbolFont, glyphs, 0);
    t->glyphs.symbolFontEnd = t->glyphs.glyphStoreFill;
  }
  // As "Load chess font" and the main menu leave it: the geometry, diagramLines and -Columns.
  void LoadChessmen(const std::vector<PkGlyph>& glyphs) {
    Load(t->glyphs.chessFont, glyphs, t->glyphs.symbolFontEnd);
    ApplyLaserFontGeometry(t->glyphs.chessFont, t->chessFont);
    SetDiagramSize(*t);
  }

  const std::string& bytes() { return t.port().bytes; }
  TestProgram t;

 private:
  void Load(FontRecord& record, const std::vector<PkGlyph>& glyphs, std::int32_t from) {
    PkWriter writer;
    writer.Preamble();
    for (const PkGlyph& glyph : glyphs) writer.Glyph(glyph);
    writer.Post();
    ResetGlyphs(record);
    t->glyphs.glyphStoreFill = from;
    ASSERT_EQ(DecodePackedFont(writer.bytes(), record, t->glyphs.glyphStore, t->glyphs.glyphStoreFill), PkOutcome::Loaded);
  }
};

// A glyph drawn as rows of '#' and '.'.
inline PkGlyph Glyph(int code, std::vector<std::string> rows, int hoff, int voff) {
  PkGlyph glyph;
  glyph.code = code;
  glyph.rows = std::move(rows);
  glyph.hoff = hoff;
  glyph.voff = voff;
  return glyph;
}

inline std::vector<std::string> Block(int width, int height, char dot = '#') {
  return std::vector<std::string>(static_cast<std::size_t>(height), std::string(static_cast<std::size_t>(width), dot));
}

// The page as the printer would put it: black dots, texts at their cursor positions.
struct PclPage {
  struct Text {
    int x, y;
    std::string text;
    bool operator==(const Text&) const = default;
  };
  std::set<std::pair<int, int>> dots;  // (x, y)
  std::vector<Text> texts;
  int x = 0, y = 0;
  int formFeeds = 0;
  std::vector<std::string> unknown;  // commands this reader does not know

  bool Black(int dx, int dy) const { return dots.count({dx, dy}) != 0; }
  // Rows of '#' and '.' for the area from (left, top), width by height.
  std::vector<std::string> Area(int left, int top, int width, int height) const {
    std::vector<std::string> rows;
    for (int r = 0; r < height; ++r) {
      std::string row;
      for (int c = 0; c < width; ++c) row += Black(left + c, top + r) ? '#' : '.';
      rows.push_back(row);
    }
    return rows;
  }
};

// Reads the commands the DeskJet driver uses: cursor positioning (ESC "*p", absolute or signed,
// groups joined by lower-case letters), raster graphics (ESC "*r1A", ESC "*b" n "W", ESC "*rB"),
// font selection (ignored), text of 30-dot characters on the baseline, CR, LF (50 dots), FF.
inline PclPage ReadPcl(std::string_view bytes) {
  PclPage page;
  bool raster = false;
  int rasterLeft = 0;
  bool inText = false;
  std::size_t i = 0;
  while (i < bytes.size()) {
    const char c = bytes[i++];
    if (c != '\x1B') {
      if (c == '\r') page.x = 0;
      else if (c == '\n') page.y += 50;
      else if (c == '\f') ++page.formFeeds, page.y = 0;
      else {
        if (!inText) page.texts.push_back({page.x, page.y, ""});
        page.texts.back().text += c;
        page.x += 30;
        inText = true;
        continue;
      }
      inText = false;
      continue;
    }
    inText = false;
    if (i >= bytes.size()) break;
    const char family = bytes[i++];
    if (family < '!' || family > '/') continue;  // a two-character command such as ESC "E"
    if (i >= bytes.size()) break;
    const char group = bytes[i++];
    for (;;) {  // parameters of the group: [sign] digits [. digits] letter
      std::string value;
      while (i < bytes.size() && (std::isdigit(static_cast<unsigned char>(bytes[i])) || bytes[i] == '+' || bytes[i] == '-' || bytes[i] == '.'))
        value += bytes[i++];
      if (i >= bytes.size()) return page;
      const char letter = bytes[i++];
      const char command = static_cast<char>(std::toupper(static_cast<unsigned char>(letter)));
      const bool relative = !value.empty() && (value[0] == '+' || value[0] == '-');
      const int n = value.empty() ? 0 : std::stoi(value);
      if (family == '*' && group == 'p' && command == 'X') page.x = relative ? page.x + n : n;
      else if (family == '*' && group == 'p' && command == 'Y') page.y = relative ? page.y + n : n;
      else if (family == '*' && group == 'r' && command == 'A') raster = true, rasterLeft = page.x;
      else if (family == '*' && group == 'r' && command == 'B') raster = false, page.x = rasterLeft;
      else if (family == '*' && group == 'b' && command == 'W') {
        if (!raster) page.unknown.push_back("raster row outside raster graphics");
        for (int k = 0; k < n && i < bytes.size(); ++k, ++i)
          for (int bit = 0; bit < 8; ++bit)
            if (static_cast<unsigned char>(bytes[i]) & (0x80 >> bit)) page.dots.insert({rasterLeft + 8 * k + bit, page.y});
        ++page.y;
      } else if (family != '(') {
        page.unknown.push_back(std::string(1, family) + group + value + letter);
      }
      if (!std::islower(static_cast<unsigned char>(letter))) break;
    }
  }
  return page;
}

// Draws the dots of a glyph's rows with its left column at x and top row at y.
inline void DrawRows(std::set<std::pair<int, int>>& dots, const std::vector<std::string>& rows, int x, int y) {
  for (std::size_t r = 0; r < rows.size(); ++r)
    for (std::size_t c = 0; c < rows[r].size(); ++c)
      if (rows[r][c] == '#') dots.insert({x + static_cast<int>(c), y + static_cast<int>(r)});
}

inline void DrawSpan(std::set<std::pair<int, int>>& dots, int y, int from, int to) {
  for (int x = from; x <= to; ++x) dots.insert({x, y});
}

// The frame of a board of squares `w` dots wide and `h` rows high, its top-left corner at
// (x, y): outer bars and sides 5 dots, 5 white, inner bars and sides 2 dots, 2 white, squares.
inline void DrawFrame(std::set<std::pair<int, int>>& dots, int x, int y, int w, int h) {
  const int right = x + 8 * w + 27;  // the frame's last dot column
  const int bottom = y + 8 * h + 27;
  for (int row = y; row <= bottom; ++row) {
    const int fromTop = row - y, fromBottom = bottom - row;
    const int edge = std::min(fromTop, fromBottom);
    if (edge < 5) {
      DrawSpan(dots, row, x, right);
      continue;
    }
    DrawSpan(dots, row, x, x + 4);
    DrawSpan(dots, row, right - 4, right);
    if (edge >= 10 && edge < 12) DrawSpan(dots, row, x + 10, right - 10);
    else if (edge >= 10) {
      DrawSpan(dots, row, x + 10, x + 11);
      DrawSpan(dots, row, right - 11, right - 10);
    }
  }
}

}  // namespace deskjet_test
