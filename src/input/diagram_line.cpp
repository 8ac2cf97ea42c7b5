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

// What a byte can be in a diagram line, whatever the letters: looked up once per byte.
enum EntryByte : std::uint8_t { kFile = 1, kRank = 2, kColour = 4, kSeparator = 8 };
constexpr std::array<std::uint8_t, 256> MakeEntryBytes() {
  std::array<std::uint8_t, 256> kinds{};
  for (int c = 'a'; c <= 'h'; ++c) kinds[c] |= kFile;
  for (int c = '1'; c <= '8'; ++c) kinds[c] |= kRank;
  kinds[static_cast<unsigned char>(kWhite)] |= kColour;
  for (const char c : kBlack) kinds[static_cast<unsigned char>(c)] |= kColour;
  for (const char c : kSeparators) kinds[static_cast<unsigned char>(c)] |= kSeparator;
  return kinds;
}
constexpr std::array<std::uint8_t, 256> kEntryBytes = MakeEntryBytes();
constexpr bool Is(unsigned char c, EntryByte kind) { return (kEntryBytes[c] & kind) != 0; }

// Each byte's piece under a set of letters, kNoPiece for none.
constexpr std::uint8_t kNoPiece = 0xFF;
using PieceTable = std::array<std::uint8_t, 256>;
PieceTable PieceTableOf(const Letters& letters) {
  PieceTable pieceOf;
  pieceOf.fill(kNoPiece);
  // The first of equal letters counts, as a search from pawn to king finds it.
  for (std::size_t piece = letters.size(); piece-- > 0;)
    pieceOf[static_cast<unsigned char>(letters[piece])] = static_cast<std::uint8_t>(piece);
  pieceOf[0] = kNoPiece;  // the NUL after the line
  return pieceOf;
}

// Where the parse stands: the position, and the colour and piece in force. Made of scalars
// only, so that the compiler keeps it in registers while the squares are written.
class EntryParser {
 public:
  EntryParser(const std::string& line, const PieceTable& pieceOf, Diagram& diagram, std::size_t at, bool white,
              std::uint8_t piece)
      : text_(reinterpret_cast<const unsigned char*>(line.c_str())), size_(line.size()), pieceOf_(pieceOf),
        diagram_(diagram), at_(at), white_(white), piece_(piece) {}

  std::size_t Position() const { return at_; }
  bool White() const { return white_; }
  std::uint8_t Piece() const { return piece_; }

  // The byte where the parser stands; at the end of the line the string's terminating NUL,
  // which, like a byte beyond the end, matches nothing. A line read holds no NUL of its own.
  int At() const { return text_[at_]; }
  bool AtLastCharacterOrBeyond() const { return at_ + 1u >= size_; }
  void Advance() { ++at_; }

  // A colour letter counts only when no rank digit follows it (then it is a file: "b4").
  bool Colour() {
    if (!IsColourAt(text_ + at_)) return false;
    white_ = At() == kWhite;
    Advance();
    return true;
  }

  bool PieceLetter() {
    const std::uint8_t piece = pieceOf_[text_[at_]];
    if (piece == kNoPiece) return false;
    piece_ = piece;
    Advance();
    return true;
  }

  bool Square() {
    if (!Is(text_[at_], kFile)) return false;
    Advance();
    if (!Is(text_[at_], kRank)) return false;
    Advance();
    SetSquareNamedAt(text_ + at_ - 2);
    return true;
  }

  // The three forms; a form that fails part-way leaves the position after what it matched
  // and the colour or piece it read in force, and the next form goes on from there.
  bool FirstForm() { return Colour() && PieceLetter() && Square(); }
  bool AnyForm() { return WholeForm() || FirstForm() || (PieceLetter() && Square()) || Square(); }

  void SkipSeparators() {
    while (!AtLastCharacterOrBeyond() && Is(text_[at_], kSeparator)) Advance();
  }

 private:
  bool IsColourAt(const unsigned char* t) const { return Is(t[0], kColour) && !Is(t[1], kRank); }
  // The square whose file and rank stand at name gets the colour and piece in force.
  void SetSquareNamedAt(const unsigned char* name) { SetSquare(diagram_, name[0] - 'a', name[1] - '1', white_, piece_); }

  // The entries as they mostly stand, "wKe1", "Ta1", "a2", read in one go where the forms would
  // read them whole the same way; any other entry is left, untouched, to the forms. It repeats
  // the forms for these shapes to save 1% of a pure-text print of a dense export (0.6M of 57M
  // instructions for 1.2 MB of TXT or DOC).
  bool WholeForm() {
    // A byte is looked at only when the one before it is of the line: never beyond the NUL.
    const unsigned char* const t = text_ + at_;
    std::size_t length = 2;
    std::uint8_t piece = piece_;
    if (IsColourAt(t)) {
      piece = pieceOf_[t[1]];
      if (piece == kNoPiece || !Is(t[2], kFile) || !Is(t[3], kRank)) return false;
      white_ = t[0] == kWhite;
      length = 4;
    } else if (const std::uint8_t letter = pieceOf_[t[0]]; letter != kNoPiece) {
      if (!Is(t[1], kFile) || !Is(t[2], kRank)) return false;
      piece = letter;
      length = 3;
    } else if (!Is(t[0], kFile) || !Is(t[1], kRank)) {
      return false;
    }
    piece_ = piece;
    at_ += length;
    SetSquareNamedAt(t + length - 2);
    return true;
  }

  const unsigned char* text_;  // the line's bytes, the string's NUL after them
  std::size_t size_;
  const PieceTable& pieceOf_;
  Diagram& diagram_;
  std::size_t at_;
  bool white_;
  std::uint8_t piece_;
};

// The letters in force for a line, or none when the Parameters letters apply.
const Letters* SwitchedLetters(std::string_view line) {
  if (line.find(static_cast<char>(kFigurineKing)) != std::string_view::npos) return &kFigurineLetters;
  if (!line_text::BeginsDiagramMark(line)) return nullptr;
  return line_text::Contains(line, kEnglishBlackKing) ? &kEnglishLetters : &kGermanLetters;
}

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
  const PieceTable pieceOf = PieceTableOf(letters);
  EntryParser parser(state.currentLine, pieceOf, diagram, state.parsePosition, state.entryWhite, state.entryPiece);
  const bool parsed = ParseEntriesOf(parser);
  state.parsePosition = static_cast<std::uint8_t>(parser.Position());
  state.entryWhite = parser.White();
  state.entryPiece = parser.Piece();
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
