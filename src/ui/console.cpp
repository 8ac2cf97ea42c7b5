/*
 * Gives the dialogs their popups, keys, sounds and delays on one text screen. Drawing changes only
 * the cells held in Screen; they reach the display through Present, which ReadKeyCode, Beep and
 * Delay call before they wait or sound. Popups form a stack: OpenWindow saves the whole screen and
 * CloseWindow puts it back, so they must be closed in the reverse order of opening. InitScreen has
 * to come first, since it chooses the colours and sets the base of that stack.
 */
#include "ui/console.h"

Console::Console(Screen& screen, Presenter& presenter, KeySource& keys, SoundClock& sound)
    : screen_(screen), presenter_(presenter), keys_(keys), sound_(sound) {}

void Console::InitScreen() {
  upperCaseInput = false;
  monochrome_ = presenter_.IsMonochrome();
  colors = monochrome_ ? kMonochromeDisplayColors : kColourDisplayColors;
  screen_.SetTextBackground(colors.desktopBackground);

  windowLevel_ = 0;
  // Level 0 stands for no popup: this window becomes current again when the last popup closes.
  saveArea_[0].window = TextWindow{1, 1, 80, 25};

  screen_.SetWindow(TextWindow{});
  screen_.SetTextColor(0);
  // Row 1 is left out of the shading. The 80 * 23 = 1840 characters written from here end exactly
  // at column 80 of row 24.
  screen_.GotoXY(1, 2);
  // Rows 2 to 24 by writing, then row 24 copied into row 25 so that the screen does not scroll.
  for (int i = 0; i < 80 * 23; ++i) screen_.WriteChar(static_cast<std::uint8_t>(glyph::DesktopShade));
  for (int col = 1; col <= Screen::kColumns; ++col) screen_.At(col, 25) = screen_.At(col, 24);
}

void Console::Present() {
  presenter_.Present(screen_);
  lastPresent_ = sound_.NowMilliseconds();
}

void Console::Pulse() {
  // Long work may call this at every step: nothing is redrawn, and whileWorking is not called,
  // until 50 ms have passed since the last Present, whoever made it.
  if (sound_.NowMilliseconds() - lastPresent_ < 50) return;
  Present();
  if (whileWorking) whileWorking();
}

void Console::ReadKeyCode(int shape) {
  SetCursorShape(shape);
  Present();
  lastKey = keys_.ReadKey();
  // Takes the note out of the cells only; the display shows it until the next Present.
  HideNote();
  const std::uint8_t ch = keys::CharOf(lastKey);
  // Clearing bit 0x20 turns a small ASCII letter into its capital: 'a', 0x61, becomes 'A', 0x41. A
  // character that comes with scan code 0 is kept as typed.
  if (upperCaseInput && ch >= 'a' && ch <= 'z' && keys::ScanOf(lastKey) != 0) lastKey &= ~KeyCode{0x20};
  SetCursorShape(3);
}

void Console::Beep() {
  Present();
  sound_.Tone(440, 100);
  sound_.Tone(880, 100);
  sound_.Tone(1320, 100);
}

void Console::Delay(unsigned milliseconds) {
  Present();
  sound_.Delay(milliseconds);
}

void Console::UseColors(std::uint8_t foreground, std::uint8_t background) {
  screen_.SetTextColor(foreground);
  screen_.SetTextBackground(background);
}

void Console::OpenWindow(int x, int y, int width, int height, std::string_view title, std::string_view footer) {
  const std::string titleCopy(title.substr(0, 64));
  const std::string footerCopy(footer.substr(0, 64));

  if (windowLevel_ < kMaxWindowLevel) ++windowLevel_;
  // Saved before the shadow and the frame are drawn, so that closing the popup brings back what
  // lay under both.
  saveArea_[windowLevel_].cells = screen_.cells();

  UseColors(0, colors.desktopBackground);
  screen_.SetWindow(TextWindow{});
  SetCursorShape(0);

  // Shadow: the frame's rectangle two columns left and one row down, where the frame does not cover it.
  auto shade = [&](int col, int row) {
    // Only the attribute changes, so the text under the shadow stays; positions off the screen are
    // skipped.
    if (col >= 1 && col <= Screen::kColumns && row >= 1 && row <= Screen::kRows) screen_.At(col, row).attr = screen_attr::Shadow;
  };
  // With x 7, y 6, width 64 and height 15 the frame covers columns 7 to 72 and rows 6 to 22. The
  // shadow is then columns 5 and 6 in rows 7 to 23, and columns 7 to 70 in row 23.
  for (int row = y + 1; row <= y + height + 2; ++row) {
    shade(x - 2, row);
    shade(x - 1, row);
  }
  for (int col = x; col <= x + width - 1; ++col) shade(col, y + height + 2);

  UseWindowColors();
  auto put = [&](int col, int row, char ch) {
    if (col >= 1 && col <= Screen::kColumns && row >= 1 && row <= Screen::kRows)
      screen_.At(col, row) = Cell{static_cast<std::uint8_t>(ch), screen_.attribute()};
  };
  // Width and height count the inner area, so the frame takes two more columns and two more rows.
  put(x, y, glyph::FrameTopLeft);
  for (int i = 1; i <= width; ++i) put(x + i, y, glyph::FrameHorizontal);
  put(x + width + 1, y, glyph::FrameTopRight);
  for (int row = y + 1; row <= y + height; ++row) {
    put(x, row, glyph::FrameVertical);
    put(x + width + 1, row, glyph::FrameVertical);
  }
  put(x, y + height + 1, glyph::FrameBottomLeft);
  for (int i = 1; i <= width; ++i) put(x + i, y + height + 1, glyph::FrameHorizontal);
  put(x + width + 1, y + height + 1, glyph::FrameBottomRight);

  auto putText = [&](int col, int row, std::string_view text) {
    for (char ch : text) put(col++, row, ch);
  };
  if (!titleCopy.empty()) {
    // A title wider than the popup starts at the frame's corner rather than left of it.
    int col = x + (width - static_cast<int>(titleCopy.size())) / 2;
    if (col < x) col = x;
    std::string shown = " " + titleCopy + " ";
    // Cuts the title where the frame ends. With width 20, a title of 7 characters starts at x + 6;
    // with its two blanks it needs 9 of the 16 columns left, and stays whole.
    if (static_cast<int>(shown.size()) > width + 2 - (col - x)) shown.resize(width + 2 - (col - x));
    putText(col, y, shown);
  }
  if (!footerCopy.empty()) putText(x + 1, y + height + 1, " " + footerCopy + " ");

  const TextWindow inner{x + 1, y + 1, x + width, y + height};
  screen_.SetWindow(inner);
  screen_.ClearWindow();
  // Kept for this level so that closing a popup opened on top makes this inner area current again.
  saveArea_[windowLevel_].window = screen_.window();
}

void Console::CloseWindow() {
  screen_.cells() = saveArea_[windowLevel_].cells;
  // The cells come from the closing popup's own level, but the window from the level below, so the
  // level drops between the two steps.
  --windowLevel_;
  if (windowLevel_ < 0) {
    screen_.SetWindow(TextWindow{});
    windowLevel_ = 0;
  } else {
    screen_.SetWindow(saveArea_[windowLevel_].window);
  }
}

void Console::RecordCurrentWindow() { saveArea_[windowLevel_].window = screen_.window(); }

void Console::ShowNote(std::string_view text) {
  // A note still showing must go first, or its text would be saved as what lay under the new one
  // and come back later.
  HideNote();
  for (int column = 1; column <= Screen::kColumns; ++column) underNote_[static_cast<std::size_t>(column - 1)] = screen_.At(column, Screen::kRows);
  const auto attribute = static_cast<std::uint8_t>(((colors.windowBackground & 0x07) << 4) | (colors.windowForeground & 0x0F));
  // The last column stays blank: a character there would scroll a real screen.
  for (int column = 1; column <= Screen::kColumns; ++column) {
    const auto at = static_cast<std::size_t>(column - 1);
    const char c = column < Screen::kColumns && at < text.size() ? text[at] : ' ';
    screen_.At(column, Screen::kRows) = Cell{static_cast<std::uint8_t>(c), attribute};
  }
  noteShown_ = true;
}

void Console::HideNote() {
  // ReadKeyCode calls this for each key; without the test, old saved cells would be painted over
  // the bottom row.
  if (!noteShown_) return;
  for (int column = 1; column <= Screen::kColumns; ++column) screen_.At(column, Screen::kRows) = underNote_[static_cast<std::size_t>(column - 1)];
  noteShown_ = false;
}
