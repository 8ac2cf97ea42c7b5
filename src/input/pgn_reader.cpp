// The PGN reader: each game's tags become its title and source headings, its moves the
// notation in the user's chessmen letters, comments and variations the annotations, and the
// positions the annotator marked (or the game's set-up position) diagrams. A move generator
// follows the game so that a diagram shows the board after its move.
#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "chess/position.h"
#include "chess/san.h"
#include "input/pgn_reading.h"
#include "input/pgn_scanner.h"
#include "input/pgn_text.h"
#include "input/position_diagram.h"
#include "input/reader.h"
#include "input/read_pass.h"
#include "records/page_line.h"
#include "ui/error_dialog.h"

namespace {

using namespace pgn_reading;

constexpr std::string_view kCommandOpen = "[%";  // clock times, arrows: for other programs
// The formatter keeps at most a line's worth plus what one call adds; pieces stay short.
constexpr std::size_t kFlushAt = 48;
constexpr std::size_t kMaxWord = 64;
// Variations nested deeper than this are printed without following their moves.
constexpr std::size_t kMaxFollowedDepth = 64;


// A letter that names a piece, in the user's chessmen letters.
char PrintedLetter(char c, const Letters& letters) {
  const int kind = chess::PieceOfLetter(c);
  return kind > Pawn ? letters[static_cast<std::size_t>(kind)] : c;
}

// The length of the word text begins with, up to a blank or the end, looked at eight bytes at a
// time, as most of a comment is words.
std::size_t WordLength(std::string_view text) {
  constexpr std::uint64_t kOnes = 0x0101010101010101, kLowSeven = 0x7F7F7F7F7F7F7F7F;
  std::size_t length = 0;
  for (std::uint64_t word; length + sizeof word <= text.size(); length += sizeof word) {
    std::memcpy(&word, text.data() + length, sizeof word);
    word ^= kOnes * ' ';  // a blank becomes a zero byte
    // The high bit of each zero byte is set, and of no other: no carry crosses a byte, so the
    // first set bit is right whichever end of the word the first byte is.
    if (const std::uint64_t zeros = ~(((word & kLowSeven) + kLowSeven) | word | kLowSeven)) {
      const int bit = std::endian::native == std::endian::little ? std::countr_zero(zeros) : std::countl_zero(zeros);
      return length + static_cast<std::size_t>(bit / 8);
    }
  }
  while (length < text.size() && text[length] != ' ') ++length;
  return length;
}

// Collects the pieces of the text and hands them to the sink in short runs. A piece follows
// the one before it after a blank, except directly after an opening bracket and where glued.
// Pieces are never empty and at most kMaxPiece long: moves, comment words, signs.
class TextOut {
 public:
  static constexpr std::size_t kMaxPiece = 80;

  explicit TextOut(TextSink& sink) : sink_(sink) {}

  void Word(std::string_view piece) {
    piece = piece.substr(0, kMaxPiece);
    EndWord(std::copy(piece.begin(), piece.end(), BeginWord(piece.front())));
  }
  // Where a piece beginning with first goes, to be written there in place (up to kMaxPiece
  // bytes) and ended by EndWord: what Word does without a copy.
  char* BeginWord(char first) {
    if (length_ >= kFlushAt) EndRunBefore(first);
    if (length_ > 0 && !afterOpening_) buffer_[length_++] = ' ';
    afterOpening_ = false;
    return buffer_.data() + length_;
  }
  void EndWord(const char* end) { length_ = static_cast<std::size_t>(end - buffer_.data()); }
  // The words of a text parted by blanks, each a piece, a longer one in pieces of kMaxWord.
  void Words(std::string_view text) {
    static_assert(kMaxWord <= kMaxPiece);
    for (std::size_t at = 0; at < text.size();) {
      if (text[at] == ' ') {
        ++at;
        continue;
      }
      const std::size_t length = WordLength(text.substr(at, kMaxWord));
      char* out = BeginWord(text[at]);
      std::memcpy(out, text.data() + at, length);
      EndWord(out + length);
      at += length;
    }
  }
  void Open(std::string_view piece) {
    Word(piece);
    afterOpening_ = true;
  }
  void Glue(std::string_view piece) {
    piece = piece.substr(0, kMaxPiece);
    MakeRoom(piece.size());
    Append(piece);
    afterOpening_ = false;
  }
  void Flush(bool endParagraph) {
    if (length_ > 0 || endParagraph) sink_.AddText(std::string_view(buffer_.data(), length_), endParagraph);
    length_ = 0;
  }

 private:
  // Whether the formatter, given the run so far and then a piece beginning with first apart,
  // puts a blank between them just where this text wants one: otherwise the run goes on, lest
  // the words of a comment such as ' "quoted" ' or ' , ' be glued to the word before them.
  bool FormatterJoinsAsHere(char first) const {
    if (afterOpening_ || length_ == 0) return true;
    return BlankBetween(buffer_[length_ - 1], first);
  }
  // Kept apart from Word, which is called for every piece, since it is needed once a run.
  void EndRunBefore(char first) {
    if (FormatterJoinsAsHere(first))
      Flush(false);
    else
      MakeRoom(1 + kMaxPiece);
  }
  // A run that no join ends (a long row of signs or of such words) is cut all the same when
  // it fills the buffer.
  void MakeRoom(std::size_t bytes) {
    if (length_ + bytes > buffer_.size()) Flush(false);
  }
  void Append(std::string_view piece) {
    std::memcpy(buffer_.data() + length_, piece.data(), piece.size());
    length_ += piece.size();
  }

  TextSink& sink_;
  std::array<char, 1024> buffer_;
  std::size_t length_ = 0;
  bool afterOpening_ = false;
};

// One line of play: the game itself or a variation, with the positions it has reached.
struct PlayLine {
  chess::Position now;  // its Before() is where a variation on its last move starts
  bool needNumber = true;  // the next move shows its number even when Black plays it
  bool diagramTaken = false;
  // False from a move that cannot be played to the line's end: its moves print as written,
  // without diagrams, as no position is known there (nor in the variations it holds).
  bool followed = true;
};

class PgnReader {
 public:
  PgnReader(ReadPass& pass, TextSink& sink, TextEncoding encoding)
      : pass_(pass), sink_(sink), out_(sink), encoding_(encoding), scanner_(pass.reader.input) {}

  void Read() {
    PgnToken token;
    while (!pass_.run.abortFlag && !pass_.run.print.pageRangeDone) {
      // The commonest token, a symbol, mostly taken without a token filled and looked at.
      std::string_view symbol;
      if (scanner_.TakeSymbol(symbol)) {
        line_ = scanner_.Line();
      } else {
        scanner_.NextToken(token);
        line_ = token.line;
        if (token.kind != PgnToken::Kind::Symbol) {
          if (!TakeGameToken(*this, token)) return;
          continue;
        }
        symbol = token.symbol;
      }
      if (!started_) BeginGame();
      OnSymbol(symbol);
    }
  }

  // The line of the token read last.
  std::uint32_t Line() const { return line_; }

 private:
  template <typename Reader>
  friend bool pgn_reading::TakeGameToken(Reader& reader, const PgnToken& token);

  void ToPrintable(std::string& text, std::string_view raw) const {
    pgn_reading::ToPrintable(text, raw, encoding_, pass_.run.parameters);
  }

  bool InMainLine() const { return lines_.size() == 1 && unfollowedDepth_ == 0; }
  PlayLine* Current() { return unfollowedDepth_ == 0 ? &lines_.back() : nullptr; }

  void BeginGame() {
    ++pass_.reader.gamesRead;
    started_ = true;
    flawed_ = false;
    annotationOpen_ = false;
    lastWasMove_ = false;
    unfollowedDepth_ = 0;

    std::string& title = title_;
    title.clear();
    AppendPlayers(title, tags_.white, tags_.black);
    if (title.empty() && tags_.event.empty()) AppendOpening(title, tags_);
    sink_.EndParagraph();
    if (!title.empty()) sink_.AddHeading(title);
    ShowGameField(pass_.desk.console, title);
    const std::string& source = Source();
    if (pass_.run.parameters.includeSource && !source.empty()) sink_.AddHeading(source);
    ShowSourceField(pass_.desk.console, source);

    std::optional<chess::Position> start = startPosition_;
    if (!tags_.fen.empty()) start = chess::Position::FromFen(tags_.fen);
    lines_.assign(1, PlayLine{start.value_or(startPosition_)});
    if (!start) {
      lines_.back().followed = false;
      Report(error_code::ImpossiblePosition, tags_.fenLine, "FEN");
    }
    if (!tags_.fen.empty()) TakeDiagram(false);
  }

  // Event and site, the round in brackets and the year, as chess sources read: "Linares (4) 1991".
  const std::string& Source() {
    std::string& source = source_.assign(tags_.event);
    const auto add = [&source](std::string_view separator, std::string_view part) {
      if (!source.empty()) source.append(separator);
      source.append(part);
    };
    if (!tags_.site.empty() && !IsWebAddress(tags_.site) && source.find(tags_.site) == std::string::npos)
      add(", ", tags_.site);
    if (!tags_.round.empty()) {
      add(" ", "(");
      source.append(tags_.round).append(")");
    }
    const std::string_view year = std::string_view(tags_.date).substr(0, 4);
    if (year.size() == 4 && year.find_first_not_of("0123456789") == std::string_view::npos) add(" ", year);
    return source;
  }

  void EndGame(std::string_view result = {}) {
    while (unfollowedDepth_ > 0 || lines_.size() > 1) CloseVariation();
    CloseMainAnnotation();
    if (!result.empty() && result != "*") out_.Word(result);
    out_.Flush(true);
    started_ = false;
    tags_.Clear();
  }

  void OnMovetext(const PgnToken& token) {
    switch (token.kind) {
      case PgnToken::Kind::Comment:
        ToPrintable(comment_, token.text);
        OnComment(comment_);
        break;
      case PgnToken::Kind::VariationOpen: OpenVariation(); break;
      case PgnToken::Kind::VariationClose: CloseVariation(); break;
      case PgnToken::Kind::Nag: OnNag(token.nag); break;
      default: break;
    }
  }

  void OnSymbol(std::string_view symbol) {
    const char first = symbol.front();
    // The commonest symbol, a move, is taken first.
    if ((first >= 'a' && first <= 'z') || (first >= 'A' && first <= 'Z')) {
      if (symbol != "e.p.") OnMove(symbol);
      return;
    }
    if (first == '!' || first == '?') return Judge(symbol);
    if ((first >= '0' && first <= '9') || first == '*') {
      // A move number, alone ("12.", "12...") or glued to its move ("12.Nf3"); the one alone,
      // the commonest symbol after the moves, is passed over first.
      std::size_t digits = 0;
      while (digits < symbol.size() && symbol[digits] >= '0' && symbol[digits] <= '9') ++digits;
      std::string_view rest = symbol.substr(digits);
      while (!rest.empty() && rest.front() == '.') rest.remove_prefix(1);
      if (rest.empty()) return;
      if (IsResult(symbol)) {
        if (InMainLine()) return EndGame(symbol);
        if (symbol != "*") out_.Word(symbol);  // how a variation ends, as some annotators write it
        return;
      }
      if (symbol.starts_with("0-0")) return OnMove(symbol);  // castling written with zeros
      symbol = rest;
    }
    while (!symbol.empty() && symbol.front() == '.') symbol.remove_prefix(1);
    if (symbol.empty() || symbol == "e.p.") return;
    OnMove(symbol);
  }

  void OnMove(std::string_view san) {
    PlayLine* line = Current();
    bool numbered = false, white = false;
    int number = 0;
    if (line) {
      CloseMainAnnotation();
      white = line->now.SideToMove() == chess::White;
      numbered = white || line->needNumber;
      number = line->now.FullMoveNumber();
      // After a move that cannot be played its line goes on as text: null moves keep the count.
      if (!line->followed || !chess::PlaySan(line->now, san)) {
        if (line->followed) {
          line->followed = false;
          std::string move = std::to_string(number) + (white ? "." : "...");
          Report(error_code::UnplayableMove, line_, move.append(san));
        }
        line->now.Play(chess::kNullMove);
      }
      line->needNumber = false;
      line->diagramTaken = false;
    }
    // Written straight into the text as one piece: "12.Nf3", "12...Nf6" or "Nf6".
    static_assert(kMaxNumber + 3 + kMaxWord <= TextOut::kMaxPiece);
    const Letters& letters = pass_.run.parameters.chessmenLetters;
    san = san.substr(0, kMaxWord);
    char* end = out_.BeginWord(numbered ? '0' : PrintedLetter(san.front(), letters));
    if (numbered) {
      end = WriteMoveNumber(end, number);
      std::memcpy(end, "...", 3);  // all three written, as the piece has room for them
      end += white ? 1 : 3;
    }
    out_.EndWord(WritePrintedMove(end, san, letters));
    lastWasMove_ = true;
  }

  void Judge(std::string_view sign) {
    if (lastWasMove_)
      out_.Glue(sign);
    else
      out_.Word(sign);
  }

  void OnNag(int nag) {
    if (nag == kDiagramNag || nag == kDiagramFromBlackNag) return TakeDiagram(nag == kDiagramFromBlackNag);
    const std::string_view text = NagText(nag);
    if (text.empty()) return;
    if (IsMoveJudgement(nag)) return Judge(text);
    out_.Word(text);
    lastWasMove_ = false;
  }

  // A comment's text in words, with a diagram where it has the diagram marker.
  void OnComment(const std::string& text) {
    bracketOpen_ = false;
    printedSomething_ = false;
    std::size_t at = 0;
    while (at < text.size()) {
      const std::size_t marker = FindMarker(text, at);
      CommentWords(std::string_view(text).substr(at, marker == std::string::npos ? std::string::npos : marker - at));
      if (marker == std::string::npos) break;
      if (text.compare(marker, kDiagramMarker.size(), kDiagramMarker) == 0) {
        TakeDiagram(false);
        at = marker + kDiagramMarker.size();
      } else {
        const std::size_t close = text.find(']', marker);
        at = close == std::string::npos ? text.size() : close + 1;
      }
    }
    if (bracketOpen_) out_.Glue("]");
    if (PlayLine* line = Current(); line && printedSomething_) line->needNumber = true;
  }

  // Where the diagram marker or a command next opens at or after `at`: one look for their
  // bracket, which is seldom anything else.
  static std::size_t FindMarker(std::string_view text, std::size_t at) {
    static_assert(kDiagramMarker.front() == '[' && kCommandOpen.front() == '[');
    for (; (at = text.find('[', at)) != std::string_view::npos; ++at) {
      const std::string_view rest = text.substr(at);
      if (rest.starts_with(kDiagramMarker) || rest.starts_with(kCommandOpen)) break;
    }
    return at;
  }

  void CommentWords(std::string_view text) {
    if (text.find_first_not_of(' ') == std::string_view::npos) return;
    OpenAnnotation();
    printedSomething_ = true;
    out_.Words(text);
  }

  // Annotations of the game itself stand between the comment control bytes; a comment inside
  // a variation stands in square brackets.
  void OpenAnnotation() {
    lastWasMove_ = false;
    if (InMainLine()) {
      OpenMainAnnotation();
    } else if (!bracketOpen_) {
      out_.Open("[");
      bracketOpen_ = true;
    }
  }
  void OpenMainAnnotation() {
    if (annotationOpen_) return;
    out_.Open(std::string(1, static_cast<char>(control::CommentOpen)));
    annotationOpen_ = true;
  }
  void CloseMainAnnotation() {
    if (!InMainLine() || !annotationOpen_) return;
    out_.Glue(std::string(1, static_cast<char>(control::CommentClose)));
    annotationOpen_ = false;
  }

  void OpenVariation() {
    if (InMainLine()) OpenMainAnnotation();
    out_.Open("(");
    lastWasMove_ = false;
    if (unfollowedDepth_ > 0 || lines_.size() >= kMaxFollowedDepth) {
      ++unfollowedDepth_;
      return;
    }
    // Taken before the push, which may move the enclosing line.
    PlayLine variation{lines_.back().now.Before()};
    variation.followed = lines_.back().followed;
    lines_.push_back(std::move(variation));
  }

  void CloseVariation() {
    if (unfollowedDepth_ > 0) {
      --unfollowedDepth_;
    } else if (lines_.size() > 1) {
      lines_.pop_back();
      lines_.back().needNumber = true;
    } else {
      return;  // a bracket that closes nothing
    }
    out_.Glue(")");
    lastWasMove_ = false;
  }

  // A diagram of the position the current line has reached, once per position.
  void TakeDiagram(bool fromBlack) {
    PlayLine* line = Current();
    if (!line || !line->followed || line->diagramTaken) return;
    out_.Flush(false);
    Diagram& diagram = NextDiagramSlot(pass_.run.diagramQueue, pass_.reader);
    diagram = DiagramOf(line->now);
    QueueDiagram(pass_, sink_, diagram, fromBlack,
                 line->now.SideToMove() == chess::White ? SideToMove::White : SideToMove::Black);
    line->diagramTaken = true;
    line->needNumber = true;
  }

  // The flaw is reported and the reading goes on; the game is named by its title, else by
  // its event (a study's chapter).
  void Report(std::uint8_t code, std::uint32_t line, std::string_view written) {
    const std::string& game = title_.empty() ? tags_.event : title_;
    ReportGameFlaw(pass_, {code, line, written, game, !std::exchange(flawed_, true)});
  }

  ReadPass& pass_;
  TextSink& sink_;
  TextOut out_;
  TextEncoding encoding_;
  PgnScanner scanner_;
  const chess::Position startPosition_ = chess::Position::Start();
  Tags tags_;
  std::vector<PlayLine> lines_;
  std::string title_, source_;  // the headings of the game, buffers kept
  std::string comment_;  // the comment being read, as printed: kept to keep its buffer
  std::uint32_t line_ = 1;
  std::size_t unfollowedDepth_ = 0;
  bool started_ = false;
  bool flawed_ = false;  // the game has had a flaw reported
  bool annotationOpen_ = false;
  bool bracketOpen_ = false;
  bool printedSomething_ = false;  // the comment now read printed words
  bool lastWasMove_ = false;
};

}  // namespace

void ReadPgnFile(ReadPass& pass, TextSink& sink) {
  const TextEncoding encoding = DetectEncoding(pass.reader.input);
  pass.reader.gamesRead = 0;
  PgnReader reader(pass, sink, encoding);
  reader.Read();
  pass.lineNumber = reader.Line();
  ReportInputEnd(pass, error_code::BadDiagram);
}
