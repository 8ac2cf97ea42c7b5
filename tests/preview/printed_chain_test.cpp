// From the export to the rendered page: the program prints the sample export, and the preview must
// show the text and every square of every diagram with the glyph of its square code.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <tuple>

#include "drivers/ninepin/xfg_font.h"
#include "drivers/twentyfourpin/qfg_font.h"
#include "fonts/laser_font.h"
#include "input/reader_harness.h"
#include "preview/preview_support.h"
#include "print/print_run.h"
#include "support/dot_matrix_fonts.h"
#include "support/page_printer_fonts.h"

namespace {

using preview::Model;

struct Family {
  const char* name;
  Model model;
  std::int8_t printerType;
  int rows, columns;        // R strips of 8 dots, N dot columns per square
  int width;                // dots across a diagram, frame included
  int blankRowsAboveFrame;  // the 9-pin frame leaves the top dot row of its first band empty
};

std::uint8_t GlyphByte(const Family& f, int code, int j, int k) {
  if (code != 0) return DistinctGlyphByte(code, j, k);
  if (f.model != Model::NinePin) return 0;
  return k == 1 ? 0xFF : j == 1 ? 0x80 : 0x00;  // the 9-pin loader's empty light square
}

// The diagrams of the sample export in reading order, as the reader makes them.
DiagramQueue SampleDiagrams(std::int8_t printerType) {
  reader_test::ReaderRun run;
  run.test->parameters.printerType = printerType;
  run.TxtFile(reader_test::DataPath("games.txt"));
  return run.test->diagramQueue;
}

struct Printed {
  std::string stream;
  int pages = 0;  // pages the print run finished
};

Printed PrintSample(const Family& f, bool text) {
  TestProgram t;
  Program& program = *t;
  program.parameters.printerType = f.printerType;
  program.parameters.inputIsTxt = 1;
  program.parameters.doubleColumns = false;
  program.print.printText = text;
  program.print.printDiagrams = true;
  program.print.pureText = false;
  const std::string font = MakeDotFontFile(f.rows, f.columns);
  const std::span<const std::uint8_t> file{reinterpret_cast<const std::uint8_t*>(font.data()), font.size()};
  EXPECT_TRUE(f.model == Model::NinePin ? DecodeXfgFont(file, program.chessFont)
                                        : DecodeQfgFont(file, f.printerType, program.chessFont));
  SetDiagramSize(program);
  EXPECT_TRUE(RunPrintOnFile(program, reader_test::DataPath("games.txt")));
  Printed printed;
  printed.stream = t.port().bytes;
  printed.pages = program.print.pageNumber - program.parameters.firstPageNumber;
  return printed;
}

struct Placed {
  std::size_t page;
  int x0, y0;  // the frame's top left corner
};

// Diagrams are found by their outer left frame line, the only dot column that runs down a whole
// diagram; the leftmost such column of each vertical run is the frame's edge.
std::vector<Placed> FindDiagrams(const std::vector<preview::Page>& pages, const Family& f) {
  const int frameLine = 64 * f.rows + 8;
  std::vector<Placed> found;
  for (std::size_t p = 0; p < pages.size(); ++p) {
    const preview::Page& page = pages[p];
    std::vector<Placed> onPage;
    for (int x = 0; x < page.Width(); ++x) {
      int run = 0;
      for (int y = 0; y <= page.Height(); ++y) {
        if (y < page.Height() && page.Dot(x, y)) {
          ++run;
          continue;
        }
        const int top = y - run - f.blankRowsAboveFrame;
        const bool known = std::any_of(onPage.begin(), onPage.end(), [&](const Placed& d) {
          return std::abs(d.y0 - top) < frameLine && std::abs(d.x0 - x) <= f.width;
        });
        if (run >= frameLine && !known) onPage.push_back({p, x, top});
        run = 0;
      }
    }
    std::sort(onPage.begin(), onPage.end(), [](const Placed& a, const Placed& b) {
      return a.y0 != b.y0 ? a.y0 < b.y0 : a.x0 < b.x0;
    });
    found.insert(found.end(), onPage.begin(), onPage.end());
  }
  return found;
}

// Every dot of all 64 squares, compared with the glyph of the square's code.
void ExpectSquaresShowTheirGlyphs(const preview::Page& page, const Family& f, const Diagram& diagram, int x0, int y0) {
  int wrong = 0;
  for (int file = 0; file < 8; ++file)
    for (int rank = 1; rank <= 8; ++rank) {
      const int code = diagram.squares[static_cast<std::size_t>(file * 8 + rank - 1)];
      for (int j = 1; j <= f.rows; ++j)
        for (int k = 1; k <= f.columns; ++k)
          for (int bit = 0; bit < 8; ++bit) {
            const bool expected = (GlyphByte(f, code, j, k) & (0x80 >> bit)) != 0;
            const int x = x0 + 8 + file * f.columns + k - 1;
            const int y = y0 + 8 + (8 - rank) * 8 * f.rows + (j - 1) * 8 + bit;
            if (page.Dot(x, y) != expected && wrong++ == 0)
              ADD_FAILURE() << "square " << char('a' + file) << rank << " (code " << code << ") row " << j
                            << " column " << k << " bit " << bit;
          }
    }
  EXPECT_EQ(wrong, 0);
}

// The characters of the text marks on the baseline of the given mark, left to right.
std::string LineAt(const preview::Page& page, const preview::TextMark& mark) {
  std::string line;
  for (const preview::TextMark& m : page.Texts())
    if (m.y == mark.y) line += m.character < 128 ? static_cast<char>(m.character) : '?';
  return line;
}

// The first game's title stands in the rendered text of the first page.
template <typename Rendered>
void ExpectTitleOnFirstPage(const Rendered& result) {
  const auto& marks = result.page(0).Texts();
  const auto title = std::find_if(marks.begin(), marks.end(), [](const auto& m) { return m.character == U'W'; });
  ASSERT_NE(title, marks.end());
  EXPECT_NE(LineAt(result.page(0), *title).find("Weiss"), std::string::npos) << LineAt(result.page(0), *title);
}

class PrintedChain : public ::testing::TestWithParam<Family> {};

TEST_P(PrintedChain, SampleExportRendersEveryDiagramInTheTextAndOnASheet) {
  const Family& f = GetParam();
  const DiagramQueue diagrams = SampleDiagrams(f.printerType);
  ASSERT_EQ(diagrams.count, 2);  // one of them seen from Black's side
  for (const bool text : {true, false}) {
    SCOPED_TRACE(text ? "text + diagrams" : "diagrams");
    const Printed printed = PrintSample(f, text);
    const auto result = preview_test::Render(f.model, printed.stream);
    EXPECT_EQ(result.unknown.Total(), 0) << result.unknown.Summary();
    // The stream drawn as it arrives, cut anywhere, gives the same pages.
    for (const std::size_t part : {1u, 7u, 4093u})
      EXPECT_TRUE(preview_test::SamePages(preview_test::RenderInParts(f.model, printed.stream, part).pages, result.pages))
          << "in parts of " << part;
    // One page per form feed: the run's text pages, or the one diagram sheet.
    ASSERT_EQ(result.pages.size(), text ? static_cast<std::size_t>(printed.pages) : 1u);
    if (text) ExpectTitleOnFirstPage(result);
    const std::vector<Placed> placed = FindDiagrams(result.pages, f);
    ASSERT_EQ(placed.size(), 2u);
    for (std::size_t i = 0; i < placed.size(); ++i) {
      SCOPED_TRACE("diagram " + std::to_string(i + 1));
      ExpectSquaresShowTheirGlyphs(result.page(placed[i].page), f, diagrams.slots[i], placed[i].x0, placed[i].y0);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(DotMatrix, PrintedChain,
                         ::testing::Values(Family{"NinePin", Model::NinePin, NinePin, 3, 27, 8 * 27 + 17, 1},
                                           Family{"Proprinter", Model::Proprinter, IbmProprinter, 3, 24, 8 * 24 + 16, 0},
                                           Family{"EpsonLq", Model::EpsonLq, EpsonLq, 3, 24, 8 * 24 + 16, 0},
                                           Family{"Nec24", Model::Nec24, Nec24Pin, 2, 16, 8 * 16 + 16, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// The page printers: the symbol font and a chessmen font made here; the diagrams as chessmen
// characters or raster rows inside their frames, after each page's text, in it, or on sheets.
struct PagePrinter {
  const char* name;
  Model model;
  std::int8_t printerType;
  int squareInset;      // from the outer frame's top left corner to the first square's
  bool ranksByAscent;   // a rank is the font's ascent high, not its cell height
};

struct LaserPrinted {
  std::string stream;
  int pages = 0;
  FontRecord chessmen;
  std::vector<std::uint8_t> glyphStore;
};

LaserPrinted PrintSampleOnPagePrinter(const PagePrinter& p, bool text,
                                      const std::string& path = reader_test::DataPath("games.txt")) {
  TestProgram t;
  Program& program = *t;
  program.parameters.printerType = p.printerType;
  program.parameters.inputIsTxt = 1;
  program.parameters.doubleColumns = false;
  program.print.printText = text;
  program.print.printDiagrams = true;
  program.print.pureText = false;
  PkWriter symbols;
  symbols.Preamble();
  for (int code = 'A'; code <= 'f'; ++code) symbols.Glyph(PatternGlyph(code, 24, 30, 0, 25));
  InstallPkFont(program, kSymbolFontSlot, symbols.Post().bytes());
  InstallChessmenFont(program, 40, 40);
  EXPECT_TRUE(RunPrintOnFile(program, path));
  const int pages = static_cast<int>(program.print.pageNumber - program.parameters.firstPageNumber);
  return {t.port().bytes, pages, program.glyphs.chessFont, program.glyphs.glyphStore};
}

// The outer frames' top bars: a row with a run of at least `length` dots, the first of its rows.
std::vector<Placed> FindFrames(const std::vector<preview::Page>& pages, int length) {
  std::vector<Placed> found;
  for (std::size_t p = 0; p < pages.size(); ++p) {
    const preview::Page& page = pages[p];
    for (int y = 0; y < page.Height(); ++y) {
      int run = 0;
      for (int x = 0; x <= page.Width(); ++x) {
        if (x < page.Width() && page.Dot(x, y)) {
          ++run;
          continue;
        }
        const int left = x - run;
        const bool known = std::any_of(found.begin(), found.end(), [&](const Placed& d) {
          return d.page == p && std::abs(d.x0 - left) < length && y - d.y0 <= length + 16;  // its own bottom bar
        });
        if (run >= length && !known) found.push_back({p, left, y});
        run = 0;
      }
    }
  }
  return found;
}

class PagePrinterChain : public ::testing::TestWithParam<PagePrinter> {};

TEST_P(PagePrinterChain, SampleExportRendersEveryDiagramWithTheTextAndOnASheet) {
  const PagePrinter& p = GetParam();
  const DiagramQueue diagrams = SampleDiagrams(p.printerType);
  ASSERT_EQ(diagrams.count, 2);
  for (const bool text : {true, false}) {
    SCOPED_TRACE(text ? "text + diagrams" : "diagrams");
    const LaserPrinted printed = PrintSampleOnPagePrinter(p, text);
    const auto result = preview_test::Render(p.model, printed.stream);
    EXPECT_EQ(result.unknown.Total(), 0) << result.unknown.Summary();
    for (const std::size_t part : {1u, 7u, 4093u})
      EXPECT_TRUE(preview_test::SamePages(preview_test::RenderInParts(p.model, printed.stream, part).pages, result.pages))
          << "in parts of " << part;
    ASSERT_EQ(result.pages.size(), text ? static_cast<std::size_t>(printed.pages) : 1u);
    if (text) ExpectTitleOnFirstPage(result);
    const FontRecord& font = printed.chessmen;
    const int w = font.maxWidth, h = p.ranksByAscent ? font.ascent : font.cellHeight;
    const std::vector<Placed> frames = FindFrames(result.pages, 8 * w + 20);
    ASSERT_EQ(frames.size(), 2u);
    for (std::size_t i = 0; i < frames.size(); ++i) {
      SCOPED_TRACE("diagram " + std::to_string(i + 1));
      const preview::Page& page = result.page(frames[i].page);
      const int left = frames[i].x0 + p.squareInset, firstBaseline = frames[i].y0 + p.squareInset + h;
      int wrong = 0, inked = 0;
      for (int file = 0; file < 8; ++file)
        for (int rank = 1; rank <= 8; ++rank) {
          const SquareCode code = diagrams.slots[i].squares[static_cast<std::size_t>(file * 8 + rank - 1)];
          const GlyphEntry& glyph = font.glyphs[GlyphTable(code)];
          if (!glyph.present()) continue;
          const int x0 = left + file * w - glyph.hoff, y0 = firstBaseline + (8 - rank) * h - glyph.voff;
          for (int row = 0; row < glyph.height; ++row) {
            // The DeskJet's bands hold a rank's cell rows from the top to the baseline only.
            const int cellRow = h - glyph.voff + row;
            if (p.ranksByAscent && (cellRow < 0 || cellRow >= h)) continue;
            for (int column = 0; column < glyph.width; ++column) {
              const std::uint8_t byte = printed.glyphStore[static_cast<std::size_t>(glyph.offset + row * glyph.rowBytes() + column / 8)];
              const bool expected = (byte & (0x80 >> (column % 8))) != 0;
              inked += expected;
              if (page.Dot(x0 + column, y0 + row) != expected && wrong++ == 0)
                ADD_FAILURE() << "square " << char('a' + file) << rank << " (code " << int(code) << ") row " << row
                              << " column " << column;
            }
          }
        }
      EXPECT_EQ(wrong, 0);
      EXPECT_GT(inked, 0);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(PagePrinters, PagePrinterChain,
                         ::testing::Values(PagePrinter{"LaserJet", Model::LaserJet, LaserJet, 12, false},
                                           PagePrinter{"DeskJet", Model::DeskJet, DeskJet, 14, true},
                                           PagePrinter{"Canon", Model::Canon, Canon, 14, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// A PCL 5 printer keeps the pitch of the chessmen font (40 dots here) for a Courier copy selected
// by its ID after a diagram, unless the text's pitch is set again with each selection.
TEST(LaserJetPitch, TextStaysAtTenPerInchOnEveryPageAndRunsWideAfterADiagramWithoutTheReset) {
  const PagePrinter laserJet{"LaserJet", Model::LaserJet, LaserJet, 12, false};
  const LaserPrinted printed = PrintSampleOnPagePrinter(laserJet, true, VEMTRAX_SAMPLES "/classics.txt");
  const auto mended = preview_test::Render(Model::LaserJet, printed.stream);
  const std::vector<Placed> frames = FindFrames(mended.pages, 8 * printed.chessmen.maxWidth + 20);
  ASSERT_FALSE(frames.empty());
  const std::size_t firstDiagramPage = frames.front().page;
  ASSERT_GT(mended.pages.size(), firstDiagramPage + 1);  // text follows on a later page
  for (std::size_t p = 0; p < mended.pages.size(); ++p)
    for (const preview::TextMark& mark : mended.page(p).Texts()) ASSERT_EQ(mark.advance, 30) << "page " << p + 1;

  // The same stream as the printer strings were before: each weight's font by its ID alone.
  const std::string pitchAndHeight = "\x1B(s10h12V";
  std::string unmended = printed.stream;
  for (const std::string weight : {"\x1B(2X", "\x1B(3X"})
    for (std::size_t at = 0; (at = unmended.find(weight + pitchAndHeight, at)) != std::string::npos; at += weight.size())
      unmended.erase(at + weight.size(), pitchAndHeight.size());
  const auto wide = preview_test::Render(Model::LaserJet, unmended);
  ASSERT_EQ(wide.pages.size(), mended.pages.size());
  for (std::size_t p = 0; p < wide.pages.size(); ++p) {
    SCOPED_TRACE("page " + std::to_string(p + 1));
    const auto& marks = wide.page(p).Texts();
    ASSERT_FALSE(marks.empty());
    const bool afterDiagram = p > firstDiagramPage;
    EXPECT_EQ(marks.front().advance, afterDiagram ? printed.chessmen.maxWidth : 30);
    // Before the first diagram is printed (a page's diagrams follow its text) no text is wide;
    // the symbol font, 24 dots across here, leaves its own pitch behind.
    for (const preview::TextMark& mark : marks) {
      if (p < firstDiagramPage || (p == firstDiagramPage && mark.y < frames.front().y0)) {
        EXPECT_NE(mark.advance, printed.chessmen.maxWidth);
      }
    }
  }
}

// A TXT export of games, each with a diagram and a paragraph of moves.
std::string ExportOfGames(int games) {
  std::string text = "ChessBase export\r\n\r\n\r\n\r\n";
  for (int g = 1; g <= games; ++g)
    for (const std::string& line :
         {"White " + std::to_string(g) + " - Black", std::string(), std::string("Somewhere 1990"), std::string(),
          std::string("(wKg1,Tf1,h2;sKg8,Db6)"), std::string(),
          std::string("1.e4 e5 2.Nf3 Nc6 3.Bb5 a6 4.Ba4 Nf6 5.O-O Be7 6.Re1 b5 7.Bb3 d6 8.c3 O-O 9.h3 Nb8 10.d4 Nbd7"),
          std::string(), std::string("1-0"), std::string()})
      (text += line) += "\r\n";
  return text;
}

// The left columns go out in one pass and the right ones in a second over the same sheets.
TEST(TwoColumnRun, NinePinPassesShareTheirSheetsAndStandApartOnRequest) {
  TestProgram t;
  Program& program = *t;
  program.parameters.printerType = NinePin;
  program.parameters.inputIsTxt = 1;
  program.parameters.doubleColumns = true;
  program.parameters.bothColumns = false;
  program.print.printText = true;
  program.print.printDiagrams = true;
  program.print.pureText = false;
  const std::string font = MakeDotFontFile(3, 27);
  ASSERT_TRUE(DecodeXfgFont({reinterpret_cast<const std::uint8_t*>(font.data()), font.size()}, program.chessFont));
  SetDiagramSize(program);
  t.keys.Push(keys::Enter);  // yes to the left columns
  t.keys.Push(keys::Enter);  // and to the right ones
  ASSERT_TRUE(RunPrintOnFile(program, WriteTempFile("two-columns.txt", ExportOfGames(18))));
  const std::string& stream = t.port().bytes;

  const auto sheets = preview_test::Render(Model::NinePin, stream);
  EXPECT_EQ(sheets.unknown.Total(), 0) << sheets.unknown.Summary();
  const auto apart = preview_test::Render(Model::NinePin, stream, preview::kA4, preview::Passes::Separate);
  ASSERT_EQ(apart.pages.size(), 6u);
  ASSERT_EQ(sheets.pages.size(), 3u);

  // Sheet n holds page n of the left pass with page n of the right pass printed over it.
  const auto marks = [](const preview::Page& page) {
    std::vector<std::tuple<int, int, char32_t>> all;
    for (const preview::TextMark& m : page.Texts()) all.emplace_back(m.x, m.y, m.character);
    return all;
  };
  const auto rightOfMiddle = [](const preview::Page& page) {
    return std::count_if(page.Texts().begin(), page.Texts().end(), [&](const auto& m) { return m.x > page.Width() / 2; });
  };
  for (std::size_t p = 0; p < 3; ++p) {
    SCOPED_TRACE("sheet " + std::to_string(p + 1));
    const preview::Page &left = apart.page(p), &right = apart.page(p + 3);
    EXPECT_GT(rightOfMiddle(right), 100);  // a right column of moves, not just a page number
    auto both = marks(left);
    const auto more = marks(right);
    both.insert(both.end(), more.begin(), more.end());
    EXPECT_EQ(marks(sheets.page(p)), both);
    EXPECT_EQ(preview_test::CountAllDots(sheets.page(p)), preview_test::CountAllDots(left) + preview_test::CountAllDots(right));
  }
}

}  // namespace
