// What every form reports: its errors, and the end of its input.
#include "input/reader.h"
#include "input/read_pass.h"
#include "ui/error_dialog.h"

namespace {

// The abortFlag set here ends the DOC reader's block and body loops, and keeps ReportInputEnd from
// showing a second error.
void ShowReadingError(ReadPass& pass, std::uint8_t code) {
  ShowError(pass.desk, code, pass.errorPlace());
  pass.run.abortFlag = true;
}

}  // namespace

void ReportReadingError(ReadPass& pass, std::uint8_t code) {
  if (!pass.run.cancelled) ShowReadingError(pass, code);
}

void ReportInputEnd(ReadPass& pass, std::uint8_t noGameError) {
  if (pass.run.abortFlag || pass.run.print.pageRangeDone) return;
  // Tested before the game count: a file cut before its first game reports the cut and leaves
  // noGameFound as it was.
  if (pass.reader.input.Cut())
    ShowReadingError(pass, error_code::UnexpectedEnd);
  else if (pass.reader.gamesRead == 0) {
    pass.reader.noGameFound = true;
    ShowReadingError(pass, noGameError);
  }
}
