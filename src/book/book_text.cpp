#include "book/book_text.h"

#include <algorithm>
#include <cctype>

#include "book/hyphenation.h"
#include "platform/cp437.h"
#include "records/page_line.h"

namespace {

constexpr unsigned char kFirstSign = 177, kLastSign = 214;
// The tolerance of the first try, without hyphenation: spaces up to 1.6 times their width.
constexpr double kPretolerance = 0.6;

// The signs of symbol codes 177..214, in the order of the printers' symbol font: figurines
// king, queen, knight, bishop, rook, pawn; fractions; then the annotation signs.
constexpr std::array<std::string_view, kLastSign - kFirstSign + 1> kSigns{
    "\u2654", "\u2655", "\u2658", "\u2657", "\u2656", "\u2659",  // 177..182 figurines
    "\u00BC", "\u00BD", "\u00BE",                                // 183..185 fractions
    "N",                                                         // 186 novelty
    "\u00B1",                                                    // 187 White stands better
    "\u2A72",                                                    // 188 White stands slightly better
    "=\u221E",                                                   // 189 compensation
    "\u221E",                                                    // 190 unclear
    "\u221E=",                                                   // 191 unclear, equal
    "\u2A71",                                                    // 192 Black stands slightly better
    "\u2213",                                                    // 193 Black stands better
    "\u25EB",                                                    // 194 bishop pair
    "\u25E8",                                                    // 195 bishops of opposite colours
    "\u25A0",                                                    // 196 bishops of the same colour
    "\u2264",                                                    // 197 worse is
    "\u2265",                                                    // 198 better is
    "\u25E0",                                                    // 199 better is (the arc)
    "\u25CB",                                                    // 200 space
    "\u25A1",                                                    // 201 only move
    "\u2206",                                                    // 202 with the idea
    "\u00AB",                                                    // 203 queenside
    "\u00BB",                                                    // 204 kingside
    "\u25E8",                                                    // 205 weak point
    "\u25E7",                                                    // 206 strong point
    "\u2191",                                                    // 207 initiative
    "\u2192",                                                    // 208 attack
    "\u21C6",                                                    // 209 counterplay
    "\u2197",                                                    // 210 along the diagonal
    "\u229E",                                                    // 211 centre
    "\u21D4",                                                    // 212 along the line
    "\u22A5",                                                    // 213 endgame
    "\u00D7",                                                    // 214 zugzwang
};

constexpr bool IsDigit(char c) { return c >= '0' && c <= '9'; }
constexpr bool IsFile(char c) { return c >= 'a' && c <= 'h'; }
constexpr bool IsRank(char c) { return c >= '1' && c <= '8'; }
constexpr bool IsControl(char c) { return static_cast<unsigned char>(c) < 32; }
constexpr bool IsOpening(char c) { return c == '(' || c == '[' || c == '{'; }


// The figurine byte of a chessman's letter (knight .. king; pawns have none in a move). The
// letters set come first; then the English and the German ones, since exports often write
// their moves in other letters than their diagram lines ("Bc4" beside "(wKg1,Lc4...)"), and
// no move begins with a pawn's letter.
int FigurineOf(char letter, const std::array<char, 6>& letters) {
  // letters: pawn, knight, bishop, rook, queen, king; the symbol codes: king 177, queen 178,
  // knight 179, bishop 180, rook 181.
  constexpr std::array<int, 6> kCodes{0, 179, 180, 181, 178, 177};
  constexpr std::array<char, 6> kEnglish{'P', 'N', 'B', 'R', 'Q', 'K'};
  constexpr std::array<char, 6> kGerman{'B', 'S', 'L', 'T', 'D', 'K'};
  for (const std::array<char, 6>* set : {&letters, &kEnglish, &kGerman})
    for (int piece = 1; piece < 6; ++piece)
      if ((*set)[static_cast<std::size_t>(piece)] == letter) return kCodes[static_cast<std::size_t>(piece)];
  return 0;
}

// Where the move in token begins: after opening brackets, annotation bytes and a move number.
std::size_t MoveStart(std::string_view token) {
  std::size_t at = 0;
  while (at < token.size() && (IsOpening(token[at]) || IsControl(token[at]))) ++at;
  std::size_t digits = at;
  while (digits < token.size() && IsDigit(token[digits])) ++digits;
  if (digits > at && digits < token.size() && token[digits] == '.') {
    while (digits < token.size() && token[digits] == '.') ++digits;
    return digits;
  }
  return at;
}

// "12." or "12..." (after brackets or annotation bytes): a line never ends after it.
bool IsMoveNumber(std::string_view token) {
  std::size_t at = 0;
  while (at < token.size() && (IsOpening(token[at]) || IsControl(token[at]))) ++at;
  const std::size_t digits = at;
  while (at < token.size() && IsDigit(token[at])) ++at;
  if (at == digits || at == token.size()) return false;
  while (at < token.size() && token[at] == '.') ++at;
  return at == token.size();
}

// A word of a comment that hyphenation may split: letters, then at most some punctuation.
// text is UTF-8: the accented letters are the two-byte characters of Latin-1 and Latin
// Extended-A (lead bytes 0xC3 to 0xC5); letters counts bytes.
bool IsPlainWord(std::string_view text, std::size_t& letters) {
  letters = 0;
  while (letters < text.size()) {
    const auto c = static_cast<unsigned char>(text[letters]);
    if (std::isalpha(c)) {
      ++letters;
    } else if (c >= 0xC3 && c <= 0xC5 && letters + 1 < text.size()) {
      letters += 2;
    } else {
      break;
    }
  }
  for (std::size_t i = letters; i < text.size(); ++i)
    if (std::string_view(".,;:!?)]").find(text[i]) == std::string_view::npos) return false;
  return letters > 0;
}

void AppendUtf8(std::string& out, std::string_view cp437) {
  for (const char c : cp437) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x80) out.push_back(c);
    else out.append(BookSignOf(byte));
  }
}

}  // namespace

std::string_view BookSignOf(unsigned char byte) {
  if (byte >= kFirstSign && byte <= kLastSign) return kSigns[byte - kFirstSign];
  // The UTF-8 of the other bytes, made once.
  static const std::array<std::string, 256> kUtf8 = [] {
    std::array<std::string, 256> table;
    for (int b = 0; b < 256; ++b) table[static_cast<std::size_t>(b)] = b < 0x20 ? std::string() : Utf8Of(kCp437ToUnicode[static_cast<std::size_t>(b)]);
    return table;
  }();
  return kUtf8[byte];
}

void UseFigurines(std::string& token, const std::array<char, 6>& letters) {
  const std::size_t start = MoveStart(token);
  if (start >= token.size()) return;
  const int figurine = FigurineOf(token[start], letters);
  // The letter starts a move when a square follows it, with nothing but files, ranks and
  // captures between: "Nf3", "Nbd7", "R1xe2", "Kxh8".
  std::size_t at = start + (figurine != 0 ? 1 : 0);
  std::size_t square = std::string::npos;
  for (std::size_t i = at; i < token.size(); ++i) {
    const char c = token[i];
    if (IsFile(c) && i + 1 < token.size() && IsRank(token[i + 1])) square = i + 2;
    if (!(IsFile(c) || IsRank(c) || c == 'x' || c == ':' || c == '-')) break;
  }
  if (square == std::string::npos) return;
  if (figurine != 0) token[start] = static_cast<char>(figurine);
  // A promotion: "e8=Q", "e8Q".
  std::size_t promotion = square < token.size() && token[square] == '=' ? square + 1 : square;
  if (promotion < token.size())
    if (const int piece = FigurineOf(token[promotion], letters); piece != 0 && piece != 177) token[promotion] = static_cast<char>(piece);
}

SideToMove SideToMoveAfter(std::string_view text) {
  SideToMove side = SideToMove::Unknown;
  for (std::size_t at = 0; at < text.size();) {
    std::size_t end = text.find(' ', at);
    if (end == std::string_view::npos) end = text.size();
    std::string_view token = text.substr(at, end - at);
    at = end + 1;
    while (!token.empty() && (token.front() == '(' || static_cast<unsigned char>(token.front()) < 32)) token.remove_prefix(1);
    std::size_t digits = 0;
    while (digits < token.size() && token[digits] >= '0' && token[digits] <= '9') ++digits;
    std::size_t dots = digits;
    while (dots < token.size() && token[dots] == '.') ++dots;
    const bool number = digits > 0 && dots > digits;
    std::string_view move = number ? token.substr(dots) : token;
    bool isMove = move.starts_with("O-O");
    for (std::size_t i = 0; i + 1 < move.size(); ++i)
      if (move[i] >= 'a' && move[i] <= 'h' && move[i + 1] >= '1' && move[i + 1] <= '8') isMove = true;
    if (number) side = dots - digits >= 3 ? SideToMove::Black : SideToMove::White;  // who moves next
    if (isMove && side != SideToMove::Unknown) side = side == SideToMove::White ? SideToMove::Black : SideToMove::White;
  }
  return side;
}

ParagraphSetter::ParagraphSetter(TextShaper& shaper, Hyphenator* hyphenator, const BookTextOptions& options)
    : shaper_(shaper), hyphenator_(hyphenator), options_(options) {}

std::string ParagraphSetter::PieceText(int tag) const {
  std::string text;
  for (const GlyphRun& run : pieces_[static_cast<std::size_t>(tag)]->runs) text += run.utf8;
  return text;
}

TextStyle ParagraphSetter::StyleHere() const {
  return !inAnnotation_ && options_.movesBold ? TextStyle::Bold : TextStyle::Roman;
}

void ParagraphSetter::AddBox(std::string_view utf8, TextStyle style) {
  if (utf8.empty()) return;
  ShapedTextRef shaped = shaper_.Shape(utf8, style);
  BreakItem box;
  box.kind = BreakItem::Kind::Box;
  box.width = shaped->width * options_.size;
  box.tag = static_cast<int>(pieces_.size());
  pieces_.push_back(std::move(shaped));
  items_.push_back(box);
}

// A word split at its hyphenation points, a hyphen standing at the end of a line broken there.
void ParagraphSetter::AddWord(std::string_view utf8, TextStyle style, bool hyphenate) {
  std::size_t letters = 0;
  points_.clear();
  if (hyphenate && hyphenator_ != nullptr && IsPlainWord(utf8, letters) && letters >= 5)
    hyphenator_->Points(utf8.substr(0, letters), points_);
  // A word with its own hyphen may break after it, between letters: "counter-gambit" (not
  // "O-O" nor "+-").
  std::size_t explicitHyphen = std::string::npos;
  if (points_.empty()) {
    const std::size_t dash = utf8.find('-');
    if (dash != std::string::npos && dash >= 2 && dash + 3 <= utf8.size() && std::islower(static_cast<unsigned char>(utf8[dash - 1])) &&
        std::islower(static_cast<unsigned char>(utf8[dash + 1])))
      explicitHyphen = dash + 1;
  }
  if (points_.empty() && explicitHyphen == std::string::npos) {
    AddBox(utf8, style);
    return;
  }
  if (explicitHyphen != std::string::npos) {
    AddBox(utf8.substr(0, explicitHyphen), style);
    items_.push_back({BreakItem::Kind::Penalty, 0, 0, 0, 50, true, -1});
    AddBox(utf8.substr(explicitHyphen), style);
    return;
  }
  const ShapedTextRef hyphen = shaper_.Shape("-", style);
  std::size_t from = 0;
  for (const int point : points_) {
    AddBox(utf8.substr(from, static_cast<std::size_t>(point) - from), style);
    BreakItem penalty{BreakItem::Kind::Penalty, hyphen->width * options_.size, 0, 0, 50, true, static_cast<int>(pieces_.size())};
    pieces_.push_back(hyphen);
    items_.push_back(penalty);
    from = static_cast<std::size_t>(point);
  }
  AddBox(utf8.substr(from), style);
}

void ParagraphSetter::AddSpace() {
  const double space = shaper_.SpaceWidth(lastStyle_) * options_.size;
  if (!breakAfterLast_) items_.push_back({BreakItem::Kind::Penalty, 0, 0, 0, kForbidBreak, false, -1});
  // A space may stretch to twice its width and shrink by a third.
  items_.push_back({BreakItem::Kind::Glue, space, space, space / 3, 0, false, -1});
}

// One blank-separated token: its parts in the style of where they stand, the annotation
// bytes switching between main line and comment.
void ParagraphSetter::AddToken(std::string_view token) {
  token_.assign(token);
  if (options_.figurines) UseFigurines(token_, options_.letters);
  std::size_t from = 0;
  // The move number and its move stay on one line; so do an opening bracket and what follows.
  const bool number = IsMoveNumber(token_);
  auto flush = [&](std::size_t end) {
    if (end <= from) return;
    utf8_.clear();
    AppendUtf8(utf8_, std::string_view(token_).substr(from, end - from));
    // A won game's signs with a real minus.
    if (utf8_ == "+-") utf8_ = "+\u2212";
    if (utf8_ == "-+") utf8_ = "\u2212+";
    const TextStyle style = StyleHere();
    AddWord(utf8_, style, hyphenate_ && (inAnnotation_ || !options_.movesBold));
    lastStyle_ = style;
  };
  for (std::size_t i = 0; i < token_.size(); ++i) {
    const auto c = static_cast<unsigned char>(token_[i]);
    if (c == control::CommentOpen || c == control::CommentClose) {
      flush(i);
      inAnnotation_ = c == control::CommentOpen;
      from = i + 1;
    }
  }
  flush(token_.size());
  breakAfterLast_ = !number && !IsOpening(token_.back());
}

void ParagraphSetter::BuildItems(std::string_view text, bool hyphenate) {
  items_.clear();
  pieces_.clear();
  hyphenate_ = hyphenate;
  breakAfterLast_ = true;
  bool first = true;
  for (std::size_t at = 0; at < text.size();) {
    if (text[at] == ' ') {
      ++at;
      continue;
    }
    std::size_t end = text.find(' ', at);
    if (end == std::string_view::npos) end = text.size();
    const std::size_t itemsBefore = items_.size();
    if (!first) AddSpace();
    const std::size_t withSpace = items_.size();
    AddToken(text.substr(at, end - at));
    // A token of annotation bytes alone sets nothing: no space for it either.
    if (items_.size() == withSpace) items_.resize(itemsBefore);
    else first = false;
    at = end;
  }
  if (items_.empty()) return;
  // The last line is not stretched.
  items_.push_back({BreakItem::Kind::Penalty, 0, 0, 0, kForbidBreak, false, -1});
  items_.push_back({BreakItem::Kind::Glue, 0, 1e6, 0, 0, false, -1});
  items_.push_back({BreakItem::Kind::Penalty, 0, 0, 0, kForceBreak, false, -1});
}

void ParagraphSetter::Set(std::string_view text, double width, std::vector<SetLine>& lines) {
  // As TeX does: first without hyphenation and a stricter tolerance; only a paragraph that
  // cannot be set so is hyphenated.
  const bool annotationBefore = inAnnotation_;
  BuildItems(text, false);
  if (items_.empty()) return;
  BreakerSettings strict;
  strict.tolerance = kPretolerance;
  std::vector<LineBreak> breaks = BreakWithinTolerance(items_, width, strict);
  if (breaks.empty()) {
    inAnnotation_ = annotationBefore;
    BuildItems(text, true);
    breaks = BreakParagraph(items_, width);
  }
  std::size_t start = 0;  for (const LineBreak& cut : breaks) {
    SetLine line;
    double x = 0;
    // Glue and penalties at the start of a line vanish.
    while (start < static_cast<std::size_t>(cut.item) && items_[start].kind != BreakItem::Kind::Box) ++start;
    for (std::size_t i = start; i < static_cast<std::size_t>(cut.item); ++i) {
      const BreakItem& item = items_[i];
      if (item.kind == BreakItem::Kind::Box) {
        line.pieces.push_back({pieces_[static_cast<std::size_t>(item.tag)], x});
        x += item.width;
      } else if (item.kind == BreakItem::Kind::Glue) {
        x += item.width + (cut.ratio >= 0 ? cut.ratio * item.stretch : cut.ratio * item.shrink);
      }
    }
    const BreakItem& end = items_[static_cast<std::size_t>(cut.item)];
    if (end.kind == BreakItem::Kind::Penalty && end.tag >= 0) {
      line.pieces.push_back({pieces_[static_cast<std::size_t>(end.tag)], x});
      x += end.width;
    }
    line.width = x;
    lines.push_back(std::move(line));
    start = static_cast<std::size_t>(cut.item) + 1;
  }
}

SetLine ParagraphSetter::SetSingle(std::string_view text, TextStyle style) {
  utf8_.clear();
  for (const char c : text)
    if (!IsControl(c)) AppendUtf8(utf8_, std::string_view(&c, 1));
  SetLine line;
  ShapedTextRef shaped = shaper_.Shape(utf8_, style);
  line.width = shaped->width * options_.size;
  line.pieces.push_back({std::move(shaped), 0});
  return line;
}

void ParagraphSetter::SetCentred(std::string_view text, TextStyle style, double width, std::vector<SetLine>& lines) {
  // Words are put on a line while they fit; each line is centred.
  std::string line, word;
  auto emit = [&] {
    SetLine set = SetSingle(line, style);
    const double shift = std::max(0.0, (width - set.width) / 2);
    for (PlacedText& piece : set.pieces) piece.x += shift;
    set.width += shift;
    lines.push_back(std::move(set));
    line.clear();
  };
  for (std::size_t at = 0; at < text.size();) {
    std::size_t end = text.find(' ', at);
    if (end == std::string_view::npos) end = text.size();
    word.assign(text.substr(at, end - at));
    at = end + 1;
    if (word.empty()) continue;
    const std::string tried = line.empty() ? word : line + " " + word;
    if (!line.empty() && SetSingle(tried, style).width > width) emit();
    line = line.empty() ? word : line + " " + word;
  }
  if (!line.empty()) emit();
}
