#pragma once
// The text of a chess book set in lines: the readers' code page 437 text with its annotation
// bytes and symbol codes becomes words in the main line's bold and the comments' roman, moves
// in figurines, symbols as their signs; a paragraph is broken as a whole and justified.
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "book/line_breaker.h"
#include "book/shaped_text.h"
#include "records/diagram.h"

class Hyphenator;

// A piece of a set line: shaped text at x points from the line's start.
struct PlacedText {
  ShapedTextRef text;
  double x = 0;
};

struct SetLine {
  std::vector<PlacedText> pieces;
  double width = 0;  // the line's width in points as set
};

struct BookTextOptions {
  double size = 10;  // points
  bool figurines = true;
  bool movesBold = true;
  // The chessmen letters of the text: pawn, knight, bishop, rook, queen, king.
  std::array<char, 6> letters{'P', 'N', 'B', 'R', 'Q', 'K'};
};

// The UTF-8 of a code page 437 byte as a book prints it: symbol codes 177..214 as the signs
// they stand for, every other byte as code page 437 shows it.
std::string_view BookSignOf(unsigned char byte);

// A move written with a chessman's letter (Nf3, Lxc4+, exd8=Q) has its letters replaced by
// the figurine's byte (177..182): the text is code page 437.
void UseFigurines(std::string& token, const std::array<char, 6>& letters);

// Whose move it is after the last move of text, as the move numbers show it: "12.Nf3" leaves
// Black to move, "12...Nf6" and "12.Nf3 Nf6" White; Unknown without a move number.
SideToMove SideToMoveAfter(std::string_view text);

class ParagraphSetter {
 public:
  ParagraphSetter(TextShaper& shaper, Hyphenator* hyphenator, const BookTextOptions& options);

  // Sets a paragraph (code page 437 with annotation bytes) into lines of width points,
  // appended to lines. Whether the text is inside an annotation carries over to the next
  // paragraph, as an annotation may go on after a diagram.
  void Set(std::string_view text, double width, std::vector<SetLine>& lines);
  // A line of one style, not broken: a heading, a diagram's number, "(diagram 7)".
  SetLine SetSingle(std::string_view text, TextStyle style);
  // text broken into lines of at most width, each centred (for headings).
  void SetCentred(std::string_view text, TextStyle style, double width, std::vector<SetLine>& lines);
  void EndAnnotation() { inAnnotation_ = false; }
  const BookTextOptions& Options() const { return options_; }
  const BookFonts& Fonts() const { return shaper_.Fonts(); }

  // The items of the last paragraph set, for tests of the break rules: what a box or a
  // hyphen's penalty sets is PieceText(item.tag).
  const std::vector<BreakItem>& Items() const { return items_; }
  std::string PieceText(int tag) const;

 private:
  TextStyle StyleHere() const;
  // The paragraph's boxes, glue and penalties, with its words' hyphenation points or without.
  void BuildItems(std::string_view text, bool hyphenate);
  void AddToken(std::string_view token);
  void AddWord(std::string_view utf8, TextStyle style, bool hyphenate);
  void AddBox(std::string_view utf8, TextStyle style);
  void AddSpace();

  TextShaper& shaper_;
  Hyphenator* hyphenator_;
  BookTextOptions options_;
  bool inAnnotation_ = false;
  std::vector<BreakItem> items_;
  std::vector<ShapedTextRef> pieces_;
  std::string token_, utf8_;
  std::vector<int> points_;
  TextStyle lastStyle_ = TextStyle::Roman;
  bool breakAfterLast_ = true;  // whether a line may end after the last token
  bool hyphenate_ = false;
};
