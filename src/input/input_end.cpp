// What every form reports: its errors, and the end of its input.
#include "input/reader.h"
#include "program.h"
#include "ui/error_dialog.h"

namespace {

void ShowReadingError(Program& program, std::uint8_t code) {
  ShowError(program, code, {program.lineNumber, program.fileName});
  program.abortFlag = true;
}

}  // namespace

void ReportReadingError(Program& program, std::uint8_t code) {
  if (!program.print.stopped) ShowReadingError(program, code);
}

void ReportInputEnd(Program& program, std::uint8_t noGameError) {
  if (program.abortFlag || program.print.pageRangeDone) return;
  if (program.reader.input.Cut())
    ShowReadingError(program, error_code::UnexpectedEnd);
  else if (program.reader.gamesRead == 0)
    ShowReadingError(program, noGameError);
}
