#pragma once
// The book printer's run, framed as the printers' runs are: the input opened and closed, the
// stop from the keyboard watched, and either the PDF's bytes sent through the printer port of
// the run (with its fault dialog, retry and cancel) or the pages drawn into a document of the
// caller's.
#include <memory>
#include <string>

#include "book/book_document.h"
#include "book/book_run.h"

struct ReadPass;

// What the menu program prints a book with: the book's defaults, titled with the file's name.
BookSettings MenuBookSettings(const std::string& fileName);

// The run on the open input, its PDF on paper of that size to the run's printer port. tools are
// the ones kept from the last run (or none): used if they are of this run's language, else
// loaded in their place and kept for the next.
BookRunResult RunBookOnPort(ReadPass& pass, const BookSettings& settings, PaperSize paper,
                            std::unique_ptr<BookTools>& tools);

// The run on the open input into the caller's document (PNG pages), which the caller finishes.
BookRunResult RunBookIntoDocument(ReadPass& pass, BookDocument& document, const BookSettings& settings,
                                  std::unique_ptr<BookTools>& tools);
