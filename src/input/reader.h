#pragma once
// The readers of the ChessBase export forms and of PGN. They read from the read pass's
// reader.input, which the print run has opened or rewound, and hand what they recognise to a
// TextSink and to the diagram queue. Failures are reported through ReportReadingError and
// leave the run's abortFlag set.
#include <cstdint>
#include <string>
#include <string_view>

#include "input/line_text.h"
#include "input/text_sink.h"
#include "records/diagram.h"

class Console;
struct DiagramQueue;
struct Parameters;
struct ReadPass;
struct ReaderState;

// Removes leading and trailing blanks (32 only; tabs stay).
void TrimBlanks(std::string& text);
// The text without its leading and trailing blanks. Inline: most lines have no blank at either
// end, which two tests tell.
inline std::string_view TrimmedBlanks(std::string_view text) {
  if (!text.empty() && text.front() != line_text::Blank && text.back() != line_text::Blank) return text;
  const std::size_t first = text.find_first_not_of(line_text::Blank);
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(line_text::Blank) + 1 - first);
}

// Reads and normalises the next line into currentLine and counts lineNumber; at the end of
// the input it reports error 6 and leaves currentLine empty.
void ReadNextLine(ReadPass& pass);
bool InputExhausted(ReaderState& reader);
// The forms read games until the input ends, an error stops the run or the page range is done.
bool StopReading(ReadPass& pass);

// Tries to read currentLine as a diagram line; true when a diagram was taken (the line after
// it has then been read).
bool TryDiagram(ReadPass& pass, TextSink& sink);

// The standard chessmen letters a diagram line reads with, for the hint when it does not read
// with the letters set.
enum class StandardLetters { None, English, German };
StandardLetters StandardLettersOfDiagramLine(std::string_view line);

// The slot where the next diagram is built: the next free one of the queue, or a spare one
// while every slot is taken.
Diagram& NextDiagramSlot(DiagramQueue& queue, ReaderState& reader);
// A diagram built in NextDiagramSlot is taken: counted and shown, queued and handed to the sink
// (which may print a full queue as a sheet), its paragraph ended and its room given in the text.
void QueueDiagram(ReadPass& pass, TextSink& sink, Diagram& diagram, bool rotate,
                  SideToMove side = SideToMove::Unknown);

// Code page 437 text as the current printer prints it: the page printers' symbol font has its
// own codes for some characters.
void MapBytesForPrinter(const Parameters& parameters, std::string& text);

// A game title, split into the players at the first "-", as a heading after an empty line.
void AddTitle(ReadPass& pass, TextSink& sink);

// An error of the input where the reader stands. Once the user has stopped the run the reader only
// winds down: a block it left half read, or the input's end met on the way out, is no error
// of the file, and nothing is reported.
void ReportReadingError(ReadPass& pass, std::uint8_t code);

// At the end of a pass's input: a file cut while it was read is reported as ended unexpectedly,
// one in which no game was found with noGameError, so that neither ends the run without a word.
void ReportInputEnd(ReadPass& pass, std::uint8_t noGameError);

// TXT form.
// The export's identification line names ChessBase or its user.
bool HasIdentificationMark(std::string_view line);
bool IsIdentificationHeader(ReadPass& pass);
void ReadTxtBlock(ReadPass& pass, TextSink& sink, char close);
void ReadTxtFile(ReadPass& pass, TextSink& sink);

// PGN, the exchange format of today's chess programs.
void ReadPgnFile(ReadPass& pass, TextSink& sink);

// DOC form.
void ReadDocBlock(ReadPass& pass, TextSink& sink);
void ReadDocFile(ReadPass& pass, TextSink& sink);

// The progress fields of the reading window (positions inside the window the print dialog
// opened).
void ShowGameField(Console& console, std::string_view line);
void ShowSourceField(Console& console, std::string_view line);
void ShowInformationField(Console& console, std::string_view line);
void ShowDiagramsField(Console& console, unsigned number);
// What the game, source and information fields show, as the screen has it: a pass that prints
// pages kept from the pass before shows each page's again.
struct ReadingFields {
  std::string game, source, information;
};
void TakeShownReadingFields(Console& console, ReadingFields& fields);
void ShowReadingFields(Console& console, const ReadingFields& fields);
