#pragma once
// What the PGN reader and the puzzle reader share: the diagram marks, the results, the moves
// in the user's chessmen letters, the file's encoding and how an error lets the game go on.
#include <array>
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "chess/san.h"
#include "input/input_file.h"
#include "input/pgn_scanner.h"
#include "input/pgn_text.h"
#include "records/diagram.h"
#include "records/parameters.h"

struct ReadPass;

namespace pgn_reading {

using Letters = std::array<char, 6>;  // pawn, knight, bishop, rook, queen, king

inline constexpr std::string_view kDiagramMarker = "[#]";
inline constexpr int kDiagramNag = 220, kDiagramFromBlackNag = 221;
inline constexpr std::size_t kMaxPlayer = 64;

inline bool IsResult(std::string_view symbol) {
  switch (symbol.size()) {  // by length first: every move number is asked
    case 1: return symbol == "*";
    case 3: return symbol == "1-0" || symbol == "0-1";
    case 7: return symbol == "1/2-1/2";
    default: return false;
  }
}

// A move in the user's chessmen letters: the piece letter and a promotion's letter (a pawn's
// letter, seldom written, stays as it is); san.size() bytes. Returns the end of what it wrote.
inline char* WritePrintedMove(char* out, std::string_view san, const Letters& letters) {
  for (std::size_t i = 0; i < san.size(); ++i) {
    const int kind = chess::PieceOfLetter(san[i]);
    const bool pieceAt = i == 0 || san[i - 1] == '=' || (san[i - 1] >= '1' && san[i - 1] <= '8');
    *out++ = kind > Pawn && pieceAt ? letters[static_cast<std::size_t>(kind)] : san[i];
  }
  return out;
}

inline constexpr std::size_t kMaxNumber = 11;  // the digits of any int

// A move number, up to kMaxNumber bytes; returns the end of what it wrote. The one or two digits
// of nearly every move are written here, as to_chars takes several times the instructions.
inline char* WriteMoveNumber(char* out, int number) {
  if (number < 0 || number >= 100) return std::to_chars(out, out + kMaxNumber, number).ptr;
  if (number >= 10) *out++ = static_cast<char>('0' + number / 10);
  *out++ = static_cast<char>('0' + number % 10);
  return out;
}

// The judgements of moves ($1..$6) and the signs of positions, as this program prints them;
// empty for a NAG it does not print.
std::string_view NagText(int nag);
inline bool IsMoveJudgement(int nag) { return nag >= 1 && nag <= 6; }

// A PGN text as the printer gets it: in code page 437, with the page printers' byte map.
void ToPrintable(std::string& text, std::string_view raw, TextEncoding encoding, const Parameters& parameters);

// The tags that print, kept from game to game so that their buffers are reused.
struct Tags {
  std::string white, black, event, site, round, date, fen, eco, opening, variation;
  std::uint32_t fenLine = 0;

  // Where a tag's value goes; none for the tags that print nothing.
  std::string* Field(std::string_view name);
  // Keeps the value of a tag that prints; "?" and "-" stand for no value.
  void Take(const PgnToken& tag, TextEncoding encoding, const Parameters& parameters);
  void Clear();
};

// A Site that is the game's web address (lichess and chess.com put it there): not a source.
bool IsWebAddress(std::string_view site);

// An opening collection's game, which names no players and no event, has its opening as the
// title: "C20 King's pawn game, Napoleon attack". Appended to title.
void AppendOpening(std::string& title, const Tags& tags);

// The players as the title of a game reads ("Anderssen - Kieseritzky"), each cut to kMaxPlayer
// characters and trimmed, appended to title.
void AppendPlayers(std::string& title, std::string_view white, std::string_view black);

// Looks at every byte of the file before it is read, whatever bytes a Ctrl-Z may hide.
TextEncoding DetectEncoding(InputFile& input);

// A move that cannot be played, or a set-up position that cannot arise: the game goes on as
// text from there, and the file with it.
struct GameFlaw {
  std::uint8_t code;
  std::uint32_t line;
  std::string_view written;  // the move as written, with its number ("20...Kf8"), or "FEN"
  std::string_view game;     // the game's title, else its source
  bool firstOfGame;
};
// Shows the flaw at its line (once: not again in a right-column pass, which reads the same
// file again) and counts its game. The reading goes on, whatever key closes the dialog,
// unless the run is stopped or the flaw is to end it (stopAtFlaw).
void ReportGameFlaw(ReadPass& pass, const GameFlaw& flaw);

// One token by its place among the games, the same for both PGN readers: the end of the input
// ends the game being read, a tag ends it and is kept for the next game, anything else is a
// game's movetext and begins a game where none has begun. False at the end of the input. The
// reader (a friend) has started_, tags_, encoding_, pass_, BeginGame, EndGame and OnMovetext.
template <typename Reader>
bool TakeGameToken(Reader& reader, const PgnToken& token) {
  switch (token.kind) {
    case PgnToken::Kind::End:
      if (reader.started_) reader.EndGame();
      return false;
    case PgnToken::Kind::Tag:
      if (token.name.empty()) return true;
      if (reader.started_) reader.EndGame();
      reader.tags_.Take(token, reader.encoding_, reader.pass_.run.parameters);
      return true;
    default:
      if (!reader.started_) reader.BeginGame();
      reader.OnMovetext(token);
      return true;
  }
}

}  // namespace pgn_reading
