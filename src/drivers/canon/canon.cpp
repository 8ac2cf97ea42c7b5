#include "drivers/canon/canon.h"

#include <iterator>
#include <string>

#include "drivers/canon/commands.h"
#include "drivers/port.h"
#include "drivers/sheet_captions.h"
#include "drivers/status_line.h"
#include "fonts/laser_font.h"
#include "program.h"

namespace {

constexpr int kSymbolFontOffset = 112;  // the symbol font's "A".."f" are the codes 177..214
constexpr std::int32_t kPitchDividend = 30000;
constexpr int kNumberRaise = 30;
constexpr int kHalfDigitDots = 15;
constexpr int kFrameDots = 14;

// CSI, the number, the final part: one cursor move or frame size.
void Sequence(Program& program, std::int32_t number, std::string_view final) {
  SendString(program, canon::kCsi);
  SendNumber(program, number);
  SendString(program, final);
}

void PositionAt(Program& program, int x, int y) {
  SendString(program, canon::kCsi);
  SendNumber(program, y);
  SendString(program, ";");
  SendNumber(program, x);
  SendString(program, canon::kPosition);
}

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
    totals.bytes += glyph.bitmapBytes() + kGlyphDescriptorBytes;
    ++totals.count;
  }
  return totals;
}

void SendFontHeader(Program& program, const FontRecord& font) {
  const GlyphTotals totals = PresentGlyphs(font);
  const std::int32_t parameters[] = {
      totals.bytes, totals.count, 0, 0, 66, 8, CanonPitch(font), 1200, 0, 0, 3,
      (font.maxWidth + 7) / 8 * 8, font.cellHeight + 5, font.cellHeight + 1 - font.ascent, 0, 0, 0, 0};
  SendString(program, canon::kCsi);
  for (std::size_t i = 0; i < std::size(parameters); ++i) {
    if (i > 0) SendString(program, ";");
    SendNumber(program, parameters[i]);
  }
  SendString(program, canon::kFontHeaderEnd);
}

void SendWordOf(Program& program, int value) { SendWord(program, static_cast<std::uint16_t>(value)); }

void SendGlyph(Program& program, int code, const GlyphEntry& glyph) {
  SendByte(program, static_cast<std::uint8_t>(code));
  SendWordOf(program, glyph.width);
  SendWordOf(program, -glyph.hoff);
  SendWordOf(program, glyph.height);
  SendWordOf(program, glyph.height + 1 - glyph.voff);
  for (std::uint8_t byte : program.fonts.Bitmap(glyph)) {
    SendByte(program, byte);
    if (program.abortFlag) return;
  }
}

int DigitCount(int number) { return static_cast<int>(std::to_string(number).size()); }

}  // namespace

std::int32_t CanonPitch(const FontRecord& font) { return font.maxWidth > 0 ? kPitchDividend / font.maxWidth : 0; }

void InitCanon(Program& program) {
  for (std::string_view command : {canon::kSoftReset, canon::kFullMode, canon::kSecondarySet, canon::kTextSetup,
                                   canon::kGraphicSize, canon::kTenPitch})
    SendString(program, command);
  // The reset leaves no downloaded font behind: the chessmen font goes out again in this run.
  program.chessFontDownloaded = false;

  PrinterStrings& strings = program.printerStrings;
  strings.boldOn = canon::kBoldOn;
  strings.boldOff = canon::kBoldOff;
  const PrintState& print = program.print;
  if (print.printText) {
    DownloadFontCanon(program, kSymbolFontSlot);
    const bool symbolFont = program.fontMemoryReady;
    strings.symbolPrefix = symbolFont ? canon::kSymbolPrefix : std::string_view();
    for (int code = kFirstSymbolCode; code <= kLastSymbolCode; ++code) {
      std::string& command = strings.symbolCommand[static_cast<std::size_t>(code - kFirstSymbolCode)];
      command.assign(1, static_cast<char>(symbolFont ? code - kSymbolFontOffset : code));
      if (symbolFont) command += canon::kSymbolSuffix;
    }
  }
  if (print.printDiagrams && !print.printText)
    ComputeDiagramSheetPositions(program.chessFont, program.diagramColumns, program.diagramLines,
                                 program.diagramQueue.queueLimit, program.print.diagramPositions);
}

void DownloadFontCanon(Program& program, int slot) {
  const FontRecord& font = program.fonts.Slot(slot);
  ShowPrintStatus(program.console, kDownloadingFont);
  SendString(program, canon::kFontNameStart);
  SendNumber(program, slot);
  SendString(program, canon::kFontNameMiddle);
  SendNumber(program, slot);
  SendString(program, canon::kFontNameEnd);
  SendFontHeader(program, font);
  for (int code = kFontCodes - 1; code >= 0; --code) {
    const GlyphEntry& glyph = font.glyphs[static_cast<std::size_t>(code)];
    if (!glyph.present()) continue;
    if (program.abortFlag) return;
    SendGlyph(program, code, glyph);
  }
  if (program.abortFlag) return;
  ShowPrintStatus(program.console, kScanningText);
}

void PrintPageDiagramsCanon(Program& program) {
  DiagramQueue& queue = program.diagramQueue;
  if (queue.count == 0) return;
  ShowPrintStatus(program.console, kPrintingDiagrams);
  if (!program.chessFontDownloaded) {
    DownloadFontCanon(program, kChessFontSlot);
    if (program.abortFlag) return;
    program.chessFontDownloaded = true;
  }
  SendString(program, canon::kSaveState);
  SendString(program, canon::kDotUnits);

  const FontRecord& font = program.fonts.chessFont;
  const int h = font.cellHeight;
  const int w = font.maxWidth;
  const Parameters& p = program.parameters;
  const bool numbered = (p.diagramNumbers && p.diagramNumberAlign == AlignCenter) || !program.print.printText;
  const int first = queue.diagramNumber + 1 - queue.count;
  for (int s = 0; s < queue.count; ++s) {
    const DiagramPosition at = program.print.diagramPositions[static_cast<std::size_t>(s)];
    if (numbered) {
      const int number = first + s;
      PositionAt(program, at.x + 4 * w + kFrameDots - kHalfDigitDots * DigitCount(number), at.y - kNumberRaise);
      SendString(program, canon::kRestoreState);
      SendString(program, program.printerStrings.boldOff);
      SendNumber(program, number);
      SendString(program, canon::kSaveState);
    }
    if (const std::string_view caption = CaptionText(queue.captions[static_cast<std::size_t>(s)]); !caption.empty()) {
      const CaptionPlace place = PageCaptionPlace(program, at, 4 * w + kFrameDots, 8 * h + kBoardFrameDots, canon::kTenPitchDots,
                                                  canon::kFifteenPitchDots);
      PositionAt(program, place.x, place.y);
      SendString(program, canon::kRestoreState);
      SendString(program, program.printerStrings.boldOff);
      if (place.narrow) SendString(program, canon::kNarrowText);
      SendString(program, caption);
      if (place.narrow) SendString(program, canon::kTextSize);
      SendString(program, canon::kSaveState);
    }
    SendString(program, canon::kChessmenFont);
    PositionAt(program, at.x, at.y);

    SendString(program, canon::kOuterFrameStart);
    Sequence(program, 8 * h + 27, canon::kDown);
    Sequence(program, 8 * w + 27, canon::kRight);
    SendString(program, canon::kFrameEnd);
    Sequence(program, 8 * h + 17, canon::kUp);  // 10 dots right of and below the corner
    Sequence(program, 8 * w + 17, canon::kLeft);
    SendString(program, canon::kInnerFrameStart);
    Sequence(program, 8 * h + 7, canon::kDown);
    Sequence(program, 8 * w + 7, canon::kRight);
    SendString(program, canon::kFrameEnd);
    Sequence(program, 7 * h + 3, canon::kUp);  // 14 right of the corner, 14 + h below it
    Sequence(program, 8 * w + 3, canon::kLeft);

    const Diagram& diagram = queue.slots[static_cast<std::size_t>(s)];
    for (int rank = 7; rank >= 0; --rank) {
      SendString(program, canon::kRowStart);
      for (const std::uint8_t glyph : GlyphsOfBoardRow(diagram, rank)) {
        if (program.abortFlag) return;
        SendByte(program, glyph);
      }
      SendString(program, canon::kRowEnd);
      if (rank > 0) Sequence(program, h, canon::kDown);
    }
  }
  SendString(program, canon::kRestoreState);
  SendString(program, canon::kPageEnd);
  queue.count = 0;
  ShowPrintStatus(program.console, kScanningText);
}
