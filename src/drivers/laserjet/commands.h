#pragma once
// The PCL commands of the HP printers. Numbers inside commands go out as decimal digits
// between the parts written here (for example kCursorTo + y + "y" + x + "X").
#include <string_view>

namespace pcl {

inline constexpr std::string_view kReset = "\x1B" "E";
inline constexpr std::string_view kDeleteSoftFonts = "\x1B*c0F";
inline constexpr std::string_view kRoman8 = "\x1B(8U";
inline constexpr std::string_view kCourier = "\x1B(s3T";
inline constexpr std::string_view kTwelvePoint = "\x1B(s12V";
inline constexpr std::string_view kTenPitch = "\x1B(s10H";
inline constexpr std::string_view kMediumWeight = "\x1B(s0B";
inline constexpr std::string_view kSixLinesPerInch = "\x1B&l6D";
inline constexpr std::string_view kBoldWeight = "\x1B(s3B";
// DC1, then the current font becomes a soft font of the given ID.
inline constexpr std::string_view kCopyToFontTwo = "\x11\x1B*c2D\x1B*c6F";
inline constexpr std::string_view kCopyToFontThree = "\x11\x1B*c3D\x1B*c6F";

// LaserJet: the weights are the two Courier copies; DeskJet: the weight is selected directly.
// A copy of a scalable Courier keeps the pitch and height of the font selected before it (the
// chessmen or symbol font), so each selection sets the text's pitch and height again; a printer
// whose Courier is a bitmap font selects the same Courier by them.
inline constexpr std::string_view kLaserJetBoldOn = "\x1B(3X\x1B(s10h12V";
inline constexpr std::string_view kLaserJetBoldOff = "\x1B(2X\x1B(s10h12V";
inline constexpr std::string_view kSymbolFont = "\x1B(0X";
inline constexpr std::string_view kChessmenFont = "\x1B(1X";
inline constexpr std::string_view kDeskJetBoldOn = "\x1B(s3t12v10h3B";
inline constexpr std::string_view kDeskJetBoldOff = "\x1B(s3t12v10h0B";
// The sheet captions where 10 characters per inch would not fit: the printers' narrow Courier of
// 16.66 characters per inch, then kTextPitchAndHeight.
inline constexpr std::string_view kNarrowPitch = "\x1B(s16.66h8.5V";
inline constexpr double kTextCellDots = 30, kNarrowCellDots = 18;
inline constexpr std::string_view kDeskJetRaster = "\x1B*b0M\x1B*t300R";  // unencoded, 300 dots per inch

// Soft-font download.
inline constexpr std::string_view kDownloadPrimary = "\x1B(s16.66h8.5v0s0b0T";
// Pitch and height back to the text's, after narrow captions and after a download: printers
// with scalable fonts keep the download's.
inline constexpr std::string_view kTextPitchAndHeight = "\x1B(s10h12V";
inline constexpr std::string_view kFontIdPrefix = "\x1B*c";  // + ID + kFontIdSuffix
inline constexpr std::string_view kFontIdSuffix = "D";
inline constexpr std::string_view kMakeSoftFont = "\x1B*c6F";
inline constexpr std::string_view kFontHeaderPrefix = "\x1B)s26W";
inline constexpr std::string_view kCharacterCodePrefix = "\x1B*c";  // + code + "E"
inline constexpr std::string_view kCharacterCodeSuffix = "E";
inline constexpr std::string_view kCharacterDataPrefix = "\x1B(s";  // + bytes + "W"
inline constexpr std::string_view kCharacterDataSuffix = "W";

// Cursor and rectangles.
inline constexpr std::string_view kCursorTo = "\x1B*p";  // + y + "y" + x + "X"
inline constexpr std::string_view kPushPosition = "\x1B&f0S";
inline constexpr std::string_view kPopPosition = "\x1B&f1S";
inline constexpr std::string_view kRectanglePrefix = "\x1B*c";  // + width + "a" + height + "B"
inline constexpr std::string_view kFillRectangle = "\x1B*c0P";
inline constexpr std::string_view kCursorRight = "\x1B*p+";  // + dots + "X"
inline constexpr std::string_view kCursorDown = "\x1B*p+";   // + dots + "Y"
inline constexpr std::string_view kCursorUp = "\x1B*p-";     // + dots + "Y"
inline constexpr std::string_view kIntoInnerFrame = "\x1B*p+10x+10Y";
inline constexpr std::string_view kPageEject = "\r\f";

}  // namespace pcl
