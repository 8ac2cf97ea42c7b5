#pragma once
// Chess fonts for the dot-matrix printers made by the tests, and readers of what the 9-pin and
// 24-pin drivers print: the commands of a byte stream, and the dot picture its graphics draw.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// The byte of square code n (1..25), row j (1..R), dot column k (1..N) of a test font.
using GlyphPattern = std::function<std::uint8_t(int n, int j, int k)>;
// A pattern that tells every glyph, row and column apart.
std::uint8_t DistinctGlyphByte(int n, int j, int k);

// An XFG or QFG file (the two share their layout) of R rows and N columns per glyph, every byte
// scrambled with the base value the font documentation gives.
std::string MakeDotFontFile(int rows, int columns, const GlyphPattern& glyph = DistinctGlyphByte);
// Writes bytes into a new file under the test's temporary directory and returns its path.
std::string WriteTempFile(const std::string& name, const std::string& bytes);

// The stream as a list of commands: "U1", "G:233" (graphics, 9-pin: 1 byte a column),
// "G24:208" (24-pin: 3 bytes a column), "J:22", "R:59" (ESC "\" move right), "CR", "LF", "FF",
// "SI" and "DC2" (condensed print on and off), "ESC" and the letter for other ESC commands
// ("ESCF"), and runs of text as "T:..." with blanks kept.
std::vector<std::string> StreamCommands(const std::string& bytes);
// Equal command lists; otherwise the first place where they differ.
::testing::AssertionResult CommandsMatch(const std::vector<std::string>& actual, const std::vector<std::string>& expected);

// The dots drawn by the graphics of a 9-pin stream (three passes a band, 1/216 inch apart) or of
// a 24-pin stream (one pass of three bytes a column a band). Row y, column x is picture[y][x];
// columns count from the first graphics byte of a line, blank graphics columns included.
using DotPicture = std::vector<std::vector<bool>>;
DotPicture NinePinPicture(const std::string& bytes);
DotPicture TwentyFourPinPicture(const std::string& bytes);

// The frame of a diagram as the printer family draws it, by border column p (0 outermost).
struct TestFrame {
  std::vector<std::uint8_t> side, top, bottom;  // the left border uses p = 0..7, the right p = size - 1 .. 0
  std::uint8_t topEdge = 0, bottomEdge = 0;     // above and below the squares
};

// The picture a diagram must make: 8 frame rows, 8 x R strips of glyph rows from board row 8
// down, 8 frame rows; squares[file * 8 + rank] picks the glyph, glyph(code, j, k) its bytes.
// Draws it into picture with its top left corner at row y0, column x0.
void DrawExpectedDiagram(DotPicture& picture, const TestFrame& frame, int rows, int columns,
                         const std::vector<std::uint8_t>& squares, const GlyphPattern& glyph, std::size_t x0, std::size_t y0);

// Equal pictures (missing dots count as blank); otherwise where they first differ.
::testing::AssertionResult PicturesMatch(const DotPicture& actual, const DotPicture& expected);
