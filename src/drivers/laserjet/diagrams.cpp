#include "drivers/laserjet/diagrams.h"

#include <string>

#include "drivers/laserjet/commands.h"
#include "drivers/laserjet/soft_font.h"
#include "drivers/port.h"
#include "drivers/sheet_captions.h"
#include "drivers/status_line.h"
#include "fonts/laser_font.h"
#include "program.h"

namespace {

// The number stands centred over the board, its baseline this far above the frame; a digit
// of Courier at 10 characters per inch is 30 dots wide.
constexpr int kNumberRaise = 30;
constexpr int kHalfDigitDots = 15;
constexpr int kFrameDots = 14;  // from the outer frame's corner to the first square
constexpr int kOuterFrameExtra = 28, kOuterBars = 5;
constexpr int kInnerFrameExtra = 8, kInnerBars = 2;
constexpr int kFirstRowDrop = 2;

void CursorTo(Program& program, int x, int y) {
  SendString(program, pcl::kCursorTo);
  SendNumber(program, y);
  SendString(program, "y");
  SendNumber(program, x);
  SendString(program, "X");
}

void Rectangle(Program& program, int width, int height) {
  SendString(program, pcl::kRectanglePrefix);
  SendNumber(program, width);
  SendString(program, "a");
  SendNumber(program, height);
  SendString(program, "B");
  SendString(program, pcl::kFillRectangle);
}

void Move(Program& program, std::string_view command, int dots, std::string_view axis) {
  SendString(program, command);
  SendNumber(program, dots);
  SendString(program, axis);
}

int DigitCount(int number) { return static_cast<int>(std::to_string(number).size()); }

}  // namespace

void DrawFrameLaserJet(Program& program, int size, int thickness) {
  const int bar = thickness - 1;
  const int length = size - thickness;
  SendString(program, pcl::kPushPosition);
  Rectangle(program, length, bar);  // top
  Move(program, pcl::kCursorRight, length, "X");
  Rectangle(program, bar, length);  // right side
  SendString(program, pcl::kPopPosition);
  SendString(program, pcl::kPushPosition);
  Move(program, pcl::kCursorDown, bar, "Y");
  Rectangle(program, bar, length);  // left side
  SendString(program, pcl::kCursorRight);
  SendNumber(program, bar);
  SendString(program, "x+");
  SendNumber(program, length);
  SendString(program, "Y");
  Move(program, pcl::kCursorUp, bar, "Y");
  Rectangle(program, length, bar);  // bottom
  SendString(program, pcl::kPopPosition);
}

void PrintPageDiagramsLaserJet(Program& program) {
  DiagramQueue& queue = program.diagramQueue;
  if (queue.count == 0) return;
  ShowPrintStatus(program, kPrintingDiagrams);

  const FontRecord& font = program.fonts.chessFont;
  const int h = font.cellHeight;
  std::string lineAdvance(pcl::kCursorDown);
  lineAdvance += std::to_string(h) + "Y";
  if (!program.chessFontDownloaded) {
    DownloadFontLaserJet(program, kChessFontSlot);
    if (program.abortFlag) return;
    program.chessFontDownloaded = true;
  }

  const Parameters& p = program.parameters;
  const bool numbered = (p.diagramNumbers && p.diagramNumberAlign == AlignCenter) || !program.print.printText;
  const int first = queue.diagramNumber + 1 - queue.count;
  for (int s = 0; s < queue.count; ++s) {
    const DiagramPosition at = program.print.diagramPositions[static_cast<std::size_t>(s)];
    if (numbered) {
      const int number = first + s;
      CursorTo(program, at.x + 4 * font.maxWidth + kFrameDots - kHalfDigitDots * DigitCount(number), at.y - kNumberRaise);
      SendString(program, program.printerStrings.boldOff);
      SendNumber(program, number);
    }
    if (const std::string_view caption = CaptionText(queue.captions[static_cast<std::size_t>(s)]); !caption.empty()) {
      const CaptionPlace place = PageCaptionPlace(program, at, 4 * font.maxWidth + kFrameDots, 8 * h + kOuterFrameExtra,
                                                  pcl::kTextCellDots, pcl::kNarrowCellDots);
      CursorTo(program, place.x, place.y);
      SendString(program, program.printerStrings.boldOff);
      if (place.narrow) SendString(program, pcl::kNarrowPitch);
      SendString(program, caption);
      if (place.narrow) SendString(program, pcl::kTextPitch);
    }
    SendString(program, pcl::kChessmenFont);
    CursorTo(program, at.x, at.y);
    DrawFrameLaserJet(program, 8 * h + kOuterFrameExtra, kOuterBars);
    SendString(program, pcl::kIntoInnerFrame);
    DrawFrameLaserJet(program, 8 * h + kInnerFrameExtra, kInnerBars);
    SendString(program, pcl::kCursorRight);
    SendNumber(program, kFirstRowDrop);
    SendString(program, "x+");
    SendNumber(program, h + kFirstRowDrop);
    SendString(program, "Y");

    const Diagram& diagram = queue.slots[static_cast<std::size_t>(s)];
    for (int rank = 7; rank >= 0; --rank) {
      SendString(program, pcl::kPushPosition);
      for (const std::uint8_t glyph : GlyphsOfBoardRow(diagram, rank)) {
        if (program.abortFlag) return;
        SendByte(program, glyph);
      }
      SendString(program, pcl::kPopPosition);
      SendString(program, lineAdvance);
    }
  }
  SendString(program, pcl::kPageEject);
  queue.count = 0;
  ShowPrintStatus(program, kScanningText);
}
