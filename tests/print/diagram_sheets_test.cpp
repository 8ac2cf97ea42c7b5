// The one decision of when the queued diagrams print as a sheet of their own.
#include "print/diagram_sheets.h"

#include <gtest/gtest.h>

#include "support/test_platform.h"

namespace {

// Each row of the table is loaded into a program of its own, and SheetDue is asked once, for that
// row's moment; its answer must equal the row's due.
TEST(DiagramSheets, TheRunAloneDecidesWhenTheQueueIsASheet) {
  struct Case {
    const char* what;
    SheetMoment moment;
    std::int8_t printer;
    bool printText;
    bool inlineDiagrams;
    // At DiagramQueued, 4 reaches the limit and 3 does not; at InputEnd a single diagram is
    // enough, while 0 gives no sheet.
    int queued;  // of a limit of 4
    bool aborted;
    // True only in an InputEnd row, where two waiting diagrams are then not due; the RangeEnd rows
    // leave it false.
    bool rangeDone;
    bool due;
  };
  // The values are matched to the fields by position, so swapping two neighbouring flags would
  // still compile and test another case.
  const Case cases[] = {
      {"a full queue of text with sheets", SheetMoment::DiagramQueued, NinePin, true, false, 4, false, false, true},
      {"a queue not yet full", SheetMoment::DiagramQueued, NinePin, true, false, 3, false, false, false},
      {"a full queue of diagrams in the text", SheetMoment::DiagramQueued, NinePin, true, true, 4, false, false, false},
      {"a full queue the LaserJet places on its pages", SheetMoment::DiagramQueued, LaserJet, true, false, 4, false,
       false, false},
      {"a full queue of the Canon's diagrams only", SheetMoment::DiagramQueued, Canon, false, false, 4, false, false, true},
      {"a full queue of the DeskJet's text", SheetMoment::DiagramQueued, DeskJet, true, false, 4, false, false, true},
      {"diagrams left at the end of the input", SheetMoment::InputEnd, EpsonLq, true, false, 1, false, false, true},
      {"nothing left at the end of the input", SheetMoment::InputEnd, EpsonLq, true, false, 0, false, false, false},
      {"a run stopped before the end", SheetMoment::InputEnd, EpsonLq, true, false, 2, true, false, false},
      {"the page range printed before the end", SheetMoment::InputEnd, EpsonLq, true, false, 2, false, true, false},
      {"the page range ends on a dot-matrix printer", SheetMoment::RangeEnd, NinePin, true, false, 2, false, false, true},
      {"the page range ends on the DeskJet", SheetMoment::RangeEnd, DeskJet, true, false, 2, false, false, true},
      {"the page range ends on the LaserJet", SheetMoment::RangeEnd, LaserJet, true, false, 2, false, false, false},
  };
  for (const Case& c : cases) {
    // Built anew for each row, so no flag or count carries over from the row before.
    TestProgram t;
    t->parameters.printerType = c.printer;
    t->print.printText = c.printText;
    t->print.inlineDiagrams = c.inlineDiagrams;
    t->diagramQueue.queueLimit = 4;
    // The cast keeps eight bits: a row's queued must stay within 0 to 255.
    t->diagramQueue.count = static_cast<std::uint8_t>(c.queued);
    t->abortFlag = c.aborted;
    t->print.pageRangeDone = c.rangeDone;
    EXPECT_EQ(SheetDue(*t, c.moment), c.due) << c.what;
  }
}

}  // namespace
