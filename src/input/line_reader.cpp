// Reading and normalising one line of an export; the forms share it.
#include <array>
#include <cstdint>
#include <utility>

#include "input/line_text.h"
#include "input/reader.h"
#include "program.h"
#include "ui/error_dialog.h"

namespace {

// The page printers' symbol font has its own codes for these characters of code page 437.
constexpr std::array<std::pair<std::uint8_t, std::uint8_t>, 5> kPagePrinterByteMap{{
    {172, 183}, {171, 184}, {225, 222}, {241, 187}, {236, 190}}};

constexpr std::array<std::uint8_t, 256> PagePrinterBytes() {
  std::array<std::uint8_t, 256> table{};
  for (int byte = 0; byte < 256; ++byte) table[byte] = static_cast<std::uint8_t>(byte);
  for (const auto& [from, to] : kPagePrinterByteMap) table[from] = to;
  return table;
}
constexpr std::array<std::uint8_t, 256> kPagePrinterBytes = PagePrinterBytes();

void MapBytesForPagePrinters(std::string& line) {
  for (char& c : line) c = static_cast<char>(kPagePrinterBytes[static_cast<std::uint8_t>(c)]);
}

}  // namespace

void TrimBlanks(std::string& text) {
  const std::size_t first = text.find_first_not_of(line_text::Blank);
  if (first == std::string::npos) {
    text.clear();
    return;
  }
  text.erase(text.find_last_not_of(line_text::Blank) + 1);
  text.erase(0, first);
}

void ReplaceAll(std::string& text, std::string_view from, std::string_view to) {
  if (from.empty()) return;
  // No occurrence starts before the one just replaced, so a new one can only begin where it
  // overlaps the replacement: searching on from there gives the same result as searching
  // from the start each time.
  std::size_t at = text.find(from);
  while (at != std::string::npos) {
    text.replace(at, from.size(), to);
    const std::size_t resume = at >= from.size() - 1 ? at - (from.size() - 1) : 0;
    at = text.find(from, resume);
  }
}

bool InputExhausted(Program& program) { return program.reader.input.Exhausted(); }

void ReadNextLine(Program& program) {
  std::string& line = program.reader.currentLine;
  if (InputExhausted(program)) {
    ShowError(program, error_code::UnexpectedEnd);
    line.clear();
    return;
  }
  program.reader.input.ReadLine(line);
  ++program.lineNumber;
  TrimBlanks(line);
  if (line.empty()) return;

  ReplaceAll(line, "+#", "#");
  ReplaceAll(line, "....", "...");
  if (!line_text::BeginsDiagramMark(line)) ReplaceAll(line, ")(", "; ");
  ReplaceAll(line, "  ", " ");
  const std::int8_t printer = program.parameters.printerType;
  if (printer == DeskJet || printer == LaserJet) MapBytesForPagePrinters(line);
}
