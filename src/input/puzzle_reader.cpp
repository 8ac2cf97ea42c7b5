/*
 * Turns a stream of PGN tokens into one Puzzle per finished game. Tokens come from the scanner and
 * go through TakeGameToken, a friend so that it can reach the private members. A game runs from
 * BeginGame through its movetext to EndGame, which hands puzzle_ to the callback. Moves are played
 * on position_ until one fails; once boardTaken_ is set, they are also written into the solution.
 */
#include "input/puzzle_reader.h"

#include <algorithm>
#include <string_view>

#include "chess/position.h"
#include "chess/san.h"
#include "input/pgn_reading.h"
#include "input/pgn_scanner.h"
#include "input/pgn_text.h"
#include "input/position_diagram.h"
#include "input/reader.h"
#include "input/read_pass.h"
#include "ui/error_dialog.h"

namespace {

using namespace pgn_reading;

std::string_view JudgementOf(int nag) { return IsMoveJudgement(nag) ? NagText(nag) : std::string_view(); }

class PuzzleReader {
 public:
  PuzzleReader(ReadPass& pass, const std::function<void(const Puzzle&)>& take, TextEncoding encoding)
      : pass_(pass), take_(take), encoding_(encoding), scanner_(pass.reader.input) {}

  void Read() {
    PgnToken token;
    while (!pass_.run.abortFlag) {
      scanner_.NextToken(token);
      if (!TakeGameToken(*this, token)) return;
    }
  }

 private:
  template <typename Reader>
  friend bool pgn_reading::TakeGameToken(Reader& reader, const PgnToken& token);

  // The tags must be complete by now, as the title and the start position are taken from them.
  // With a FEN the board is taken at once, so later diagram marks cannot replace it; without one
  // it waits for a mark, an unplayable move or the game's end.
  void BeginGame() {
    ++pass_.reader.gamesRead;
    started_ = true;
    following_ = true;
    depth_ = 0;
    puzzle_ = Puzzle{};
    puzzle_.title = Title();
    ShowGameField(pass_.desk.console, puzzle_.title);
    position_ = startPosition_;
    boardTaken_ = false;
    if (tags_.fen.empty()) return;
    if (const auto start = chess::Position::FromFen(tags_.fen)) {
      position_ = *start;
      TakeBoard(false);
    } else {
      Report(error_code::ImpossiblePosition, tags_.fenLine, "FEN");
      TakeBoard(false);  // the moves, which cannot be followed, are all there is to show
    }
  }

  // The players as the title of a game reads ("Anderssen - Kieseritzky"), else the event; then
  // the year.
  std::string Title() const {
    std::string title;
    AppendPlayers(title, tags_.white, tags_.black);
    if (title.empty()) title = tags_.event;
    const std::string_view year = std::string_view(tags_.date).substr(0, 4);
    if (year.size() == 4 && year.find_first_not_of("0123456789") == std::string_view::npos) {
      if (!title.empty()) title += ", ";
      title += year;
    }
    return title;
  }

  void EndGame() {
    if (!boardTaken_) TakeBoard(false);
    take_(puzzle_);
    started_ = false;
    tags_.Clear();
  }

  void OnMovetext(const PgnToken& token) {
    switch (token.kind) {
      case PgnToken::Kind::VariationOpen:
        ++depth_;
        lastWasMove_ = false;  // a sign after the variation judges none of its moves
        break;
      case PgnToken::Kind::VariationClose:
        // A stray closing bracket must not take the depth below 0, or the main line would no
        // longer be recognised.
        if (depth_ > 0) --depth_;
        break;
      case PgnToken::Kind::Comment:
        if (depth_ == 0 && token.text.find(kDiagramMarker) != std::string_view::npos) Mark(false);
        break;
      case PgnToken::Kind::Nag:
        if (depth_ > 0) break;
        if (token.nag == kDiagramNag || token.nag == kDiagramFromBlackNag) Mark(token.nag == kDiagramFromBlackNag);
        else Judge(JudgementOf(token.nag));
        break;
      case PgnToken::Kind::Symbol:
        if (depth_ == 0) OnSymbol(token.symbol, token.line);
        break;
      default: break;
    }
  }

  void OnSymbol(std::string_view symbol, std::uint32_t line) {
    if (symbol.front() == '!' || symbol.front() == '?') return Judge(symbol);
    // Tested before the digits are stripped: "1-0" would be left as "-0" and be taken for a move.
    if (IsResult(symbol)) return EndGame();
    if (!symbol.starts_with("0-0")) {  // castling written with zeros; any other digit starts a number
      std::size_t digits = 0;
      while (digits < symbol.size() && symbol[digits] >= '0' && symbol[digits] <= '9') ++digits;
      symbol.remove_prefix(digits);
      while (!symbol.empty() && symbol.front() == '.') symbol.remove_prefix(1);
    }
    // "12.Nf3" has become "Nf3" here, and a number standing alone, such as "12...", has become
    // nothing.
    if (symbol.empty() || symbol == "e.p.") return;
    OnMove(symbol, line);
  }

  void OnMove(std::string_view san, std::uint32_t line) {
    // Side and number are read before the move is played, since playing it changes them.
    const bool white = position_.SideToMove() == chess::White;
    const int number = position_.FullMoveNumber();
    if (following_ && !chess::PlaySan(position_, san)) {
      if (!boardTaken_) TakeBoard(false);  // the board the file lets us know
      Report(error_code::UnplayableMove, line, std::to_string(number) + (white ? "." : "...") + std::string(san));
    }
    // The move that has just failed comes here too, so that turn and number stay in step with the
    // file.
    if (!following_) position_.Play(chess::kNullMove);  // the numbers go on
    if (!boardTaken_) return;
    ++movesSinceBoard_;
    // Only moves of the side to move on the board are counted. With the limit of 20 and White to
    // move at move 30, White's moves 30 to 49 and the reply to the last are written; White's move
    // 50 sets the cut.
    if (white == puzzle_.whiteToMove && ++solverMoves_ > kSolutionMoves) puzzle_.solutionCut = true;
    if (puzzle_.solutionCut) return;
    std::string& out = puzzle_.solution;
    if (!out.empty()) out += ' ';
    // "12.Nf3", "12...Nf6" or "Nf6", written in place.
    const std::size_t at = out.size();
    // Room for the number, three dots and the move; the surplus is cut off below. The write
    // pointer points into the string, so nothing may resize it until the move is written.
    out.resize(at + kMaxNumber + 3 + san.size());
    char* end = out.data() + at;
    if (white || at == 0) end = std::copy_n("...", white ? 1 : 3, WriteMoveNumber(end, number));
    end = WritePrintedMove(end, san, pass_.run.parameters.chessmenLetters);
    out.resize(static_cast<std::size_t>(end - out.data()));
    lastWasMove_ = true;
  }

  void Judge(std::string_view sign) {
    // After the cut lastWasMove_ still stands from the last move shown, so solutionCut is tested
    // too: the sign of an omitted move must not land on that one.
    if (sign.empty() || !lastWasMove_ || puzzle_.solutionCut) return;
    puzzle_.solution += sign;
  }

  // A marked diagram: the game's board unless it has one; a mark for Black's side at the board
  // itself (as after a set-up position) turns it.
  void Mark(bool fromBlack) {
    if (!boardTaken_) return TakeBoard(fromBlack);
    // After a move the mark belongs to a later position than the board's. A board already turned
    // is left alone, so that a repeated mark does not turn it back.
    if (fromBlack && movesSinceBoard_ == 0 && !puzzle_.rotated) {
      RotateDiagram(puzzle_.board);
      puzzle_.rotated = true;
    }
  }

  void TakeBoard(bool fromBlack) {
    boardTaken_ = true;
    puzzle_.board = DiagramOf(position_);
    if (fromBlack) RotateDiagram(puzzle_.board);
    puzzle_.rotated = fromBlack;
    puzzle_.whiteToMove = position_.SideToMove() == chess::White;
    movesSinceBoard_ = 0;
    solverMoves_ = 0;
    lastWasMove_ = false;
  }

  // The game goes on without its moves followed.
  void Report(std::uint8_t code, std::uint32_t line, const std::string& written) {
    // This also limits a game to one report: after a bad FEN or a failed move, OnMove no longer
    // tries to play what follows.
    following_ = false;
    ReportGameFlaw(pass_, {code, line, written, puzzle_.title, true});
  }

  ReadPass& pass_;
  const std::function<void(const Puzzle&)>& take_;
  TextEncoding encoding_;
  PgnScanner scanner_;
  Tags tags_;
  // Must stay declared before position_, which is initialised from it.
  const chess::Position startPosition_ = chess::Position::Start();
  chess::Position position_ = startPosition_;
  Puzzle puzzle_;
  bool started_ = false;
  bool following_ = true;
  bool boardTaken_ = false;
  bool lastWasMove_ = false;
  int depth_ = 0;
  int movesSinceBoard_ = 0;
  int solverMoves_ = 0;
};

}  // namespace

void ReadPgnPuzzles(ReadPass& pass, const std::function<void(const Puzzle&)>& take) {
  PuzzleReader(pass, take, DetectEncoding(pass.reader.input)).Read();
}
