#pragma once
// The book run: the open input read by the same readers as a print run, its text typeset and
// its diagrams drawn as boards on the pages of a BookDocument; the document's paper is the
// page's. The
// output kind, page range, columns, headline, footline, page numbers, double-sided pages, bold
// moves, sources and diagram numbers come from the program's Parameters and PrintState as for
// the printers; what only a book has comes from BookSettings.
#include <cstdint>
#include <memory>
#include <string>

class BoardFonts;
class BookDocument;
class BookFonts;
class Hyphenator;
struct Parameters;
struct ReadPass;

struct BookSettings {
  // Margins in millimetres; on double-sided pages the inner margin is on the binding's side.
  double topMargin = 18;
  double bottomMargin = 18;
  double innerMargin = 20;
  double outerMargin = 20;
  double boardSize = 0;  // mm; 0: about 45 mm in one column, the column's width in two
  bool figurines = true;  // moves with figurines, else in the chessmen letters
  std::string language;  // hyphenation: "de" or "en"; "" follows the letters (German letters, German)
  std::string title;     // the PDF's metadata
  std::string author;
};

struct BookRunResult {
  int pages = 0;  // pages drawn into the document
  std::uint32_t games = 0;
  std::uint32_t diagrams = 0;
  // The run could not start (no fonts, no hyphenation patterns): the reason. Errors of the
  // input are reported through ShowError as the printers' runs report them.
  std::string problem;
};

// What a book run takes from the system: the text faces, the boards' chessmen and the
// hyphenation patterns of one language. Loading them takes about a second (the German patterns
// most of it), so a program that prints several books keeps them for the next.
struct BookTools {
  std::string language;
  std::unique_ptr<BookFonts> fonts;
  std::unique_ptr<Hyphenator> hyphenator;
  std::unique_ptr<BoardFonts> boardFonts;
  ~BookTools();
};

// The hyphenation language of a run: the settings', else German with German chessmen letters
// and English with any other.
std::string BookLanguage(const Parameters& parameters, const BookSettings& settings);

// The tools of language, or nullptr with the reason in problem.
std::unique_ptr<BookTools> LoadBookTools(const std::string& language, std::string& problem);

// Prints the pass's open input (form in parameters.inputIsTxt) into the document with tools
// of the run's language; the caller finishes the document.
BookRunResult RunBookPrint(ReadPass& pass, BookDocument& document, const BookSettings& settings, BookTools& tools);
