// What every form reports when its input ends without an error of its own.
#include "input/reader.h"
#include "program.h"
#include "ui/error_dialog.h"

void ReportInputEnd(Program& program, std::uint8_t noGameError) {
  if (program.abortFlag || program.print.pageRangeDone) return;
  if (program.reader.input.Cut())
    ShowError(program, error_code::UnexpectedEnd);
  else if (program.reader.gamesRead == 0)
    ShowError(program, noGameError);
}
