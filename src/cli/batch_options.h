#pragma once
// The command line of `vemtrax print`: the Print dialog's answers, the Layout and Options
// values a bulletin needs, and where the output goes.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "book/book_document.h"
#include "print/print_dialog.h"
#include "records/parameters.h"

// What only the book printer has; its other settings are those of the printers.
struct BookOptions {
  double boardSize = 0;  // millimetres; 0: the book's own choice
  PaperSize paper = kPaperA4;
  std::string title;     // empty: the input file's name
  std::string language;  // hyphenation; empty: as the chessmen letters say
  bool figurines = true;  // else the moves in the chessmen letters
  double dpi = BookDocument::kDefaultDpi;  // of PNG pages
  std::vector<std::string> given;  // the book's options named, for a run on another printer
};

struct BatchOptions {
  std::string input;
  std::optional<std::int8_t> printerType;
  std::string chessFont;   // empty: the shipped font of the printer family
  std::string symbolFont;  // empty: CBSYM.DPK where start-up looks for it
  std::optional<OutputKind> output;
  std::optional<InputForm> form;
  bool pageRangeOn = false;
  std::uint32_t fromPage = 0, toPage = 0;
  std::string parameterFile;  // empty: the saved parameters
  std::string destination;    // empty: standard output, or the input's name with .prn
  bool progress = false;
  bool strict = false;  // a PGN game's flaw is an error, not a warning
  bool help = false;
  BookOptions book;
  // Layout and Options values, laid over the saved parameters in the order given.
  std::vector<std::function<void(Parameters&)>> settings;
};

// Fills options from the arguments after "print"; on a wrong command line, the message.
std::optional<std::string> ParseBatchOptions(const std::vector<std::string>& arguments, BatchOptions& options);

extern const char* const kBatchHelp;
