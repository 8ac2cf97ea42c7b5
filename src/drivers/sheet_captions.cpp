#include "drivers/sheet_captions.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "drivers/port.h"
#include "drivers/print_run.h"
#include "fonts/laser_font.h"
#include "platform/file_names.h"
#include "records/diagram_place.h"

namespace {

constexpr int kCaptionLength = 13;  // "White to move" and "Black to move" alike
// Condensed print on and off: the Epson and the IBM command sets share them.
constexpr std::uint8_t kCondensedOn = 15;   // SI
constexpr std::uint8_t kCondensedOff = 18;  // DC2

bool RowHasCaptions(const DiagramQueue& queue, int first, int last) {
  for (int i = first; i <= last; ++i)
    if (queue.captions[static_cast<std::size_t>(i)] != Caption::None) return true;
  return false;
}

// Captions of a row of boards pitchDots apart stand a blank apart at the least.
bool CaptionsNeedNarrow(int perRow, double pitchDots, double cellDots) {
  return perRow > 1 && (kCaptionLength + 1) * cellDots > pitchDots;
}

// The left edge of a caption in characters of cellDots centred on middleDots.
double CaptionStart(double middleDots, double cellDots) { return middleDots - kCaptionLength * cellDots / 2; }

}  // namespace

std::string_view CaptionText(Caption caption) {
  switch (caption) {
    case Caption::WhiteToMove: return "White to move";
    case Caption::BlackToMove: return "Black to move";
    case Caption::None: break;
  }
  return {};
}

bool SendCaptionLineDotMatrix(PrintRun& driver, int first, int last, double firstMiddle, double pitch, double cell,
                              double narrowCell) {
  const DiagramQueue& queue = driver.diagramQueue;
  if (!RowHasCaptions(queue, first, last)) return false;
  const bool narrow = CaptionsNeedNarrow(driver.fonts.chessFont.diagramsPerRow, pitch, cell);
  const double width = narrow ? narrowCell : cell;
  std::string line;
  for (int i = first; i <= last; ++i) {
    const std::string_view text = CaptionText(queue.captions[static_cast<std::size_t>(i)]);
    if (text.empty()) continue;
    const double start = CaptionStart(firstMiddle + (i - first) * pitch, width);
    const auto wanted = static_cast<std::size_t>(std::max(0L, std::lround(start / width)));
    line.append(std::max(wanted, line.empty() ? 0 : line.size() + 1) - line.size(), ' ');
    line.append(text);
  }
  if (narrow) SendByte(driver, kCondensedOn);
  SendString(driver, line);
  if (narrow) SendByte(driver, kCondensedOff);
  return true;
}

CaptionPlace PageCaptionPlace(const PrintRun& driver, const DiagramPosition& at, int middleOffset, int frameHeight,
                              double cell, double narrowCell) {
  const ChessFont& font = driver.fonts.chessFont;
  const double pitch = SheetPitchDots(font, driver.fonts.diagramColumns);
  CaptionPlace place;
  place.narrow = CaptionsNeedNarrow(font.diagramsPerRow, pitch, cell);
  // A negative column would be sent as a move to the left.
  place.x = std::max(0, static_cast<int>(std::lround(CaptionStart(at.x + middleOffset, place.narrow ? narrowCell : cell))));
  place.y = at.y + frameHeight + kCaptionDrop;
  return place;
}

std::string SheetFileName(std::string_view name) {
  constexpr std::size_t kSheetColumns = 80;
  return ShortenedInTheMiddle(name, kSheetColumns - kDiagramsOf.size());
}

void EndDiagramSheet(PrintRun& driver, std::string_view name, std::string_view closing) {
  constexpr std::uint8_t kFormFeed = '\f';
  SendString(driver, kDiagramsOf);
  SendString(driver, SheetFileName(name));
  SendString(driver, closing);
  SendByte(driver, kFormFeed);
  if (driver.abortFlag) return;
  driver.diagramQueue.count = 0;
}
