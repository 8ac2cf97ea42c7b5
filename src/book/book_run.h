#pragma once
// The book run: the open input read by the same readers as a print run, its text typeset and
// its diagrams drawn as boards on the pages of a BookDocument; the document's paper is the
// page's. The
// output kind, page range, columns, headline, footline, page numbers, double-sided pages, bold
// moves, sources and diagram numbers come from the program's Parameters and PrintState as for
// the printers; what only a book has comes from BookSettings.
#include <cstdint>
#include <string>

class BookDocument;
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

// Prints the pass's open input (form in parameters.inputIsTxt) into the document; the
// caller finishes the document.
BookRunResult RunBookPrint(ReadPass& pass, BookDocument& document, const BookSettings& settings);
