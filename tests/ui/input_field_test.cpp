/*
 * Checks text editing and the Yes/No question on a field inside a popup. Script queues the keys
 * first; the call under test then reads them until an ending key, which it leaves in lastKey, and
 * EditField puts the edited text in the string it was given. The onRead hook looks at the screen
 * between keys, to catch colours and cursor shapes that hold only during editing. Every test opens
 * the popup first, since field positions count from its inner area.
 */
#include "ui/input_field.h"

#include <gtest/gtest.h>

#include <string>
#include <variant>
#include <vector>

#include "support/screen_expect.h"
#include "support/test_platform.h"

namespace {

// Keys as a script: named keys and runs of typed characters.
using Step = std::variant<KeyCode, const char*>;

// Each typed character becomes a script entry of its own, so a test can count the characters that
// were not read.
void Script(TestProgram& t, const std::vector<Step>& steps) {
  for (const Step& step : steps) {
    if (std::holds_alternative<KeyCode>(step))
      t.keys.Push(std::get<KeyCode>(step));
    else
      t.keys.Type(std::get<const char*>(step));
  }
}

// A popup whose inner area starts at screen column 11, row 6; the field is at (3, 2) in it,
// so its first cell is screen column 13, row 7.
constexpr int kFieldColumn = 13;
constexpr int kFieldRow = 7;

void OpenPopup(TestProgram& t) {
  t->console.InitScreen();
  t->console.OpenWindow(10, 5, 30, 4, "Edit", "");
}

std::string FieldText(TestProgram& t, int width) {
  return t->screen.RowText(kFieldRow).substr(kFieldColumn - 1, static_cast<std::size_t>(width));
}

constexpr std::uint8_t kFieldAttr = 0x5F;   // colour 15 on 5
constexpr std::uint8_t kWindowAttr = 0x70;  // colour 0 on 7

TEST(EditField, EditingKeys) {
  struct Case {
    const char* name;
    std::string initial;
    std::vector<Step> keys;
    std::string text;
    int beeps;
  };
  const KeyCode Bs = keys::Backspace, Del = keys::Del, Ins = keys::Ins, L = keys::Left, R = keys::Right,
                Home = keys::Home, End = keys::End, Enter = keys::Enter;
  // A beep sounds when a typed character lands in the sixth cell: abcdef gives one, and g, which
  // overwrites f there, a second. Filling the field by inserting at the second cell gives none.
  // Left switches insert off only if the cursor moves, so X then overwrites d; with insert still
  // on, the result would be abcXd.
  const Case cases[] = {
      {"six characters fill the field, the sixth beeps", "", {"abcdef", Enter}, "abcdef", 1},
      {"a seventh character replaces the sixth", "", {"abcdefg", Enter}, "abcdeg", 2},
      {"overwrite replaces under the cursor", "abcd", {Home, R, "XY", Enter}, "aXYd", 0},
      {"insert shifts the rest right", "abcde", {Home, R, Ins, "X", Enter}, "aXbcde", 0},
      {"insert in a full field replaces", "abcdef", {Home, R, Ins, "X", Enter}, "aXcdef", 0},
      {"Left switches insert off", "abcd", {End, Ins, L, "X", Enter}, "abcX", 0},
      {"Left at the first cell keeps insert", "abcd", {Ins, L, "X", Enter}, "Xabcd", 0},
      {"Backspace deletes left of the cursor", "abcd", {End, L, Bs, Enter}, "abd", 0},
      {"Backspace at the first cell does nothing", "abcd", {Bs, Enter}, "abcd", 0},
      {"Del deletes under the cursor", "abcd", {R, Del, Enter}, "acd", 0},
      {"Del after the last character does nothing", "abcd", {End, Del, "e", Enter}, "abcde", 0},
      {"Ctrl+Y clears the field", "abcd", {R, R, Ins, keys::CtrlY, "xy", Enter}, "xy", 0},
      {"End, Home and Right move the cursor", "abc", {End, "d", Home, "A", R, "B", Enter}, "AbBd", 0},
      {"Right stops after the last character", "ab", {R, R, R, R, "c", Enter}, "abc", 0},
      {"typing after End in a full field replaces the last character", "abcdef", {End, "x", Enter}, "abcdex", 1},
      {"keys without a character byte of 0x20 or above are ignored", "ab", {KeyCode{0x1E01}, Enter}, "ab", 0},
  };
  for (const Case& c : cases) {
    TestProgram t;
    OpenPopup(t);
    std::string text;
    text = c.initial;
    Script(t, c.keys);
    EditField(t->console, text, 3, 2, 6);
    EXPECT_EQ(text, c.text) << c.name;
    EXPECT_EQ(t->lastKey(), keys::Enter) << c.name;
    EXPECT_EQ(t.clock.BeepCount(), c.beeps) << c.name;
    EXPECT_TRUE(t.keys.script.empty()) << c.name;
    // The cells after the text must be blank. Here resize only pads, as no expected text is longer
    // than six characters.
    std::string shown = c.text;
    shown.resize(6, ' ');
    EXPECT_EQ(FieldText(t, 6), shown) << c.name;
    // The field colours last only while editing; afterwards the cells have the window's colours
    // again.
    EXPECT_TRUE(AttributesAre(t->screen, kFieldRow, kFieldColumn, kFieldColumn + 5, kWindowAttr)) << c.name;
    EXPECT_EQ(t->screen.At(kFieldColumn + 6, kFieldRow).ch, ' ') << c.name << ": nothing written after the field";
  }
}

TEST(EditField, EndsOnKeysWithoutCharacterAndKeepsTheTextTyped) {
  const KeyCode enders[] = {keys::Enter, keys::Esc, keys::Tab, keys::ShiftTab, keys::Up, keys::Down,
                            keys::F2, keys::PgDn, keys::F10};
  for (KeyCode ender : enders) {
    TestProgram t;
    OpenPopup(t);
    std::string text;
    text = "old";
    Script(t, {keys::End, "er", ender, "never read"});
    EditField(t->console, text, 3, 2, 6);
    EXPECT_EQ(t->lastKey(), ender);
    EXPECT_EQ(text, "older");
    // Ten entries remain, one for each character, so nothing was read after the ending key.
    EXPECT_EQ(t.keys.script.size(), std::string("never read").size());
  }
}

TEST(EditField, DelInAnEmptyFieldEndsTheEditing) {
  TestProgram t;
  OpenPopup(t);
  std::string text;
  // Backspace empties the field first. Del then ends the call, whereas behind the last character
  // of a text that isn't empty it does nothing.
  Script(t, {"a", keys::Backspace, keys::Del});
  EditField(t->console, text, 3, 2, 6);
  EXPECT_EQ(t->lastKey(), keys::Del);
  EXPECT_EQ(text, "");
}

TEST(EditField, ShowsTheFieldInFieldColoursWithTheCursorShapeOfTheMode) {
  TestProgram t;
  OpenPopup(t);
  std::string text;
  text = "abcdefgh";  // longer than the field: only its first cells are shown
  struct Seen {
    std::string field;
    int shape;
    int column;
    bool fieldColours;
  };
  std::vector<Seen> seen;
  t.keys.onRead = [&] {
    // WhereX counts from 1 at the window's left edge, so the sum minus one is the screen column.
    seen.push_back({FieldText(t, 6), t->screen.cursorShape(), t->screen.window().left + t->screen.WhereX() - 1,
                    AttributesAre(t->screen, kFieldRow, kFieldColumn, kFieldColumn + 5, kFieldAttr)});
  };
  Script(t, {keys::Ins, keys::Right, keys::Ins, keys::Del, keys::Enter});
  EditField(t->console, text, 3, 2, 6);
  ASSERT_EQ(seen.size(), 5u);
  EXPECT_EQ(seen[0].field, "abcdef");
  EXPECT_EQ(seen[0].shape, 3);
  EXPECT_EQ(seen[0].column, kFieldColumn);
  EXPECT_EQ(seen[1].shape, 1) << "insert mode shows a block";
  EXPECT_EQ(seen[2].shape, 3) << "Right switched insert off";
  EXPECT_EQ(seen[2].column, kFieldColumn + 1);
  // This is the state after Del: b is gone from abcdefgh and g has moved into the field. The part
  // beyond the field is kept, so the string ends as acdefgh.
  EXPECT_EQ(seen[4].field, "acdefg");
  EXPECT_EQ(seen[4].column, kFieldColumn + 1);
  for (const Seen& s : seen) EXPECT_TRUE(s.fieldColours);
  EXPECT_EQ(text, "acdefgh");
}

TEST(AskYesNo, AnswersByKey) {
  struct Case {
    std::vector<Step> keys;
    bool answer;
    KeyCode last;
  };
  // Yes is chosen at the start, so Enter alone returns true. Letters count in either case, and x
  // and F2 don't end the question, since the Enter after them is still read.
  const Case cases[] = {
      {{keys::Enter}, true, keys::Enter},
      {{"n", keys::Enter}, false, keys::Enter},
      {{"N", "y", keys::Enter}, true, keys::Enter},
      {{keys::Space, keys::Esc}, false, keys::Esc},
      {{keys::Right, keys::Left, keys::Tab, keys::Esc}, false, keys::Esc},
      {{keys::End, keys::ShiftTab, keys::Enter}, true, keys::Enter},
      {{keys::End, keys::Home, "x", keys::F2, keys::Enter}, true, keys::Enter},
  };
  for (const Case& c : cases) {
    TestProgram t;
    OpenPopup(t);
    Script(t, c.keys);
    EXPECT_EQ(AskYesNo(t->console, 5, 2), c.answer);
    EXPECT_EQ(t->lastKey(), c.last);
    EXPECT_FALSE(t->console.upperCaseInput);
  }
}

TEST(AskYesNo, ShowsTheChosenAnswerInFieldColours) {
  TestProgram t;
  OpenPopup(t);
  std::vector<std::string> rows;
  std::vector<bool> yesChosen;
  t.keys.onRead = [&] {
    rows.push_back(ScreenRowUtf8(t->screen, kFieldRow).substr(0, 30));
    EXPECT_TRUE(t->console.upperCaseInput);
    // The question stands at window column 5, which is screen column 15. Yes and the slash take
    // four cells, so No begins at column 19.
    yesChosen.push_back(t->screen.At(15, kFieldRow).attr == kFieldAttr);
    const int noColumn = 19;
    EXPECT_EQ(t->screen.At(noColumn, kFieldRow).attr, yesChosen.back() ? kWindowAttr : kFieldAttr);
  };
  Script(t, {"n", keys::Enter});
  EXPECT_FALSE(AskYesNo(t->console, 5, 2));
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_TRUE(RowsMatch(t->screen, kFieldRow, {"▒▒▒▒▒▒▒▒▒│    Yes/No"}));
  EXPECT_EQ(yesChosen, (std::vector<bool>{true, false}));
}

TEST(AskQuestion, NoCountsAsEsc) {
  TestProgram t;
  OpenPopup(t);
  Script(t, {"n", keys::Enter, keys::Enter});
  EXPECT_FALSE(AskQuestion(t->console, 5, 2));
  // No confirmed with Enter leaves Esc in lastKey, so a caller that looks only at the key sees a
  // refusal. The second call then takes the one Enter left in the script.
  EXPECT_EQ(t->lastKey(), keys::Esc);
  EXPECT_TRUE(AskQuestion(t->console, 5, 2));
  EXPECT_EQ(t->lastKey(), keys::Enter);
}

}  // namespace
