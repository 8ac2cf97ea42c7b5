/*
 * Turns window-relative writes into cells of the screen buffer. Writing, clearing and scrolling
 * stay inside the current window, and the cell under the cursor is found as window origin plus
 * cursor minus one. At checks no index, so this relies on SetWindow and GotoXY keeping the window
 * and the cursor in range.
 */
#include "platform/screen.h"

#include <algorithm>

Screen::Screen() { cells_.fill(Cell{}); }

void Screen::SetWindow(TextWindow window) {
  // Each near edge is clamped before its far edge, which takes it as lower bound: left 90, right 5
  // gives 80 and 80, one column, never a negative width.
  window.left = std::clamp(window.left, 1, kColumns);
  window.right = std::clamp(window.right, window.left, kColumns);
  window.top = std::clamp(window.top, 1, kRows);
  window.bottom = std::clamp(window.bottom, window.top, kRows);
  window_ = window;
  cursorX_ = 1;
  cursorY_ = 1;
}

void Screen::GotoXY(int x, int y) {
  const int width = window_.right - window_.left + 1;
  const int height = window_.bottom - window_.top + 1;
  // Like the BIOS-era runtime, a position outside the window is ignored.
  if (x < 1 || y < 1 || x > width || y > height) return;
  cursorX_ = x;
  cursorY_ = y;
}

void Screen::SetTextColor(std::uint8_t foreground) {
  // The mask 0x70 clears bit 7 too: attribute 0x9F with foreground 7 becomes 0x17.
  attribute_ = static_cast<std::uint8_t>((attribute_ & 0x70) | (foreground & 0x0F));
}

void Screen::SetTextBackground(std::uint8_t background) {
  attribute_ = static_cast<std::uint8_t>((attribute_ & 0x0F) | ((background & 0x07) << 4));
}

void Screen::WriteChar(std::uint8_t ch) {
  const int width = window_.right - window_.left + 1;
  const int height = window_.bottom - window_.top + 1;
  At(window_.left + cursorX_ - 1, window_.top + cursorY_ - 1) = Cell{ch, attribute_};
  if (++cursorX_ > width) {
    cursorX_ = 1;
    if (++cursorY_ > height) {
      ScrollWindowUp();
      cursorY_ = height;
    }
  }
}

void Screen::Write(std::string_view text) {
  // A row's worth at a time: WriteChar's wrapping and scrolling happen only at the edge.
  const int width = window_.right - window_.left + 1;
  while (!text.empty()) {
    // Stops one short of the last column: with width 80 and the cursor at 78, two cells are
    // copied, then WriteChar fills column 80 and wraps.
    const std::size_t n = std::min(text.size(), static_cast<std::size_t>(std::max(0, width - cursorX_)));
    Cell* cell = &At(window_.left + cursorX_ - 1, window_.top + cursorY_ - 1);
    for (std::size_t i = 0; i < n; ++i) cell[i] = Cell{static_cast<std::uint8_t>(text[i]), attribute_};
    cursorX_ += static_cast<int>(n);
    text.remove_prefix(n);
    if (text.empty()) break;
    WriteChar(static_cast<std::uint8_t>(text.front()));
    text.remove_prefix(1);
  }
}

void Screen::ScrollWindowUp() {
  // Top to bottom, so that each row is read before it is overwritten.
  for (int row = window_.top; row < window_.bottom; ++row)
    for (int col = window_.left; col <= window_.right; ++col) At(col, row) = At(col, row + 1);
  for (int col = window_.left; col <= window_.right; ++col) At(col, window_.bottom) = Cell{' ', attribute_};
}

void Screen::ClearWindow() {
  for (int row = window_.top; row <= window_.bottom; ++row)
    for (int col = window_.left; col <= window_.right; ++col) At(col, row) = Cell{' ', attribute_};
  cursorX_ = 1;
  cursorY_ = 1;
}

// The progress fields clear the rest of their row at every update: a copy of a row of blank
// cells costs a fraction of filling the cells one by one.
void Screen::ClearToEndOfLine() {
  const int row = window_.top + cursorY_ - 1;
  const int column = window_.left + cursorX_ - 1;
  // Testing one cell is enough, as the row is only ever filled whole.
  if (blankRow_[0] != Cell{' ', attribute_}) blankRow_.fill(Cell{' ', attribute_});
  std::copy_n(blankRow_.begin(), window_.right - column + 1, &At(column, row));
}

std::string Screen::RowText(int row) const {
  std::string text;
  text.reserve(kColumns);
  for (int col = 1; col <= kColumns; ++col) text.push_back(static_cast<char>(At(col, row).ch));
  return text;
}
