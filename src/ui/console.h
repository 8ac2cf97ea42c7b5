#pragma once
// The program's look and keyboard: colour sets, the desktop pattern, shadowed popups that save
// and restore the screen beneath them, cursor shapes, reading one key into lastKey, the beep.
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/keys.h"
#include "platform/screen.h"
#include "platform/services.h"

struct ColorSet {
  std::uint8_t desktopBackground;
  std::uint8_t highlightForeground;
  std::uint8_t highlightBackground;
  std::uint8_t windowForeground;
  std::uint8_t windowBackground;
  std::uint8_t fieldForeground;
  std::uint8_t fieldBackground;
};

inline constexpr ColorSet kColourDisplayColors{3, 14, 1, 0, 7, 15, 5};
inline constexpr ColorSet kMonochromeDisplayColors{15, 15, 0, 0, 7, 15, 0};

namespace screen_attr {
inline constexpr std::uint8_t Shadow = 0x08;  // colour 8 on background 0
inline constexpr std::uint8_t GreyText = 8;   // greyed-out dialog lines
inline constexpr std::uint8_t ErrorBackground = 4;
}  // namespace screen_attr

namespace glyph {
inline constexpr char DesktopShade = '\xB1';
inline constexpr char FrameTopLeft = '\xDA';
inline constexpr char FrameTopRight = '\xBF';
inline constexpr char FrameBottomLeft = '\xC0';
inline constexpr char FrameBottomRight = '\xD9';
inline constexpr char FrameHorizontal = '\xC4';
inline constexpr char FrameVertical = '\xB3';
inline constexpr char Marker = '\x10';
}  // namespace glyph

class Console {
 public:
  static constexpr int kMaxWindowLevel = 5;

  Console(Screen& screen, Presenter& presenter, KeySource& keys, SoundClock& sound);

  // One-time set-up: colour set by display, save area, desktop pattern on rows 2 to 25.
  void InitScreen();

  std::uint16_t VideoSegment() const { return monochrome_ ? 0xB000 : 0xB800; }
  bool monochrome() const { return monochrome_; }

  void SetCursorShape(int shape) { screen_.SetCursorShape(shape); }
  // Waits for one key with the given cursor shape; the result is in lastKey. A note on the
  // bottom row goes once the key is read.
  void ReadKeyCode(int shape);
  // A line on the screen's bottom row, in the window colours, until the next key is read
  // ("Parameters saved to ...", "Printed 12 pages ..."); a longer text keeps its start.
  void ShowNote(std::string_view text);
  void HideNote();
  void Beep();
  void Delay(unsigned milliseconds);
  // Shows the screen if the last showing is 50 ms old, then runs whileWorking; for long work
  // without key waits.
  void Pulse();
  // A key typed meanwhile, without waiting; lastKey is left alone.
  std::optional<KeyCode> PollKey() { return keys_.PollKey(); }
  void Present();

  void OpenWindow(int x, int y, int width, int height, std::string_view title, std::string_view footer);
  void CloseWindow();
  int windowLevel() const { return windowLevel_; }
  // Makes the current output window the one recorded for the current level.
  void RecordCurrentWindow();

  // Colours helpers used by every dialog.
  void UseColors(std::uint8_t foreground, std::uint8_t background);
  void UseWindowColors() { UseColors(colors.windowForeground, colors.windowBackground); }
  void UseHighlightColors() { UseColors(colors.highlightForeground, colors.highlightBackground); }
  void UseFieldColors() { UseColors(colors.fieldForeground, colors.fieldBackground); }

  Screen& screen() { return screen_; }
  SoundClock& sound() { return sound_; }

  ColorSet colors = kColourDisplayColors;
  KeyCode lastKey = 0;
  bool upperCaseInput = false;
  // Looks at the keyboard whenever long work shows the screen (the print run's Esc).
  std::function<void()> whileWorking;

 private:
  struct SaveSlot {
    Screen::Cells cells{};
    TextWindow window{};
  };

  Screen& screen_;
  Presenter& presenter_;
  KeySource& keys_;
  SoundClock& sound_;
  bool monochrome_ = false;
  std::array<SaveSlot, kMaxWindowLevel + 1> saveArea_{};
  int windowLevel_ = 0;
  std::uint64_t lastPresent_ = 0;
  std::array<Cell, Screen::kColumns> underNote_{};
  bool noteShown_ = false;
};
