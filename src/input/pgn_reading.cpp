#include "input/pgn_reading.h"

#include "program.h"
#include "ui/error_dialog.h"

namespace pgn_reading {

std::string_view NagText(int nag) {
  switch (nag) {
    case 1: return "!";
    case 2: return "?";
    case 3: return "!!";
    case 4: return "??";
    case 5: return "!?";
    case 6: return "?!";
    case 7: return "\xC9";  // only move
    case 10: case 11: case 12: return "=";
    case 13: return "\xBE";  // unclear
    case 14: return "\xBC";  // White stands slightly better
    case 15: return "\xC0";  // Black stands slightly better
    case 16: return "\xBB";  // White stands better
    case 17: return "\xC1";  // Black stands better
    case 18: return "+-";
    case 19: return "-+";
    case 36: case 37: return "\xCF";  // initiative
    case 40: case 41: return "\xD0";  // attack
    case 132: case 133: return "\xD1";  // counterplay
    case 140: return "\xCA";  // with the idea
    case 146: return "\xBA";  // novelty
    default: return {};
  }
}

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
