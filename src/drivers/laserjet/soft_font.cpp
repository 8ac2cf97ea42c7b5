/*
 * Sends a font of the glyph store to the LaserJet as a PCL soft font. DownloadFontLaserJet sets
 * the font ID and sends the header, then for each present glyph its code, a byte count, a
 * descriptor and the bitmap. FieldWriter lays out both tables strictly in order, so the order of
 * the chained calls is the format the printer reads. The abortFlag is checked between bytes and
 * between glyphs, and ends the download early.
 */
#include "drivers/laserjet/soft_font.h"

#include <array>
#include <cstdint>
#include <span>

#include "drivers/laserjet/commands.h"
#include "drivers/port.h"
#include "drivers/status_line.h"
#include "drivers/print_run.h"

namespace {

// A field table written front to back: bytes and 16-bit values, most significant byte first.
template <std::size_t N>
class FieldWriter {
 public:
  explicit FieldWriter(std::array<std::uint8_t, N>& out) : out_(out) {}
  // A chain may write at most N bytes in total, a Word counting as two, since at_ is not compared
  // with N.
  FieldWriter& Byte(int value) {
    out_[at_++] = static_cast<std::uint8_t>(value);
    return *this;
  }
  // The cast keeps the low 16 bits, so a negative value goes out in two's complement: -3 becomes
  // 0xFFFD, sent as FF FD.
  FieldWriter& Word(int value) {
    const auto word = static_cast<std::uint16_t>(value);
    return Byte(word >> 8).Byte(word & 0xFF);
  }

 private:
  std::array<std::uint8_t, N>& out_;
  std::size_t at_ = 0;
};

// Must agree with the 26 spelled out in kFontHeaderPrefix, which tells the printer how many bytes
// to take as the header.
constexpr int kPclFontHeaderBytes = 26;
constexpr int kPclCharacterDescriptorBytes = 16;
constexpr int kDescriptorFormat = 0;
constexpr int kBitmapFontType = 1;
// PCL packs number and letter as 8 * 32 + ('U' - 64) = 256 + 21 = 277.
constexpr int kRoman8SymbolSet = 277;  // "8U"
constexpr int kCourierTypeface = 3;
constexpr int kQuarterDots = 4;        // pitch, height and escapement are given in quarter dots
constexpr int kCharacterFormat = 4;    // LaserJet character descriptor
// The 16 descriptor bytes less the format and continuation bytes that come before this one.
constexpr int kCharacterDescriptorSize = 14;
constexpr int kBitmapClass = 1;

void SendBytes(PrintRun& driver, std::span<const std::uint8_t> bytes) {
  for (std::uint8_t byte : bytes) {
    SendByte(driver, byte);
    if (driver.abortFlag) return;
  }
}

// The font descriptor of a download.
std::array<std::uint8_t, kPclFontHeaderBytes> PclFontHeader(const FontRecord& font, int fontId) {
  // The cell width is rounded up to whole bytes but the pitch is not: a maxWidth of 45 gives a
  // cell of 48 dots and a pitch of 4 * 45 = 180 quarter dots.
  std::array<std::uint8_t, kPclFontHeaderBytes> header{};
  FieldWriter(header)
      .Word(kPclFontHeaderBytes)
      .Byte(kDescriptorFormat)
      .Byte(kBitmapFontType)
      .Word(0)                            // reserved
      .Word(font.ascent)                  // baseline position
      .Word((font.maxWidth + 7) / 8 * 8)  // cell width
      .Word(font.cellHeight + 1)          // cell height
      .Byte(0)                            // portrait
      .Byte(0)                            // fixed spacing
      .Word(kRoman8SymbolSet)
      .Word(kQuarterDots * font.maxWidth)             // pitch
      .Word(kQuarterDots * (font.cellHeight + 1))     // height
      .Word(0)                                        // x-height
      .Byte(0)                                        // width type
      .Byte(fontId)                                   // style
      .Byte(0)                                        // stroke weight
      .Byte(kCourierTypeface);
  return header;
}

// The advance comes from the font's maxWidth, not from the glyph's own width, which keeps the
// spacing fixed.
std::array<std::uint8_t, kPclCharacterDescriptorBytes> PclCharacterDescriptor(const GlyphEntry& glyph, int fontMaxWidth) {
  std::array<std::uint8_t, kPclCharacterDescriptorBytes> descriptor{};
  FieldWriter(descriptor)
      .Byte(kCharacterFormat)
      .Byte(0)  // no continuation
      .Byte(kCharacterDescriptorSize)
      .Byte(kBitmapClass)
      .Byte(0)  // portrait
      .Byte(0)  // reserved
      .Word(-glyph.hoff)  // left offset
      .Word(glyph.voff)   // top offset
      .Word(glyph.width)
      .Word(glyph.height)
      .Word(kQuarterDots * fontMaxWidth);  // delta X
  return descriptor;
}

}  // namespace

// The slot doubles as the soft-font ID, which kSymbolFont (0) and kChessmenFont (1) select by; IDs
// 2 and 3 belong to the Courier copies.
void DownloadFontLaserJet(PrintRun& driver, int slot) {
  const FontStore& fonts = driver.fonts.glyphs;
  const FontRecord& font = fonts.Slot(slot);
  ShowPrintStatus(driver.console, kDownloadingFont);

  SendString(driver, pcl::kDownloadPrimary);
  SendString(driver, pcl::kFontIdPrefix);
  SendNumber(driver, slot);
  SendString(driver, pcl::kFontIdSuffix);
  SendString(driver, pcl::kMakeSoftFont);
  SendString(driver, pcl::kFontHeaderPrefix);
  SendBytes(driver, PclFontHeader(font, slot));

  for (int code = 0; code < kFontCodes; ++code) {
    const GlyphEntry& glyph = font.glyphs[static_cast<std::size_t>(code)];
    if (!glyph.present()) continue;
    if (driver.abortFlag) return;
    SendString(driver, pcl::kCharacterCodePrefix);
    SendNumber(driver, code);
    SendString(driver, pcl::kCharacterCodeSuffix);
    SendString(driver, pcl::kCharacterDataPrefix);
    // The count covers descriptor and bitmap together, so 240 bitmap bytes are announced as 256;
    // with a wrong count the printer would misread what follows.
    SendNumber(driver, glyph.bitmapBytes() + kPclCharacterDescriptorBytes);
    SendString(driver, pcl::kCharacterDataSuffix);
    SendBytes(driver, PclCharacterDescriptor(glyph, font.maxWidth));
    SendBytes(driver, fonts.Bitmap(glyph));
  }
  if (driver.abortFlag) return;
  // Undoes the 16.66 pitch and 8.5 point height that kDownloadPrimary selected.
  SendString(driver, pcl::kTextPitchAndHeight);
  ShowPrintStatus(driver.console, kScanningText);
}
