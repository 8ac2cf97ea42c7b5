#pragma once
// The 80 x 25 text screen: cells of (character, attribute), an output window with a relative
// cursor, and the current colours. The same buffer serves the program and the tests; a
// presenter shows it on the terminal.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

struct Cell {
  std::uint8_t ch = ' ';
  std::uint8_t attr = 0x07;
  bool operator==(const Cell&) const = default;
};
static_assert(sizeof(Cell) == 2, "a cell is a character byte and an attribute byte");

struct TextWindow {
  int left = 1, top = 1, right = 80, bottom = 25;  // screen columns and rows, inclusive
  bool operator==(const TextWindow&) const = default;
};

class Screen {
 public:
  static constexpr int kColumns = 80;
  static constexpr int kRows = 25;
  static constexpr int kCells = kColumns * kRows;
  using Cells = std::array<Cell, kCells>;

  Screen();

  // Direct cell access, screen coordinates (column 1..80, row 1..25).
  Cell& At(int column, int row) { return cells_[Index(column, row)]; }
  const Cell& At(int column, int row) const { return cells_[Index(column, row)]; }
  Cells& cells() { return cells_; }
  const Cells& cells() const { return cells_; }

  // Output window and relative cursor (1, 1 is the window's top-left cell).
  void SetWindow(TextWindow window);
  const TextWindow& window() const { return window_; }
  void GotoXY(int x, int y);
  int WhereX() const { return cursorX_; }
  int WhereY() const { return cursorY_; }

  // Colours: foreground 0..15, background takes only its three low bits.
  void SetTextColor(std::uint8_t foreground);
  void SetTextBackground(std::uint8_t background);
  std::uint8_t attribute() const { return attribute_; }
  void SetAttribute(std::uint8_t attribute) { attribute_ = attribute; }

  // Writing at the cursor in the current colours; wraps at the window's right edge and
  // scrolls the window when writing past its bottom-right cell. Every byte is a glyph.
  void Write(std::string_view text);
  void WriteChar(std::uint8_t ch);
  void WriteAt(int x, int y, std::string_view text) { GotoXY(x, y); Write(text); }
  void ClearWindow();
  void ClearToEndOfLine();

  // Cursor shape: 0 invisible, 1 full block, 2 lower half block, 3 normal underline.
  void SetCursorShape(int shape) { cursorShape_ = shape; }
  int cursorShape() const { return cursorShape_; }

  // Text of one screen row as CP437 bytes (for tests and diagnostics).
  std::string RowText(int row) const;

 private:
  static int Index(int column, int row) { return (row - 1) * kColumns + (column - 1); }
  void ScrollWindowUp();

  Cells cells_{};
  std::array<Cell, kColumns> blankRow_{};  // blanks in the attribute of the last clear
  TextWindow window_{};
  int cursorX_ = 1, cursorY_ = 1;
  std::uint8_t attribute_ = 0x07;
  int cursorShape_ = 3;
};
