#pragma once
// Key codes as the PC BIOS reports them: scan code in the high byte, character in the low byte.
#include <cstdint>

using KeyCode = std::uint16_t;

namespace keys {
inline constexpr KeyCode Esc = 0x011B;
inline constexpr KeyCode Enter = 0x1C0D;
inline constexpr KeyCode Tab = 0x0F09;
inline constexpr KeyCode ShiftTab = 0x0F00;
inline constexpr KeyCode Backspace = 0x0E08;
inline constexpr KeyCode Space = 0x3920;
inline constexpr KeyCode F1 = 0x3B00;
inline constexpr KeyCode F2 = 0x3C00;
inline constexpr KeyCode F3 = 0x3D00;
inline constexpr KeyCode F4 = 0x3E00;
inline constexpr KeyCode F5 = 0x3F00;
inline constexpr KeyCode F6 = 0x4000;
inline constexpr KeyCode F7 = 0x4100;
inline constexpr KeyCode F8 = 0x4200;
inline constexpr KeyCode F9 = 0x4300;
inline constexpr KeyCode F10 = 0x4400;
inline constexpr KeyCode Ins = 0x5200;
inline constexpr KeyCode Del = 0x5300;
inline constexpr KeyCode Up = 0x4800;
inline constexpr KeyCode Down = 0x5000;
inline constexpr KeyCode Left = 0x4B00;
inline constexpr KeyCode Right = 0x4D00;
inline constexpr KeyCode Home = 0x4700;
inline constexpr KeyCode End = 0x4F00;
inline constexpr KeyCode PgUp = 0x4900;
inline constexpr KeyCode PgDn = 0x5100;
inline constexpr KeyCode CtrlHome = 0x7700;
inline constexpr KeyCode Alt8 = 0x7F00;
inline constexpr KeyCode CtrlY = 0x2C19;  // the field-clearing key

// Sentinels that dialogs leave in lastKey.
inline constexpr KeyCode KeyDialogDone = 0x7777;
inline constexpr KeyCode KeyConsumed = 0x7FFF;
inline constexpr KeyCode KeyMenuIdle = 0x2C19;
inline constexpr KeyCode FileChosen = 0x4200;  // the file picker's "a file was chosen"

constexpr std::uint8_t CharOf(KeyCode key) { return static_cast<std::uint8_t>(key & 0xFF); }
constexpr std::uint8_t ScanOf(KeyCode key) { return static_cast<std::uint8_t>(key >> 8); }
constexpr bool IsFunctionKey1To5(KeyCode key) { return key >= F1 && key <= F5 && CharOf(key) == 0; }
}  // namespace keys
