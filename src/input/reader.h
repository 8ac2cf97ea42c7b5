#pragma once
// The readers of the two ChessBase export forms. Both read from Program::reader.input, which the
// print run has opened or rewound, and hand what they recognise to a TextSink and to the
// diagram queue. Failures are reported through ReportReadingError and leave abortFlag set.
#include <cstdint>
#include <string>
#include <string_view>

#include "input/text_sink.h"
#include "records/diagram.h"

class Console;
struct DiagramQueue;
struct Parameters;
struct Program;
struct ReaderState;

// Removes leading and trailing blanks (32 only; tabs stay).
void TrimBlanks(std::string& text);
// The text without its leading and trailing blanks.
std::string_view TrimmedBlanks(std::string_view text);

// Reads and normalises the next line into currentLine and counts lineNumber; at the end of
// the input it reports error 6 and leaves currentLine empty.
void ReadNextLine(Program& program);
bool InputExhausted(ReaderState& reader);
// The forms read games until the input ends, an error stops the run or the page range is done.
bool StopReading(Program& program);

// Tries to read currentLine as a diagram line; true when a diagram was taken (the line after
// it has then been read).
bool TryDiagram(Program& program, TextSink& sink);

// The standard chessmen letters a diagram line reads with, for the hint when it does not read
// with the letters set.
enum class StandardLetters { None, English, German };
StandardLetters StandardLettersOfDiagramLine(std::string_view line);

// The slot where the next diagram is built: the next free one of the queue, or a spare one
// while every slot is taken.
Diagram& NextDiagramSlot(DiagramQueue& queue, ReaderState& reader);
// A diagram built in NextDiagramSlot is taken: counted and shown, queued (a full queue printed
// where sheets take the diagrams), its paragraph ended and its room given in the text.
void QueueDiagram(Program& program, TextSink& sink, Diagram& diagram, bool rotate,
                  SideToMove side = SideToMove::Unknown);

// Code page 437 text as the current printer prints it: the page printers' symbol font has its
// own codes for some characters.
void MapBytesForPrinter(const Parameters& parameters, std::string& text);

// A game title, split into the players at the first "-", as a heading after an empty line.
void AddTitle(Program& program, TextSink& sink);

// An error of the input where the reader stands. Once the user has stopped the run the reader only
// winds down: a block it left half read, or the input's end met on the way out, is no error
// of the file, and nothing is reported.
void ReportReadingError(Program& program, std::uint8_t code);

// At the end of a pass's input: a file cut while it was read is reported as ended unexpectedly,
// one in which no game was found with noGameError, so that neither ends the run without a word.
void ReportInputEnd(Program& program, std::uint8_t noGameError);

// TXT form.
// The export's identification line names ChessBase or its user.
bool HasIdentificationMark(std::string_view line);
bool IsIdentificationHeader(Program& program);
void ReadTxtBlock(Program& program, TextSink& sink, char close);
void ReadTxtFile(Program& program, TextSink& sink);

// PGN, the exchange format of today's chess programs.
void ReadPgnFile(Program& program, TextSink& sink);

// DOC form.
void ReadDocBlock(Program& program, TextSink& sink);
void ReadDocFile(Program& program, TextSink& sink);

// The progress fields of the reading window (positions inside the window the print dialog
// opened).
void ShowGameField(Console& console, std::string_view line);
void ShowSourceField(Console& console, std::string_view line);
void ShowInformationField(Console& console, std::string_view line);
void ShowDiagramsField(Console& console, unsigned number);
