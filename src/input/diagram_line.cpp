// Diagram lines: "(wKg1,Tf1,h2;sKg8)", in the DOC form "^d(...)", a "*" at the end turning the
// board. Entries are parsed straight into the next free slot of the diagram queue.
#include <array>
#include <string_view>

#include "input/line_text.h"
#include "input/reader.h"
#include "input/read_pass.h"

namespace {

using line_text::CharAt;
using Letters = std::array<char, 6>;  // pawn, knight, bishop, rook, queen, king

constexpr char kOpen = '(';
constexpr char kClose = ')';
constexpr char kRotate = '*';
constexpr std::string_view kSeparators = " ,;\t";
constexpr char kWhite = 'w';
constexpr std::string_view kBlack = "sb";
constexpr std::uint8_t kFigurineKing = 177;
constexpr Letters kFigurineLetters{'\xB6', '\xB3', '\xB4', '\xB5', '\xB2', '\xB1'};  // 182 179 180 181 178 177
constexpr Letters kEnglishLetters{'P', 'N', 'B', 'R', 'Q', 'K'};
constexpr Letters kGermanLetters{'B', 'S', 'L', 'T', 'D', 'K'};
constexpr std::string_view kEnglishBlackKing = "bK";

// What a byte can be in a diagram line, looked up once per byte.
struct EntryBytes {
  std::array<bool, 256> separator{}, black{};
};
constexpr EntryBytes MakeEntryBytes() {
  EntryBytes bytes;
  for (const char c : kSeparators) bytes.separator[static_cast<unsigned char>(c)] = true;
  for (const char c : kBlack) bytes.black[static_cast<unsigned char>(c)] = true;
  return bytes;
}
constexpr EntryBytes kEntryBytes = MakeEntryBytes();

// Works on copies of the reader's position, colour and piece, so that they stay in registers
// while the squares are written; Finish hands them back to the reader.
class EntryParser {
 public:
  EntryParser(ReaderState& state, Diagram& diagram, const Letters& letters)
      : state_(state), line_(state.currentLine), text_(reinterpret_cast<const unsigned char*>(state.currentLine.c_str())),
        diagram_(diagram), at_(state.parsePosition), white_(state.entryWhite), piece_(state.entryPiece) {
    pieceOf_.fill(kNoPiece);
    // The first of equal letters counts, as a search from pawn to king finds it.
    for (std::size_t piece = letters.size(); piece-- > 0;)
      pieceOf_[static_cast<unsigned char>(letters[piece])] = static_cast<std::uint8_t>(piece);
    pieceOf_[kEnd] = kNoPiece;
  }

  void Finish() {
    state_.parsePosition = static_cast<std::uint8_t>(at_);
    state_.entryWhite = white_;
    state_.entryPiece = piece_;
  }

  // The byte where the parser stands; at the end of the line the string's terminating NUL,
  // which, like a byte beyond the end, matches nothing. A line read holds no NUL of its own.
  int At() const { return text_[at_]; }
  bool AtLastCharacterOrBeyond() const { return at_ + 1u >= line_.size(); }
  void Advance() { ++at_; }

  // A colour letter counts only when no rank digit follows it (then it is a file: "b4").
  bool Colour() {
    const int c = At();
    const bool colour = c == kWhite || kEntryBytes.black[static_cast<std::size_t>(c)];
    if (!colour || IsRankDigit(text_[at_ + 1])) return false;
    white_ = c == kWhite;
    Advance();
    return true;
  }

  bool PieceLetter() {
    const int c = At();
    if (pieceOf_[static_cast<std::size_t>(c)] == kNoPiece) return false;
    piece_ = pieceOf_[static_cast<std::size_t>(c)];
    Advance();
    return true;
  }

  bool Square() {
    const int file = At();
    if (file < 'a' || file > 'h') return false;
    Advance();
    const int rank = At();
    if (!IsRankDigit(rank)) return false;
    Advance();
    SetSquare(diagram_, file - 'a', rank - '1', white_, piece_);
    return true;
  }

  // The three forms; a form that fails part-way leaves the position after what it matched
  // and the colour or piece it read in force, and the next form goes on from there.
  bool FirstForm() { return Colour() && PieceLetter() && Square(); }
  bool AnyForm() { return FirstForm() || (PieceLetter() && Square()) || Square(); }

  void SkipSeparators() {
    while (!AtLastCharacterOrBeyond() && kEntryBytes.separator[text_[at_]]) Advance();
  }

 private:
  static bool IsRankDigit(int c) { return c >= '1' && c <= '8'; }
  static constexpr std::uint8_t kNoPiece = 0xFF;
  static constexpr unsigned char kEnd = 0;

  ReaderState& state_;
  const std::string_view line_;
  const unsigned char* const text_;  // line_'s bytes, the string's NUL after them
  Diagram& diagram_;
  std::size_t at_;
  bool white_;
  std::uint8_t piece_;
  std::array<std::uint8_t, 256> pieceOf_;  // each byte's piece, kNoPiece for none
};

// The letters in force for a line, or none when the Parameters letters apply.
const Letters* SwitchedLetters(std::string_view line) {
  if (line.find(static_cast<char>(kFigurineKing)) != std::string_view::npos) return &kFigurineLetters;
  if (!line_text::BeginsDiagramMark(line)) return nullptr;
  return line_text::Contains(line, kEnglishBlackKing) ? &kEnglishLetters : &kGermanLetters;
}

// Inlined into ParseEntries, whose parser is a local of its own: the squares written through a
// byte pointer could otherwise be the parser's own fields, to be loaded again after each.
[[gnu::always_inline]] inline bool ParseEntriesOf(EntryParser& parser) {
  if (!parser.FirstForm()) return false;
  int entries = 1;
  parser.SkipSeparators();
  while (parser.At() != kClose && !parser.AtLastCharacterOrBeyond()) {
    if (!parser.AnyForm()) return false;
    ++entries;
    parser.SkipSeparators();
  }
  return entries > 1;
}

// Parses the entries from state.parsePosition on into diagram; the position, colour and piece
// where the parse stopped are handed back to state.
bool ParseEntries(ReaderState& state, Diagram& diagram, const Letters& letters) {
  EntryParser parser(state, diagram, letters);
  const bool parsed = ParseEntriesOf(parser);
  parser.Finish();
  return parsed;
}

}  // namespace

// A diagram taken: count it, end the paragraph, tell the sink it is queued, make room for it.
// Where pages print the diagrams (inside the text, or placed by the page printers) the run
// never prints the queue as a sheet: that would take away diagrams the pages still refer to. A diagram
// read while all slots are taken there waits until a printed page has freed one; one that gets
// no room in the text (pure text, or squares of a single glyph row) is on no page, so it
// waits for nothing and the pages stay those of the text alone.
void QueueDiagram(ReadPass& pass, TextSink& sink, Diagram& diagram, bool rotate, SideToMove side) {
  DiagramQueue& queue = pass.run.diagramQueue;
  if (rotate) RotateDiagram(diagram);
  sink.DiagramRead(rotate, side);
  ++queue.diagramNumber;
  ++pass.reader.diagramsRead;
  ShowDiagramsField(pass.desk.console, queue.diagramNumber);
  const bool inQueue = &diagram != &pass.reader.overflowDiagram;
  if (inQueue) ++queue.count;
  sink.AddText("", true);
  const bool pagesPrintDiagrams = PagesPrintDiagrams(pass.run);
  const bool roomInText = pass.run.fonts.chessFont.glyphRows > 1 && !pass.run.print.pureText;
  bool placed = inQueue;
  if (!inQueue && pagesPrintDiagrams && roomInText) {
    if (queue.count >= kQueueCapacity) sink.MakeRoomForDiagram();
    if (queue.count < kQueueCapacity) {
      queue.slots[queue.count++] = diagram;
      placed = true;
    }
  }
  sink.DiagramQueued();
  // Without a slot the diagram gets no room: its mark would name another diagram's board.
  if (roomInText && (placed || !pagesPrintDiagrams)) sink.AddDiagramPlaceholder();
}

Diagram& NextDiagramSlot(DiagramQueue& queue, ReaderState& reader) {
  return queue.count < kQueueCapacity ? queue.slots[queue.count] : reader.overflowDiagram;
}

StandardLetters StandardLettersOfDiagramLine(std::string_view line) {
  const std::pair<StandardLetters, const Letters*> sets[] = {{StandardLetters::English, &kEnglishLetters},
                                                             {StandardLetters::German, &kGermanLetters}};
  ReaderState scratch;  // parsed aside: nothing of the reader's own state changes
  scratch.currentLine = line;
  const std::uint8_t start = line_text::BeginsWith(line, line_text::Caret) ? 3 : 1;
  if (CharAt(scratch.currentLine, start - 1u) != kOpen) return StandardLetters::None;
  for (const auto& [set, letters] : sets) {
    Diagram diagram;
    ClearDiagram(diagram);
    scratch.parsePosition = start;
    if (ParseEntries(scratch, diagram, *letters)) return set;
  }
  return StandardLetters::None;
}

bool TryDiagram(ReadPass& pass, TextSink& sink) {
  ReaderState& state = pass.reader;
  state.parsePosition = line_text::BeginsWith(state.currentLine, line_text::Caret) ? 2 : 0;
  // Most lines are told apart by this one byte, before the letters in force are looked for.
  if (CharAt(state.currentLine, state.parsePosition) != kOpen) return false;
  const Letters* switched = SwitchedLetters(state.currentLine);
  const Letters& letters = switched ? *switched : pass.run.parameters.chessmenLetters;

  Diagram& diagram = NextDiagramSlot(pass.run.diagramQueue, state);
  ClearDiagram(diagram);
  ++state.parsePosition;
  if (!ParseEntries(state, diagram, letters)) return false;
  QueueDiagram(pass, sink, diagram, line_text::EndsWith(state.currentLine, kRotate));
  ReadNextLine(pass);
  // A line read with switched letters passes over the empty lines after it.
  if (switched)
    while (state.currentLine.empty() && !InputExhausted(state)) ReadNextLine(pass);
  return true;
}
