// The progress fields of the reading window.
#include <algorithm>
#include <array>
#include <charconv>
#include <iterator>
#include <limits>
#include <string>

#include "input/reader.h"
#include "ui/console.h"

namespace {

constexpr int kFieldColumn = 20;
constexpr int kGameRow = 4;
constexpr int kSourceRow = 5;
constexpr int kInformationRow = 6;
constexpr int kDiagramsRow = 8;
constexpr std::size_t kGameFieldWidth = 45;

// What fits between the field's column and the window's right edge, one cell kept free so
// that the cursor never wraps into the next row (or scrolls the window).
std::size_t RoomInRow(const Screen& screen) {
  const int width = screen.window().right - screen.window().left + 1;
  return static_cast<std::size_t>(std::max(0, width - kFieldColumn));
}

void ShowInRow(Console& console, int row, std::string_view text, std::size_t width) {
  Screen& screen = console.screen();
  screen.GotoXY(kFieldColumn, row);
  screen.Write(text.substr(0, std::min(width, RoomInRow(screen))));
  screen.ClearToEndOfLine();
  console.Pulse();
}

// The field's text without the blanks the row is cleared with.
void TakeShownField(Screen& screen, int row, std::string& text) {
  const TextWindow& window = screen.window();
  const int first = window.left + kFieldColumn - 1;
  const int end = std::min(first + static_cast<int>(RoomInRow(screen)), window.right + 1);
  const int screenRow = window.top + row - 1;
  std::array<char, Screen::kColumns> shown;
  std::size_t length = 0;
  if (screenRow <= window.bottom)
    for (int column = first; column < end; ++column) shown[length++] = static_cast<char>(screen.At(column, screenRow).ch);
  while (length > 0 && shown[length - 1] == ' ') --length;
  text.assign(shown.data(), length);
}

}  // namespace

void TakeShownReadingFields(Console& console, ReadingFields& fields) {
  TakeShownField(console.screen(), kGameRow, fields.game);
  TakeShownField(console.screen(), kSourceRow, fields.source);
  TakeShownField(console.screen(), kInformationRow, fields.information);
}

void ShowReadingFields(Console& console, const ReadingFields& fields) {
  ShowGameField(console, fields.game);
  ShowSourceField(console, fields.source);
  ShowInformationField(console, fields.information);
}

void ShowGameField(Console& console, std::string_view line) {
  ShowInRow(console, kGameRow, line, kGameFieldWidth);
}

void ShowSourceField(Console& console, std::string_view line) {
  ShowInRow(console, kSourceRow, line, kGameFieldWidth);
}

void ShowInformationField(Console& console, std::string_view line) {
  ShowInRow(console, kInformationRow, line, line.size());
}

// Cleared after the number: a right-column pass counts from 0 again, below the left pass's count.
void ShowDiagramsField(Console& console, unsigned number) {
  Screen& screen = console.screen();
  screen.GotoXY(kFieldColumn, kDiagramsRow);
  char digits[std::numeric_limits<unsigned>::digits10 + 1];
  const char* const end = std::to_chars(std::begin(digits), std::end(digits), number).ptr;
  screen.Write(std::string_view(digits, static_cast<std::size_t>(end - digits)));
  screen.ClearToEndOfLine();
  console.Pulse();
}
