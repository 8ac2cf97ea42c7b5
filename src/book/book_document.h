#pragma once
// The pages of a book, drawn with cairo: as PDF bytes handed to a writer (a file, a port, a
// pipe), or as one PNG file a page. User space is in points with the origin at the paper's top
// left, whichever the form.
#include <cstddef>
#include <functional>
#include <memory>
#include <span>
#include <string>

typedef struct _cairo cairo_t;

struct PaperSize {
  double width = 0;   // points
  double height = 0;
};
inline constexpr PaperSize kPaperA4{595.28, 841.89};
inline constexpr PaperSize kPaperLetter{612.0, 792.0};

inline constexpr double kPointsPerInch = 72.0;
inline constexpr double kPointsPerMillimetre = kPointsPerInch / 25.4;

// Takes the next PDF bytes in order; false when they could not be written, which fails the
// document.
using PdfBytesWriter = std::function<bool(std::span<const unsigned char> bytes)>;

class BookDocument {
 public:
  static constexpr double kDefaultDpi = 150;

  // A PDF whose bytes go to write as cairo produces them: little of a page is kept once it is
  // done, so memory stays flat in the number of pages.
  static std::unique_ptr<BookDocument> ToPdf(PaperSize paper, PdfBytesWriter write);
  // PNG pages at dpi: "book.png" gives book-001.png, book-002.png, ... Each is written beside
  // its place; Finish puts the whole set there at once and removes the pages of an older, longer
  // set. An unfinished document leaves the old files as they were.
  static std::unique_ptr<BookDocument> ToPng(PaperSize paper, const std::string& path, double dpi = kDefaultDpi);

  virtual ~BookDocument() = default;

  // The PDF's title and author (UTF-8); ignored by the PNG form.
  virtual void SetMetadata(const std::string& title, const std::string& author) = 0;
  // A fresh white page; the context is valid until EndPage and starts with a clean state.
  virtual cairo_t* BeginPage() = 0;
  virtual void EndPage() = 0;
  // An entry of the PDF's outline leading to y points below the top of page pageIndex (0 is
  // the first page), which must have been begun. Ignored by the PNG form.
  virtual void AddBookmark(const std::string& title, int pageIndex, double y) = 0;
  // Ends the document: false, with the reason in Problem(), when any of it could not be
  // written or drawn.
  virtual bool Finish() = 0;

  const std::string& Problem() const { return problem_; }
  int Pages() const { return pages_; }  // pages begun
  PaperSize Paper() const { return paper_; }

 protected:
  explicit BookDocument(PaperSize paper) : paper_(paper) {}
  PaperSize paper_;
  int pages_ = 0;
  std::string problem_;
};

// The name of PNG page pageNumber (from 1) of the set path names: "book.png" → "book-001.png".
std::string PngPageName(const std::string& path, int pageNumber);
