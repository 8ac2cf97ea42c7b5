#pragma once
// What the settings dialogs' tests share: a program with its screen and menu columns set up,
// keys scripted from named keys and typed text, and pieces of the screen as UTF-8.
#include <string>
#include <variant>
#include <vector>

#include "platform/cp437.h"
#include "shell/main_menu.h"
#include "support/test_platform.h"

namespace dialog_test {

using Step = std::variant<KeyCode, const char*>;

inline void Script(TestProgram& t, const std::vector<Step>& steps) {
  for (const Step& step : steps) {
    if (std::holds_alternative<KeyCode>(step))
      t.keys.Push(std::get<KeyCode>(step));
    else
      t.keys.Type(std::get<const char*>(step));
  }
}

inline void PrepareDialog(TestProgram& t) {
  t->console.InitScreen();
  t->menuColumns = ComputeMenuColumns();
}

// `width` cells of screen row `row` from `column`.
inline std::string ScreenText(const Screen& screen, int column, int row, int width) {
  return Cp437ToUtf8(screen.RowText(row).substr(static_cast<std::size_t>(column - 1), static_cast<std::size_t>(width)));
}

inline std::vector<std::string> ScreenBlock(const Screen& screen, int column, int firstRow, int width, int rows) {
  std::vector<std::string> block;
  for (int row = firstRow; row < firstRow + rows; ++row) block.push_back(ScreenText(screen, column, row, width));
  return block;
}

// One inner row of a popup: the text padded to the popup's width between two frame lines.
inline std::string Framed(const std::string& text, int width) {
  int cells = 0;
  for (char c : text) cells += (static_cast<unsigned char>(c) & 0xC0) != 0x80;  // UTF-8 lead bytes
  return "│" + text + std::string(static_cast<std::size_t>(width - cells), ' ') + "│";
}

// n cells of the frame's horizontal line.
inline std::string Rule(int n) {
  std::string line;
  for (int i = 0; i < n; ++i) line += "─";
  return line;
}

constexpr std::uint8_t kWindowAttr = 0x70;     // colour 0 on 7
constexpr std::uint8_t kHighlightAttr = 0x1E;  // colour 14 on 1
constexpr std::uint8_t kFieldAttr = 0x5F;      // colour 15 on 5
constexpr std::uint8_t kGreyAttr = 0x78;       // colour 8 on 7

// The rows (counted from firstRow) whose cell at `column` is highlighted, once per key wait.
inline void RecordHighlightedRows(TestProgram& t, int column, int firstRow, int rows, std::vector<int>& seen) {
  t.keys.onRead = [&t, column, firstRow, rows, &seen] {
    for (int r = 0; r < rows; ++r)
      if (t->screen.At(column, firstRow + r).attr == kHighlightAttr) seen.push_back(r);
  };
}

}  // namespace dialog_test

