/*
 * Prepares what a PGN game shows besides its moves: tags and comments in printable bytes, title
 * parts, annotation signs and reports of flaws. DetectEncoding comes first, as its result steers
 * the conversion in ToPrintable, which Tags::Take uses for the tags it keeps. Titles are built
 * from those stored tags, and Tags::Clear has to run before the next game, since Take replaces
 * only the fields that game names.
 */
#include "input/pgn_reading.h"

#include "input/reader.h"
#include "input/read_pass.h"
#include "ui/error_dialog.h"

namespace pgn_reading {

// Empty for a number without a sign here, which the PGN reader takes as nothing to print. The
// signs go out as they stand, without ToPrintable.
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

void ToPrintable(std::string& text, std::string_view raw, TextEncoding encoding, const Parameters& parameters) {
  text.clear();
  // The page printers' map changes bytes above 127 only, which plain ASCII has none of.
  if (AppendAsCp437(text, raw, encoding)) MapBytesForPrinter(parameters, text);
}

std::string* Tags::Field(std::string_view name) {
  if (name == "White") return &white;
  if (name == "Black") return &black;
  if (name == "Event") return &event;
  if (name == "Site") return &site;
  if (name == "Round") return &round;
  if (name == "Date") return &date;
  if (name == "FEN") return &fen;
  if (name == "ECO") return &eco;
  if (name == "Opening") return &opening;
  if (name == "Variation") return &variation;
  return nullptr;
}

void Tags::Take(const PgnToken& tag, TextEncoding encoding, const Parameters& parameters) {
  std::string* field = Field(tag.name);
  if (field == nullptr) return;
  ToPrintable(*field, tag.text, encoding, parameters);
  // PGN writes "?" for unknown and "-" for not applicable; emptied, such a tag counts as absent in
  // the headings.
  if (*field == "?" || *field == "-") field->clear();
  if (field == &fen) fenLine = tag.line;
}

void Tags::Clear() {
  // Must name each field that Field can return, or a tag of one game would show in the next.
  for (std::string* field : {&white, &black, &event, &site, &round, &date, &fen, &eco, &opening, &variation})
    field->clear();
  fenLine = 0;
}

bool IsWebAddress(std::string_view site) {
  return site.starts_with("https://") || site.starts_with("http://") || site.starts_with("www.");
}

void AppendOpening(std::string& title, const Tags& tags) {
  // Separators go only between parts added here, whatever title already holds: B90, Sicilian and
  // Najdorf give "B90 Sicilian, Najdorf", or "B90, Najdorf" without the opening.
  const std::size_t start = title.size();
  const auto add = [&](std::string_view separator, std::string_view part) {
    if (part.empty()) return;
    if (title.size() > start) title.append(separator);
    title.append(part);
  };
  add("", tags.eco);
  add(" ", tags.opening);
  add(", ", tags.variation);
}

void AppendPlayers(std::string& title, std::string_view white, std::string_view black) {
  white = TrimmedBlanks(white.substr(0, kMaxPlayer));
  black = TrimmedBlanks(black.substr(0, kMaxPlayer));
  title.append(white);
  if (!white.empty() && !black.empty()) title.append(" - ");
  title.append(black);
}

TextEncoding DetectEncoding(InputFile& input) {
  EncodingDetector detector;
  for (std::string_view ahead = input.Ahead(); !ahead.empty(); ahead = input.Ahead()) {
    detector.Feed(ahead);
    input.Skip(ahead.size());
  }
  // The loop has used up the whole input, and the scanner has to start from the top.
  input.Rewind();
  return detector.Result();
}

void ReportGameFlaw(ReadPass& pass, const GameFlaw& flaw) {
  ReaderState& reader = pass.reader;
  if (!pass.run.print.leftColumnPass) return;
  // Counts games, not flaws: the PGN reader sets firstOfGame once a game.
  if (flaw.firstOfGame) ++reader.flawedGames;
  reader.flawWritten = flaw.written;
  reader.flawGame = flaw.game;
  pass.lineNumber = flaw.line;
  const KeyCode keyBefore = pass.desk.console.lastKey;
  ReportReadingError(pass, flaw.code);
  // Here abortFlag stays as the dialog left it, so the reading loop, which tests it, can end.
  if (pass.run.cancelled || reader.stopAtFlaw) return;
  // An Esc that closed the dialog cancels nothing: the run goes on as before the dialog.
  pass.run.abortFlag = false;
  pass.desk.console.lastKey = keyBefore;
}

}  // namespace pgn_reading
