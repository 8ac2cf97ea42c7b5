/*
 * Tests the run's queue, flags and parameters for a given moment and prints the queued diagrams
 * only when that test holds; the test itself changes nothing in the run.
 */
#include "print/diagram_sheets.h"

#include "drivers/dispatch.h"
#include "drivers/print_run.h"

bool SheetDue(const PrintRun& run, SheetMoment moment) {
  const DiagramQueue& queue = run.diagramQueue;
  switch (moment) {
    case SheetMoment::DiagramQueued: return queue.count >= queue.queueLimit && !PagesPrintDiagrams(run);
    // A finished page range yields no sheet here; RangeEnd decides that case.
    case SheetMoment::InputEnd: return queue.count > 0 && !run.abortFlag && !run.print.pageRangeDone;
    case SheetMoment::RangeEnd: return !PlacesDiagramsOnPage(run.parameters);
  }
  // Reached only by a value outside the enum, since each case returns.
  return false;
}

void PrintSheetIfDue(PrintRun& run, SheetMoment moment) {
  if (SheetDue(run, moment)) PrintQueuedDiagrams(run);
}

void PrintSheetIfDue(PrintRun& run, SheetMoment moment, const DriverOperations& operations) {
  if (SheetDue(run, moment)) PrintQueuedDiagrams(run, operations);
}
