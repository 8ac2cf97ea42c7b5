/*
 * Edits one line of text in place and asks Yes/No questions, both as loops that read a key, act on
 * it and redraw. EditField builds a Field for a single call; its Run handles each key and hands
 * printable characters to Type. The console's last key is shared state: it steers the loops and
 * then tells the caller how the input ended. Both leave the window colours set.
 */
#include "ui/input_field.h"

#include <algorithm>
#include <string>

#include "ui/console.h"

namespace {

// Cursor shapes while editing: the block shows insert mode, the underline overwrite mode.
constexpr int kInsertCursor = 1;
constexpr int kOverwriteCursor = 3;
constexpr int kHiddenCursor = 0;

// Asked after Run has replaced the cursor keys it handled by KeyConsumed, so a code still without
// a character ends the editing.
bool EndsEditing(KeyCode key) {
  return key == keys::Enter || key == keys::Esc || key == keys::Tab || key == keys::ShiftTab || keys::CharOf(key) == 0;
}

class Field {
 public:
  Field(Console& console, std::string& text, int x, int y, int width)
      : console_(console), screen_(console.screen()), text_(text), x_(x), y_(y), width_(std::max(width, 1)) {}

  // The whole text padded with blanks to the field's width.
  void DrawPadded() {
    std::string shown = text_.substr(0, static_cast<std::size_t>(width_));
    shown.resize(static_cast<std::size_t>(width_), ' ');
    screen_.WriteAt(x_, y_, shown);
  }

  // The text and one blank after it (to wipe a character that moved left), never past the field.
  void DrawWithTrailingBlank() {
    // When Backspace turns abcd into abc in a field of 8, abc and a blank are written, which wipes
    // the old d.
    std::string shown = text_ + ' ';
    shown.resize(std::min(shown.size(), static_cast<std::size_t>(width_)));
    screen_.WriteAt(x_, y_, shown);
  }

  void MoveTo(int pos) {
    pos_ = pos;
    screen_.GotoXY(x_ + pos_, y_);
  }

  void Run();

 private:
  void Type(char ch);

  Console& console_;
  Screen& screen_;
  // The caller's own string, changed with each edit: Esc does not bring the old text back.
  std::string& text_;
  const int x_, y_, width_;
  int pos_ = 0;  // text position of the cursor, from 0
  bool insertMode_ = false;
};

void Field::Type(char ch) {
  // A cursor left after the last cell of a full field types onto that cell, as the cursor
  // that was pushed back there after the field filled up would.
  if (pos_ >= width_) MoveTo(width_ - 1);
  const auto pos = static_cast<std::size_t>(pos_);
  // At the end of the text the character is appended. Insert mode first opens a blank: x typed at
  // position 1 of abc gives "a bc", then axbc. A full field has no room to shift, so there even
  // insert mode overwrites.
  if (text_.size() == pos) {
    text_.push_back(ch);
  } else if (insertMode_ && static_cast<int>(text_.size()) < width_) {
    text_.insert(pos, 1, ' ');
    DrawWithTrailingBlank();
    MoveTo(pos_);
  }
  text_[pos] = ch;
  screen_.WriteChar(static_cast<std::uint8_t>(ch));
  MoveTo(pos_ + 1);
  // With a width of 3, typing abcd into an empty field leaves abd: c fills the last cell, the
  // cursor returns to it and d replaces c.
  if (pos_ == width_) {
    console_.Beep();
    MoveTo(width_ - 1);
  }
}

void Field::Run() {
  console_.UseFieldColors();
  DrawPadded();
  MoveTo(0);

  do {
    console_.ReadKeyCode(insertMode_ ? kInsertCursor : kOverwriteCursor);
    const int len = static_cast<int>(text_.size());
    // A reference, so that KeyConsumed written here reaches the loop's condition; a key left
    // unchanged can end the editing and stays for the caller.
    KeyCode& key = console_.lastKey;
    switch (key) {
      case keys::Backspace:
        if (pos_ > 0) {
          text_.erase(static_cast<std::size_t>(pos_ - 1), 1);
          DrawWithTrailingBlank();
          MoveTo(pos_ - 1);
        }
        break;
      case keys::Left:
        if (pos_ > 0) {
          MoveTo(pos_ - 1);
          insertMode_ = false;
        }
        key = keys::KeyConsumed;
        break;
      case keys::Right:
        if (pos_ < len) {
          MoveTo(pos_ + 1);
          insertMode_ = false;
        }
        key = keys::KeyConsumed;
        break;
      case keys::Home:
        MoveTo(0);
        insertMode_ = false;
        key = keys::KeyConsumed;
        break;
      case keys::End:
        MoveTo(len);
        insertMode_ = false;
        key = keys::KeyConsumed;
        break;
      case keys::Del:
        // Del in an empty field ends the editing (its character byte is 0).
        if (len > 0) {
          if (pos_ < len) text_.erase(static_cast<std::size_t>(pos_), 1);
          DrawWithTrailingBlank();
          MoveTo(pos_);
          key = keys::KeyConsumed;
        }
        break;
      case keys::Ins:
        insertMode_ = !insertMode_;
        key = keys::KeyConsumed;
        break;
      case keys::CtrlY:
        screen_.WriteAt(x_, y_, std::string(static_cast<std::size_t>(width_), ' '));
        text_.clear();
        MoveTo(0);
        insertMode_ = false;
        key = keys::KeyConsumed;
        break;
      default:
        if (keys::CharOf(key) >= 0x20) Type(static_cast<char>(keys::CharOf(key)));
        break;
    }
  } while (!EndsEditing(console_.lastKey));

  console_.UseWindowColors();
  DrawPadded();
}

}  // namespace

void EditField(Console& console, std::string& text, int x, int y, int width) { Field(console, text, x, y, width).Run(); }


bool AskYesNo(Console& console, int x, int y) {
  Screen& screen = console.screen();
  screen.WriteAt(x + 3, y, "/");
  // Lets y and n match the capitals compared below; the flag belongs to the console, so it is
  // cleared before returning.
  console.upperCaseInput = true;
  bool yes = true;

  auto draw = [&](int column, std::string_view text, bool chosen) {
    if (chosen)
      console.UseFieldColors();
    else
      console.UseWindowColors();
    screen.WriteAt(column, y, text);
  };

  do {
    draw(x, "Yes", yes);
    draw(x + 4, "No", !yes);
    console.UseWindowColors();
    console.ReadKeyCode(kHiddenCursor);
    const KeyCode key = console.lastKey;
    if (key == keys::Space || key == keys::Right || key == keys::Left || key == keys::Tab || key == keys::ShiftTab)
      yes = !yes;
    else if (keys::CharOf(key) == 'Y' || key == keys::Home)
      yes = true;
    else if (keys::CharOf(key) == 'N' || key == keys::End)
      yes = false;
  } while (console.lastKey != keys::Enter && console.lastKey != keys::Esc);

  console.upperCaseInput = false;
  return yes;
}

// Esc pressed while Yes is chosen returns true with lastKey still Esc, so the result alone does
// not show a cancelled question.
bool AskQuestion(Console& console, int x, int y) {
  const bool yes = AskYesNo(console, x, y);
  if (!yes) console.lastKey = keys::Esc;
  return yes;
}
