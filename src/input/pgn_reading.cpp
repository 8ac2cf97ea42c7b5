#include "input/pgn_reading.h"

#include "program.h"
#include "ui/error_dialog.h"

namespace pgn_reading {

TextEncoding DetectEncoding(InputFile& input) {
  EncodingDetector detector;
  for (std::string_view ahead = input.Ahead(); !ahead.empty(); ahead = input.Ahead()) {
    detector.Feed(ahead);
    input.Skip(ahead.size());
  }
  input.Rewind();
  return detector.Result();
}

void ReportAndGoOn(Program& program, std::uint8_t code, std::uint32_t line) {
  program.lineNumber = line;
  ShowError(program, code);
  if (program.console.lastKey != keys::Esc) program.abortFlag = false;
}

}  // namespace pgn_reading
