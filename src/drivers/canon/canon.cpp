#include "drivers/canon/canon.h"

#include <array>
#include <iterator>
#include <string>

#include "drivers/canon/commands.h"
#include "drivers/command_block.h"
#include "drivers/port.h"
#include "drivers/sheet_captions.h"
#include "drivers/status_line.h"
#include "fonts/laser_font.h"
#include "drivers/print_run.h"

namespace {

constexpr int kSymbolFontOffset = 112;  // the symbol font's "A".."f" are the codes 177..214
constexpr std::int32_t kPitchDividend = 30000;
constexpr int kNumberRaise = 30;
constexpr int kHalfDigitDots = 15;
constexpr int kFrameDots = 14;

// CSI, the number, the final part: one cursor move or frame size.
template <typename Out>
void Sequence(Out& out, std::int32_t number, std::string_view final) {
  out << canon::kCsi << number << final;
}

// The two frames of a board from its corner, ending 14 dots right of it and 14 + h below it:
// the same for every board of a font.
std::string FrameCommands(int h, int w) {
  CommandText out;
  out << canon::kOuterFrameStart;
  Sequence(out, 8 * h + 27, canon::kDown);
  Sequence(out, 8 * w + 27, canon::kRight);
  out << canon::kFrameEnd;
  Sequence(out, 8 * h + 17, canon::kUp);  // 10 dots right of and below the corner
  Sequence(out, 8 * w + 17, canon::kLeft);
  out << canon::kInnerFrameStart;
  Sequence(out, 8 * h + 7, canon::kDown);
  Sequence(out, 8 * w + 7, canon::kRight);
  out << canon::kFrameEnd;
  Sequence(out, 7 * h + 3, canon::kUp);
  Sequence(out, 8 * w + 3, canon::kLeft);
  return out.text();
}

void PositionAt(CommandBlock& out, int x, int y) { out << canon::kCsi << y << ';' << x << canon::kPosition; }

// What follows the header, counted from the glyphs present rather than taken from the load's
// running totals: a code that occurs twice in a file is counted twice there but sent once,
// and the printer would read the bytes after the font as part of it.
struct GlyphTotals {
  std::int32_t bytes = 0;
  std::int32_t count = 0;
};
GlyphTotals PresentGlyphs(const FontRecord& font) {
  GlyphTotals totals;
  for (const GlyphEntry& glyph : font.glyphs) {
    if (!glyph.present()) continue;
    // The descriptor that SendGlyph writes ahead of each bitmap is part of the announced size.
    totals.bytes += glyph.bitmapBytes() + kGlyphDescriptorBytes;
    ++totals.count;
  }
  return totals;
}

void SendFontHeader(PrintRun& driver, const FontRecord& font) {
  const GlyphTotals totals = PresentGlyphs(font);
  const std::int32_t parameters[] = {
      totals.bytes, totals.count, 0, 0, 66, 8, CanonPitch(font), 1200, 0, 0, 3,
      (font.maxWidth + 7) / 8 * 8, font.cellHeight + 5, font.cellHeight + 1 - font.ascent, 0, 0, 0, 0};
  SendString(driver, canon::kCsi);
  for (std::size_t i = 0; i < std::size(parameters); ++i) {
    if (i > 0) SendString(driver, ";");
    SendNumber(driver, parameters[i]);
  }
  SendString(driver, canon::kFontHeaderEnd);
}

void SendWordOf(PrintRun& driver, int value) { SendWord(driver, static_cast<std::uint16_t>(value)); }

void SendGlyph(PrintRun& driver, int code, const GlyphEntry& glyph) {
  SendByte(driver, static_cast<std::uint8_t>(code));
  SendWordOf(driver, glyph.width);
  SendWordOf(driver, -glyph.hoff);
  SendWordOf(driver, glyph.height);
  SendWordOf(driver, glyph.height + 1 - glyph.voff);
  for (std::uint8_t byte : driver.fonts.glyphs.Bitmap(glyph)) {
    SendByte(driver, byte);
    if (driver.abortFlag) return;
  }
}

int DigitCount(int number) { return static_cast<int>(std::to_string(number).size()); }

// The frames, and each rank in a state of its own, a line below the one before.
const PageBoardCommands& BoardCommands(PrintRun& driver, const FontRecord& font) {
  PageBoardCommands& made = driver.pageBoards;
  const std::array<int, 3> key{driver.parameters.printerType, font.cellHeight, font.maxWidth};
  if (made.madeFor == key) return made;
  made.frames = FrameCommands(font.cellHeight, font.maxWidth);
  CommandText between;
  between << canon::kRowEnd;
  Sequence(between, font.cellHeight, canon::kDown);
  between << canon::kRowStart;
  made.before = canon::kRowStart;
  made.between = between.text();
  made.after = canon::kRowEnd;
  made.madeFor = key;
  return made;
}

}  // namespace

// The division drops the remainder: a maxWidth of 50 gives 600, which is 6 characters per inch.
std::int32_t CanonPitch(const FontRecord& font) { return font.maxWidth > 0 ? kPitchDividend / font.maxWidth : 0; }

void InitCanon(PrintRun& driver) {
  for (std::string_view command :
       {canon::kSoftReset, canon::kFullMode, canon::kSecondarySet, canon::kTextSetup, canon::kTextSize})
    SendString(driver, command);
  // The reset leaves no downloaded font behind: the chessmen font goes out again in this run.
  driver.chessFontDownloaded = false;

  PrinterStrings& strings = driver.printerStrings;
  strings.boldOn = canon::kBoldOn;
  strings.boldOff = canon::kBoldOff;
  const PrintState& print = driver.print;
  if (print.printText) {
    DownloadFontCanon(driver, kSymbolFontSlot);
    const bool symbolFont = driver.fonts.fontMemoryReady;
    strings.symbolPrefix = symbolFont ? canon::kSymbolPrefix : std::string_view();
    for (int code = kFirstSymbolCode; code <= kLastSymbolCode; ++code) {
      std::string& command = strings.symbolCommand[static_cast<std::size_t>(code - kFirstSymbolCode)];
      command.assign(1, static_cast<char>(symbolFont ? code - kSymbolFontOffset : code));
      if (symbolFont) command += canon::kSymbolSuffix;
    }
  }
  if (print.printDiagrams && !print.printText)
    ComputeDiagramSheetPositions(driver.fonts.chessFont, driver.fonts.diagramColumns, driver.fonts.diagramLines,
                                 driver.diagramQueue.queueLimit, driver.print.diagramPositions);
}

void DownloadFontCanon(PrintRun& driver, int slot) {
  const FontRecord& font = driver.fonts.glyphs.Slot(slot);
  ShowPrintStatus(driver.console, kDownloadingFont);
  SendString(driver, canon::kFontNameStart);
  SendNumber(driver, slot);
  SendString(driver, canon::kFontNameMiddle);
  SendNumber(driver, slot);
  SendString(driver, canon::kFontNameEnd);
  SendFontHeader(driver, font);
  for (int code = kFontCodes - 1; code >= 0; --code) {
    const GlyphEntry& glyph = font.glyphs[static_cast<std::size_t>(code)];
    if (!glyph.present()) continue;
    if (driver.abortFlag) return;
    SendGlyph(driver, code, glyph);
  }
  if (driver.abortFlag) return;
  ShowPrintStatus(driver.console, kScanningText);
}

void PrintPageDiagramsCanon(PrintRun& driver) {
  DiagramQueue& queue = driver.diagramQueue;
  if (queue.count == 0) return;
  ShowPrintStatus(driver.console, kPrintingDiagrams);
  if (!driver.chessFontDownloaded) {
    DownloadFontCanon(driver, kChessFontSlot);
    if (driver.abortFlag) return;
    driver.chessFontDownloaded = true;
  }
  // The diagrams go as blocks. A cancel before the last chessman stops them and keeps the queue;
  // one after it lets the page end as if it had come at its end.
  CommandBlock out(driver);
  out << canon::kSaveState << canon::kDotUnits;

  const FontRecord& font = driver.fonts.glyphs.chessFont;
  const int h = font.cellHeight;
  const int w = font.maxWidth;
  const Parameters& p = driver.parameters;
  const bool numbered = (p.diagramNumbers && p.diagramNumberAlign == AlignCenter) || !driver.print.printText;
  const int first = queue.diagramNumber + 1 - queue.count;
  const PageBoardCommands& board = BoardCommands(driver, font);
  for (int s = 0; s < queue.count; ++s) {
    const DiagramPosition at = driver.print.diagramPositions[static_cast<std::size_t>(s)];
    if (numbered) {
      const int number = first + s;
      PositionAt(out, at.x + 4 * w + kFrameDots - kHalfDigitDots * DigitCount(number), at.y - kNumberRaise);
      out << canon::kRestoreState << driver.printerStrings.boldOff << number << canon::kSaveState;
    }
    if (const std::string_view caption = CaptionText(queue.captions[static_cast<std::size_t>(s)]); !caption.empty()) {
      const CaptionPlace place = PageCaptionPlace(driver, at, 4 * w + kFrameDots, 8 * h + kBoardFrameDots, canon::kTenPitchDots,
                                                  canon::kFifteenPitchDots);
      PositionAt(out, place.x, place.y);
      out << canon::kRestoreState << driver.printerStrings.boldOff;
      if (place.narrow) out << canon::kNarrowText;
      out << caption;
      if (place.narrow) out << canon::kTextSize;
      out << canon::kSaveState;
    }
    out << canon::kChessmenFont;
    PositionAt(out, at.x, at.y);
    out << board.frames;
    const bool lastDiagram = s + 1 == queue.count;
    if (!PutBoard(out, queue.slots[static_cast<std::size_t>(s)], board.ranks(), lastDiagram)) return;
  }
  out << canon::kRestoreState << canon::kPageEnd;
  out.Send();
  queue.count = 0;
  ShowPrintStatus(driver.console, kScanningText);
}
