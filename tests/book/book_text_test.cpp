// The chess text of a book page: where its lines may break, hyphenation of comments, moves in
// figurines, and justified lines that keep their spaces within twice their width.
#include "book/book_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "book/hyphenation.h"

namespace {

constexpr char kOpen = '\x05', kClose = '\x06';

struct Type {
  Type() {
    std::string problem;
    fonts = BookFonts::Load(problem);
    EXPECT_TRUE(fonts) << problem;
    hyphenator = Hyphenator::ForLanguage("en", problem);
    EXPECT_TRUE(hyphenator) << problem;
    shaper = std::make_unique<TextShaper>(*fonts);
    setter = std::make_unique<ParagraphSetter>(*shaper, hyphenator.get(), BookTextOptions{});
  }
  std::unique_ptr<BookFonts> fonts;
  std::unique_ptr<Hyphenator> hyphenator;
  std::unique_ptr<TextShaper> shaper;
  std::unique_ptr<ParagraphSetter> setter;
};


// The text of each line as set, pieces joined by blanks (a hyphen's piece directly).
std::vector<std::string> LinesOf(const std::vector<SetLine>& lines) {
  std::vector<std::string> texts;
  for (const SetLine& line : lines) {
    std::string text;
    for (const PlacedText& piece : line.pieces) {
      std::string part;
      for (const GlyphRun& run : piece.text->runs) part += run.utf8;
      if (!text.empty() && part != "-") text += ' ';  // word parts read as words here
      text += part;
    }
    texts.push_back(text);
  }
  return texts;
}

// Whether the breaker may end a line right after the box that sets word.
bool BreakAllowedAfter(const ParagraphSetter& setter, const std::string& word) {
  const std::vector<BreakItem>& items = setter.Items();
  for (std::size_t i = 0; i + 1 < items.size(); ++i) {
    if (items[i].kind != BreakItem::Kind::Box || setter.PieceText(items[i].tag) != word) continue;
    const BreakItem& next = items[i + 1];
    return next.kind == BreakItem::Kind::Glue || (next.kind == BreakItem::Kind::Penalty && next.penalty < kForbidBreak);
  }
  ADD_FAILURE() << "no box sets " << word;
  return false;
}

TEST(BookText, BreakRules) {
  Type type;
  ParagraphSetter& setter = *type.setter;
  struct Case {
    std::string text;
    std::string word;  // as set: figurines in the moves
    bool allowed;
  } cases[] = {
      {"12. Nf3 Nf6", "12.", false},
      {"12... Nf6 13. Bc4", "12...", false},
      {"12... Nf6 13. Bc4", "\u2658f6", true},
      {"13.exd5 cxd5", "13.exd5", true},
      {"a line ( 12. e4", "(", false},
      {"a line [ and so on", "[", false},
      {"so on ) 14. Bxd7+", ")", true},
  };
  for (const Case& c : cases) {
    std::vector<SetLine> lines;
    setter.Set(c.text, 400, lines);
    EXPECT_EQ(BreakAllowedAfter(setter, c.word), c.allowed) << c.text << " after " << c.word;
  }
  // A move is one box: nothing inside it where a line could end; a won game's sign takes a
  // real minus.
  std::vector<SetLine> lines;
  setter.Set("13.exd5 Nbxd7 O-O-O exd8=Q+ +-", 400, lines);
  std::vector<std::string> boxes;
  for (const BreakItem& item : setter.Items())
    if (item.kind == BreakItem::Kind::Box) boxes.push_back(setter.PieceText(item.tag));
  EXPECT_EQ(boxes, (std::vector<std::string>{"13.exd5", "\u2658bxd7", "O-O-O", "exd8=\u2655+", "+\u2212"}));
}

TEST(BookText, CommentsAreHyphenatedButNotTheMainLine) {
  Type type;
  ParagraphSetter& setter = *type.setter;
  // A column narrower than the long words.
  auto hyphens = [&](const std::string& text) {
    std::vector<SetLine> lines;
    setter.Set(text, 45, lines);
    int flagged = 0;
    for (const BreakItem& item : setter.Items()) flagged += item.kind == BreakItem::Kind::Penalty && item.flagged ? 1 : 0;
    return flagged;
  };
  EXPECT_GT(hyphens(std::string("1.e4 ") + kOpen + "a counterattack on the development" + kClose), 2);
  EXPECT_EQ(hyphens("counterattack development"), 0);  // bold main line: moves, never split
  // An accented letter (code page 437's u umlaut) is part of the word.
  EXPECT_GT(hyphens(std::string(1, kOpen) + "\x81" "bercomplicated" + kClose), 0);
}

// Paragraphs set at many widths: every line but the last justified, none ending in a move
// number or after an opening bracket; in prose, where hyphens give a column of a book's width
// enough breaks, no space stretched past about twice its width, and some lines ending in a
// hyphen.
TEST(BookText, JustifiedLinesAtManyWidths) {
  Type type;
  ParagraphSetter& setter = *type.setter;
  const std::string prose = std::string("11.Rg1! ") + kOpen +
                            "A piece for the attack: the rook comes to the g-file, and the unprotected "
                            "queen is overwhelmed by the concentrated development of White's pieces. "
                            "Unfortunately nothing interrupts the combination, whose consequences "
                            "are incalculable for the defender." + kClose;
  const std::string variation = std::string("11.Rg1! ") + kOpen +
                                "(11. Bc4 d5 12. exd5 cxd5 13. Bb5+ Bd7 [and the game stays quiet] 14. Bxd7+ "
                                "Nbxd7 15. Nc3 Nf6 16. O-O O-O 17. d3 Rc8) was the quiet way." + kClose +
                                " 11...cxb5 12.h4 Qg6 13.h5 Qg5 14.Qf3 Ng8 15.Bxf4 Qf6 16.Nc3 Bc5";
  const double space = type.shaper->SpaceWidth(TextStyle::Roman) * setter.Options().size;
  bool hyphenated = false;
  for (const std::string* text : {&prose, &variation})
    for (double width = 200; width <= 480; width += 11) {
      std::vector<SetLine> lines;
      setter.Set(*text, width, lines);
      setter.EndAnnotation();
      ASSERT_GE(lines.size(), 2u);
      const std::vector<std::string> texts = LinesOf(lines);
      for (std::size_t k = 0; k + 1 < lines.size(); ++k) {
        const std::string& line = texts[k];
        const std::string last = line.substr(line.rfind(' ') + 1);
        const bool moveNumber = last.size() >= 2 && last.back() == '.' && std::isdigit(static_cast<unsigned char>(last[last.size() - 2]));
        EXPECT_FALSE(moveNumber) << "ends in a move number at " << width << ": " << line;
        EXPECT_FALSE(last.back() == '(' || last.back() == '[') << line;
        hyphenated = hyphenated || last.back() == '-';
        EXPECT_NEAR(lines[k].width, width, 0.01) << "not justified: " << line;
        // Below about 240 points a line of prose may have no good break at all.
        if (text != &prose || width < 240) continue;
        const std::vector<PlacedText>& pieces = lines[k].pieces;
        for (std::size_t i = 1; i < pieces.size(); ++i) {
          const double gap = pieces[i].x - pieces[i - 1].x - pieces[i - 1].text->width * setter.Options().size;
          EXPECT_LE(gap, 2.25 * space) << "a river at " << width << ": " << line;
        }
      }
    }
  EXPECT_TRUE(hyphenated);
}

TEST(BookText, MovesTakeFigurines) {
  const std::array<char, 6> english{'P', 'N', 'B', 'R', 'Q', 'K'};
  const std::array<char, 6> german{'B', 'S', 'L', 'T', 'D', 'K'};
  struct Case {
    std::string token;
    bool isGerman;
    std::string expected;
  } cases[] = {
      {"Nf3", false, "\xB3" "f3"},         {"12.Nbd7", false, "12.\xB3" "bd7"},
      {"(14.Bxd7+", false, "(14.\xB4xd7+"}, {"exd8=Q+", false, "exd8=\xB2+"},
      {"Kxh8", false, "\xB1xh8"},           {"R1e2", false, "\xB5" "1e2"},
      {"Black", false, "Black"},            {"Bad", false, "Bad"},
      {"O-O", false, "O-O"},                {"Sf3", true, "\xB3" "f3"},
      {"Lc4", true, "\xB4" "c4"},           {"Dxh7#", true, "\xB2xh7#"},
      // Moves in the other standard letters than those set, as exports mix them; no move
      // begins with a German pawn's letter.
      {"Bc4", true, "\xB4" "c4"},          {"Nf3", true, "\xB3" "f3"},
      {"Lxb5", false, "\xB4xb5"},          {"Ta1", false, "\xB5" "a1"},
      {"Die", true, "Die"},                 {"Tal", false, "Tal"},
  };
  for (const Case& c : cases) {
    std::string token = c.token;
    UseFigurines(token, c.isGerman ? german : english);
    EXPECT_EQ(token, c.expected) << c.token;
  }
}

TEST(BookText, SymbolCodesAreSigns) {
  EXPECT_EQ(BookSignOf(187), "\u00B1");
  EXPECT_EQ(BookSignOf(188), "\u2A72");
  EXPECT_EQ(BookSignOf(193), "\u2213");
  EXPECT_EQ(BookSignOf(190), "\u221E");
  EXPECT_EQ(BookSignOf(201), "\u25A1");
  EXPECT_EQ(BookSignOf(208), "\u2192");
  EXPECT_EQ(BookSignOf(179), "\u2658");
  EXPECT_EQ(BookSignOf(0x81), "\u00FC");  // code page 437's u umlaut

  // Every sign has its glyphs, in the main line's bold and in the comments' roman: from the
  // serif, the sign font, or put together from the serif's own.
  Type type;
  for (int code = 177; code <= 214; ++code)
    for (const TextStyle style : {TextStyle::Roman, TextStyle::Bold}) {
      const ShapedTextRef shaped = type.shaper->Shape(BookSignOf(static_cast<unsigned char>(code)), style);
      EXPECT_GT(shaped->width, 0.2) << code;
      for (const GlyphRun& run : shaped->runs)
        for (const std::uint32_t glyph : run.glyphs) EXPECT_NE(glyph, 0u) << "symbol code " << code << " has no glyph";
    }
}

}  // namespace

namespace {

// A TXT or DOC diagram's side to move, from the moves before it.
TEST(BookText, SideToMoveFromTheMoveNumbers) {
  const std::string open(1, kOpen);
  struct Case {
    std::string text;
    SideToMove side;
  } cases[] = {
      {"1.e4 e5 12.Nf3", SideToMove::Black},
      {"1.e4 e5 12.Nf3 Nf6", SideToMove::White},
      {"12...Nf6", SideToMove::White},
      {"12... Nf6 13. O-O", SideToMove::Black},
      {"11.Rg1 " + open + "(11.Bc4 d5", SideToMove::White},  // the variation's moves count
      {"A quiet position.", SideToMove::Unknown},
      {"", SideToMove::Unknown},
  };
  for (const Case& c : cases) EXPECT_EQ(SideToMoveAfter(c.text), c.side) << c.text;
}

}  // namespace
