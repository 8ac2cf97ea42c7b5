#include "drivers/laserjet/diagrams.h"

#include <array>
#include <string>

#include "drivers/command_block.h"
#include "drivers/laserjet/commands.h"
#include "drivers/laserjet/soft_font.h"
#include "drivers/port.h"
#include "drivers/sheet_captions.h"
#include "drivers/status_line.h"
#include "fonts/laser_font.h"
#include "drivers/print_run.h"

namespace {

// The number stands centred over the board, its baseline this far above the frame; a digit
// of Courier at 10 characters per inch is 30 dots wide.
constexpr int kNumberRaise = 30;
constexpr int kHalfDigitDots = 15;
constexpr int kFrameDots = 14;  // from the outer frame's corner to the first square
constexpr int kOuterFrameExtra = 28, kOuterBars = 5;
constexpr int kInnerFrameExtra = 8, kInnerBars = 2;
constexpr int kFirstRowDrop = 2;

void CursorTo(CommandBlock& out, int x, int y) { out << pcl::kCursorTo << y << 'y' << x << 'X'; }

void Rectangle(CommandText& out, int width, int height) {
  out << pcl::kRectanglePrefix << width << 'a' << height << 'B' << pcl::kFillRectangle;
}

void Move(CommandText& out, std::string_view command, int dots, std::string_view axis) { out << command << dots << axis; }

// A frame's commands, the same for every board of a size.
std::string FrameCommands(int size, int thickness) {
  CommandText out;
  const int bar = thickness - 1;
  const int length = size - thickness;
  out << pcl::kPushPosition;
  Rectangle(out, length, bar);  // top
  Move(out, pcl::kCursorRight, length, "X");
  Rectangle(out, bar, length);  // right side
  out << pcl::kPopPosition << pcl::kPushPosition;
  Move(out, pcl::kCursorDown, bar, "Y");
  Rectangle(out, bar, length);  // left side
  out << pcl::kCursorRight << bar << "x+" << length << 'Y';
  Move(out, pcl::kCursorUp, bar, "Y");
  Rectangle(out, length, bar);  // bottom
  out << pcl::kPopPosition;
  return out.text();
}

int DigitCount(int number) { return static_cast<int>(std::to_string(number).size()); }

// The frames, from the outer frame's corner into the inner frame and down to the eighth rank's
// baseline; each rank between a push and a pop of the position, then a line down.
const PageBoardCommands& BoardCommands(PrintRun& driver, const FontRecord& font) {
  PageBoardCommands& made = driver.pageBoards;
  const int h = font.cellHeight;
  const std::array<int, 3> key{driver.parameters.printerType, h, 0};
  if (made.madeFor == key) return made;
  CommandText frames;
  frames << FrameCommands(8 * h + kOuterFrameExtra, kOuterBars) << pcl::kIntoInnerFrame
         << FrameCommands(8 * h + kInnerFrameExtra, kInnerBars);
  frames << pcl::kCursorRight << kFirstRowDrop << "x+" << (h + kFirstRowDrop) << 'Y';
  CommandText after;
  after << pcl::kPopPosition << pcl::kCursorDown << h << 'Y';
  made.frames = frames.text();
  made.before = pcl::kPushPosition;
  made.after = after.text();
  made.between = made.after + std::string(pcl::kPushPosition);
  made.madeFor = key;
  return made;
}

}  // namespace

void DrawFrameLaserJet(PrintRun& driver, int size, int thickness) { SendString(driver, FrameCommands(size, thickness)); }

void PrintPageDiagramsLaserJet(PrintRun& driver) {
  DiagramQueue& queue = driver.diagramQueue;
  if (queue.count == 0) return;
  ShowPrintStatus(driver.console, kPrintingDiagrams);

  const FontRecord& font = driver.fonts.glyphs.chessFont;
  const int h = font.cellHeight;
  if (!driver.chessFontDownloaded) {
    DownloadFontLaserJet(driver, kChessFontSlot);
    if (driver.abortFlag) return;
    driver.chessFontDownloaded = true;
  }

  const Parameters& p = driver.parameters;
  const bool numbered = (p.diagramNumbers && p.diagramNumberAlign == AlignCenter) || !driver.print.printText;
  const int first = queue.diagramNumber + 1 - queue.count;
  const PageBoardCommands& board = BoardCommands(driver, font);
  // The diagrams go as blocks. A cancel before the last chessman stops them and keeps the queue;
  // one after it lets the page end as if it had come at the eject.
  CommandBlock out(driver);
  for (int s = 0; s < queue.count; ++s) {
    const DiagramPosition at = driver.print.diagramPositions[static_cast<std::size_t>(s)];
    if (numbered) {
      const int number = first + s;
      CursorTo(out, at.x + 4 * font.maxWidth + kFrameDots - kHalfDigitDots * DigitCount(number), at.y - kNumberRaise);
      out << driver.printerStrings.boldOff << number;
    }
    if (const std::string_view caption = CaptionText(queue.captions[static_cast<std::size_t>(s)]); !caption.empty()) {
      const CaptionPlace place = PageCaptionPlace(driver, at, 4 * font.maxWidth + kFrameDots, 8 * h + kOuterFrameExtra,
                                                  pcl::kTextCellDots, pcl::kNarrowCellDots);
      CursorTo(out, place.x, place.y);
      out << driver.printerStrings.boldOff;
      if (place.narrow) out << pcl::kNarrowPitch;
      out << caption;
      if (place.narrow) out << pcl::kTextPitchAndHeight;
    }
    out << pcl::kChessmenFont;
    CursorTo(out, at.x, at.y);
    out << board.frames;
    const bool lastDiagram = s + 1 == queue.count;
    if (!PutBoard(out, queue.slots[static_cast<std::size_t>(s)], board.ranks(), lastDiagram)) return;
  }
  out.Send();
  SendString(driver, pcl::kPageEject);
  queue.count = 0;
  ShowPrintStatus(driver.console, kScanningText);
}
