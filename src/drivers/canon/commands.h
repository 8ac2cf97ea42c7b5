#pragma once
// The Canon LBP-8III/4's ECMA-48 control sequences and its private ones. Numbers go out as
// decimal digits between the parts written here.
#include <string_view>

namespace canon {

inline constexpr std::string_view kSoftReset = "\x1B<\x1B;";
inline constexpr std::string_view kFullMode = "\x1B[?6h";
inline constexpr std::string_view kSecondarySet = "\x1B)' 1";
inline constexpr std::string_view kTextSetup = "\x1B[3;10y";
// The text's size, GSS 120 and SHS 0: 10 characters per inch.
inline constexpr std::string_view kTextSize = "\x1B[120 C\x1B[0 K";
// The sheet captions that need it: 8 points at 15 characters per inch (GSS 80, SHS 2), then
// kTextSize again.
inline constexpr std::string_view kNarrowText = "\x1B[80 C\x1B[2 K";
inline constexpr double kTenPitchDots = 30, kFifteenPitchDots = 20;

inline constexpr std::string_view kBoldOn = "\x1B[1;23m";   // SGR 1 and 23
inline constexpr std::string_view kBoldOff = "\x1B[0m";     // SGR 0
inline constexpr std::string_view kSymbolPrefix = "\x1B[0%y\x1B[0%v";
inline constexpr std::string_view kSymbolSuffix = "\x1B[0%z";

// Font download: the name as a device control string, then the header's parameters.
inline constexpr std::string_view kFontNameStart = "\x1BP";        // + slot
inline constexpr std::string_view kFontNameMiddle = "xVemtrax";    // + slot
inline constexpr std::string_view kFontNameEnd = ".ISO_USA\x1B\\";
inline constexpr std::string_view kCsi = "\x1B[";
inline constexpr std::string_view kFontHeaderEnd = ".p";

// Diagrams.
inline constexpr std::string_view kSaveState = "\x1B[0%y";
inline constexpr std::string_view kRestoreState = "\x1B[0%z";
inline constexpr std::string_view kDotUnits = "\x1B[7 I\x1B[11h";  // SSU 7, SM 11: positions in dots
inline constexpr std::string_view kChessmenFont = "\x1B[1%v";
inline constexpr std::string_view kOuterFrameStart = "\x1B[5;0;9{";
inline constexpr std::string_view kInnerFrameStart = "\x1B[2;0;9{";
inline constexpr std::string_view kFrameEnd = "\x1B[9}";
inline constexpr std::string_view kRowStart = "\x1B[5;6%y";
inline constexpr std::string_view kRowEnd = "\x1B[5;6%z";
inline constexpr std::string_view kPageEnd = "\x1B[0 L\f";  // SVS 0, then the page eject

// Final bytes of the cursor sequences, after CSI and a number.
inline constexpr std::string_view kDown = "e";   // VPR
inline constexpr std::string_view kRight = "a";  // HPR
inline constexpr std::string_view kUp = "k";     // VPB
inline constexpr std::string_view kLeft = "j";   // HPB
inline constexpr std::string_view kPosition = "f";  // HVP: line ; column

}  // namespace canon
