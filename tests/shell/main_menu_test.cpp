#include "shell/main_menu.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "settings/chess_font_at_hand.h"
#include "shell/startup.h"
#include "support/test_platform.h"

namespace {

TEST(MainMenu, ColumnsFollowTheItemTexts) {
  EXPECT_EQ(ComputeMenuColumns(), (std::array<std::uint8_t, 5>{6, 26, 36, 47, 59}));
}

struct MenuRun {
  std::vector<int> opened;       // the items whose action ran
  std::vector<int> highlighted;  // the item shown selected at each key wait
};

TEST(MainMenu, KeyTable) {
  struct Case {
    const char* what;
    std::vector<KeyCode> typed;
    std::map<int, std::vector<KeyCode>> answers;
    std::vector<int> opened;
    std::vector<int> highlighted;
  };
  using namespace keys;
  const Case cases[] = {
      {"F5 highlights Quit, Enter ends", {F5, Enter}, {}, {4}, {0, 4}},
      {"End highlights Quit", {End, Enter}, {}, {4}, {0, 4}},
      {"Esc is ignored", {Esc, Esc, F5, Enter}, {}, {4}, {0, 0, 0, 4}},
      {"Enter opens the selected item", {Enter, F5, Enter}, {}, {0, 4}, {0, 0, 4}},
      {"Left on the first item only highlights Quit", {Left, Enter}, {}, {4}, {0, 4}},
      {"Right and Space open the next item", {Right, Space, F5, Enter}, {}, {1, 2, 4}, {0, 1, 2, 4}},
      {"Left opens the item before", {F4, Left, F5, Enter}, {}, {3, 2, 4}, {0, 3, 2, 4}},
      {"Home opens the first item", {F3, Home, F5, Enter}, {}, {2, 0, 4}, {0, 2, 0, 4}},
      {"F1 to F4 open their items", {F2, F1, F3, F4, F5, Enter}, {}, {1, 0, 2, 3, 4}, {0, 1, 0, 2, 3, 4}},
      {"Right from Layout opens Options", {F3, Right, F5, Enter}, {}, {2, 3, 4}, {0, 2, 3, 4}},
      {"Right from Options highlights Quit without ending", {F4, Right, Enter}, {}, {3, 4}, {0, 3, 4}},
      {"Quit wraps to the first item", {F5, Right, F5, Enter}, {}, {0, 4}, {0, 4, 0, 4}},
      {"other keys change nothing", {0x1E61, Up, Tab, F6, F5, Enter}, {}, {4}, {0, 0, 0, 0, 0, 4}},
      // Dialogs move along the bar through the F-key they leave in lastKey.
      {"F5 from the Options dialog highlights Quit", {F4, Enter}, {{3, {F5}}}, {3, 4}, {0, 4}},
      {"F3 from the Options dialog opens Layout", {F4, F5, Enter}, {{3, {F3}}}, {3, 2, 4}, {0, 2, 4}},
      {"a chain of dialogs", {F1, Enter}, {{0, {F2}}, {1, {F4}}, {3, {F5}}}, {0, 1, 3, 4}, {0, 4}},
  };
  // Each opened item records itself and answers with the next key of its script (Esc when it
  // has none), as a real dialog leaves lastKey; Quit runs for real.
  for (const Case& c : cases) {
    TestProgram t;
    StartUp(*t);
    for (KeyCode k : c.typed) t.keys.Push(k);
    MenuRun run;
    const auto columns = ComputeMenuColumns();
    t.keys.onRead = [&] {
      for (int item = 0; item < kMenuItemCount; ++item)
        if (t->screen.At(columns[item], 1).attr == 0x1E) run.highlighted.push_back(item);
    };
    auto answers = c.answers;
    EXPECT_NO_THROW(MainMenu(*t, [&](Program& program, int item) {
      run.opened.push_back(item);
      if (item == menu_item::Quit) return RunMenuItem(program, item);
      std::vector<KeyCode>& script = answers[item];
      program.lastKey() = script.empty() ? keys::Esc : script.front();
      if (!script.empty()) script.erase(script.begin());
    })) << c.what;
    EXPECT_EQ(run.opened, c.opened) << c.what;
    EXPECT_EQ(run.highlighted, c.highlighted) << c.what;
    EXPECT_EQ(t->console.windowLevel(), 0) << c.what << ": the welcome box is closed at the end";
    EXPECT_TRUE(t.keys.script.empty()) << c.what;
  }
}

// Each F-key leaves the dialog it is typed in for the next item: F1 opens the font picker,
// whose F2 opens Print, whose F3 opens Layout, whose F4 opens Options, whose F5 highlights Quit.
TEST(MainMenu, FunctionKeysPassThroughTheDialogs) {
  TestProgram t;
  StartUp(*t);
  t.keys.Push({keys::F1, keys::F2, keys::F3, keys::F4, keys::F5, keys::Enter});
  EXPECT_NO_THROW(MainMenu(*t));
  EXPECT_TRUE(t.keys.script.empty());
}

// Left and Right inside the Layout and Options dialogs move along the menu bar.
TEST(MainMenu, LeftAndRightInsideTheDialogs) {
  struct Case {
    const char* what;
    std::vector<KeyCode> typed;
    std::vector<int> highlighted;  // the bar's highlighted item at each key wait
  };
  using namespace keys;
  const Case cases[] = {
      {"Right in Options highlights Quit, Enter ends", {F4, Right, Enter}, {0, 3, 4}},
      {"Left in Options opens Layout", {F4, Left, Esc, F5, Enter}, {0, 3, 2, 2, 4}},
      {"Right in Layout opens Options", {F3, Right, Esc, F5, Enter}, {0, 2, 3, 3, 4}},
      {"Left in Layout goes to Print", {F3, Left, F5, Enter}, {0, 2, 1, 4}},
  };
  for (const Case& c : cases) {
    TestProgram t;
    StartUp(*t);
    t->glyphs.glyphStore.resize(kGlyphStoreSize);  // no symbol font to read when Options closes
    for (KeyCode k : c.typed) t.keys.Push(k);
    std::vector<int> highlighted;
    const auto columns = ComputeMenuColumns();
    t.keys.onRead = [&] {
      for (int item = 0; item < kMenuItemCount; ++item)
        if (t->screen.At(columns[item], 1).attr == 0x1E) highlighted.push_back(item);
    };
    EXPECT_NO_THROW(MainMenu(*t)) << c.what;
    EXPECT_EQ(highlighted, c.highlighted) << c.what;
    EXPECT_TRUE(t.keys.script.empty()) << c.what;
  }
}

TEST(MainMenu, FontLoadFollowUp) {
  struct Case {
    KeyCode key;
    int glyphRows;
    double height, width;
    std::string path;
    std::uint16_t lines, columns;
    std::string pathAfter;
  };
  const Case cases[] = {
      {keys::Enter, 24, 1.0, 2.55, "C:\\FONTS\\ABC.XFG", 7, 26, "ABC.XFG"},
      {keys::Enter, 24, 0.96, 0.97, "A:ABC.XFG", 6, 10, "ABC.XFG"},
      {keys::Enter, 24, 1.5, 1.5, "/home/u/fonts/Long Name.dfg", 10, 16, "Long Name.dfg"},
      {keys::Enter, 24, 1.5, 1.5, "PLAIN.QFG", 10, 16, "PLAIN.QFG"},
      {keys::Esc, 24, 1.0, 1.0, "C:\\A.XFG", 99, 99, "C:\\A.XFG"},        // the loader was cancelled
      {keys::Enter, 0, 1.0, 1.0, "C:\\A.XFG", 99, 99, "C:\\A.XFG"},       // no font loaded
  };
  for (const Case& c : cases) {
    TestProgram t;
    t->lastKey() = c.key;
    t->chessFont.glyphRows = c.glyphRows;
    t->chessFont.diagramHeightInches = c.height;
    t->chessFont.diagramWidthInches = c.width;
    t->chessFontPath = c.path;
    t->diagramLines = t->diagramColumns = 99;
    AfterChessFontLoad(ChessFontLoadingOf(*t));
    EXPECT_EQ(t->diagramLines, c.lines) << c.path;
    EXPECT_EQ(t->diagramColumns, c.columns) << c.path;
    EXPECT_EQ(t->chessFontPath, c.pathAfter);
  }
}

}  // namespace
