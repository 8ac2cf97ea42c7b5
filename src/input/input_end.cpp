// What every form reports: its errors, and the end of its input.
#include "input/reader.h"
#include "program.h"
#include "ui/error_dialog.h"

void ReportReadingError(Program& program, std::uint8_t code) {
  if (program.print.stopped) return;
  ShowError(program, code);
}

void ReportInputEnd(Program& program, std::uint8_t noGameError) {
  if (program.abortFlag || program.print.pageRangeDone) return;
  if (program.reader.input.Cut())
    ShowError(program, error_code::UnexpectedEnd);
  else if (program.reader.gamesRead == 0)
    ShowError(program, noGameError);
}
