#pragma once
// The state of one print run: the output flags of the Print dialog, the layout values the run
// derives, and the state formatter, page composition and page output keep between calls, each
// stage's in a part of its own.
#include <array>
#include <cstdint>
#include <functional>
#include <limits>
#include <string>

#include "records/diagram.h"
#include "records/diagram_place.h"
#include "records/held_bytes.h"
#include "records/paragraph_text.h"
#include "platform/file_service.h"

class PageSpool;
struct DriverOperations;
struct PrintRun;
struct LineBuffers;

struct DeskJetSymbol {
  std::uint8_t code = 0;
  std::uint8_t column = 0;
};

// Room for the decimal digits of any page number.
inline constexpr std::size_t kPageNumberDigits = std::numeric_limits<std::uint32_t>::digits10 + 1;
using PageDigits = std::array<char, kPageNumberDigits>;

// The Print dialog's answers.
struct OutputChoice {
  bool printText = true;
  bool printDiagrams = false;
  bool pureText = true;
  bool puzzles = false;  // PGN games as puzzle sheets and their solutions
  bool pageRangeOn = false;
  std::uint32_t fromPage = 0, toPage = 0;  // the Print dialog takes up to 65535, the command line more
};

// How far the run has got, and how it prints its diagrams.
struct RunProgress {
  bool inlineDiagrams = false;
  bool leftColumnPass = true;
  bool pageRangeDone = false;
  // Text pages in the range and diagram sheets the run has printed, each once (not again in
  // a right-column pass), for what the menu and the command line tell of it.
  std::uint32_t pagesPrinted = 0;
};

// The layout values the run derives before its passes (print/layout.h).
struct RunLayout {
  std::uint16_t columnWidth = 0;
  std::uint16_t numberField = 3;
  std::array<std::string, 2> indentText;    // [1] odd pages, [0] even pages
  std::array<std::string, 2> headlineText;
  std::array<std::string, 2> footlineText;
  std::string columnGapText;
  std::array<DiagramOffset, 2> diagramOffset{};
  std::array<std::int32_t, 2> diagramX{};
};

// The line formatter's work: the paragraph has a fixed room, the strings are reserved once and
// reused.
struct FormatterWork {
  ParagraphText paragraph;
  bool nextLineBold = true;
  std::string formatterLine;
  std::string headingRest;
  std::string headingLine;
};

// Page composition: the left column of a two-column page made before its right one.
struct CompositionState {
  bool leftColumnDone = false;
  std::uint16_t leftColumnLines = 0;
};

// Page output; lineOut holds a page's body lines until they go out as one block (its room is
// kept).
struct PageOutputState {
  HeldBytes lineOut;
  std::uint32_t pageNumber = 1;  // 16 bits would wrap in a long export
  bool oddPage = true;
  std::array<DiagramPosition, kQueueCapacity> diagramPositions{};
  std::uint8_t maxSlot = 0;
  std::int32_t symbolColumn = 0;
};

// The DeskJet's symbols of a line, printed as graphics after its text.
struct DeskJetSymbols {
  std::array<DeskJetSymbol, 80> deskJetSymbols{};
  std::uint8_t deskJetSymbolCount = 0;
};

// Told of each complete page just before it is printed (a preview, the command line's page
// count, a test).
using PageObserver = std::function<void(const PrintRun& run, const LineBuffers& lines)>;

// The state of one print run, one part per stage.
struct PrintState : OutputChoice, RunProgress, RunLayout, FormatterWork, CompositionState, PageOutputState, DeskJetSymbols {
  // The driver operations page output calls; null means those of printerType.
  const DriverOperations* drivers = nullptr;
  PageObserver pageObserver;
  // Keeps the pages a left-column pass prints inside the text, for its right-column pass.
  PageSpool* pageSpool = nullptr;
  // Opens the file that spool keeps its pages in; unset, a temporary file (tests give a file
  // whose reads fail).
  std::function<OpenedFile()> openPageSpoolFile;
};

// Pages outside the requested range are composed but not printed; that holds for pages after
// its last page too, which can be composed before the reader notices the range is over.
inline bool OutsideRange(const PrintState& print) {
  return print.pageRangeOn && (print.pageNumber < print.fromPage || print.pageNumber > print.toPage);
}
