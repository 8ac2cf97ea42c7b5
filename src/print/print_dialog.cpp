#include "print/print_dialog.h"

#include <array>
#include <charconv>
#include <string>
#include <utility>

#include "drivers/port.h"
#include "drivers/status_line.h"
#include "input/input_form.h"
#include "platform/cp437.h"
#include "platform/file_names.h"
#include "print/print_run.h"
#include "program.h"
#include "records/printer_family.h"
#include "ui/error_dialog.h"
#include "ui/file_picker.h"
#include "ui/input_field.h"
#include "ui/menu_items.h"

namespace {

// Indexed by the value of OutputKind, so both must keep the same order; the padding to 15
// characters gives the highlight bar one width.
constexpr std::array<const char*, 5> kOutputTexts{"text + diagrams", "diagrams       ", "text           ",
                                                  "pure text      ", "puzzles        "};
constexpr int kPureText = static_cast<int>(OutputKind::PureText);
constexpr char kRule = '\xC4';
constexpr const char* kNoFontHint = "F1: load a chess font for diagrams";

bool FontLoaded(const ChessFont& font) { return font.glyphRows >= 2; }
// The book draws its boards itself and offers every kind of output without a chess font.
bool BoardsAtHand(const ChessFont& font, bool ownBoards) { return ownBoards || FontLoaded(font); }
// The book draws its boards itself and offers every kind of output without a chess font.

void DrawOutputChoice(Console& console, int choice, int selected) {
  if (choice == selected)
    console.UseHighlightColors();
  else
    console.UseWindowColors();
  console.screen().WriteAt(23, 4 + choice, kOutputTexts[static_cast<std::size_t>(choice)]);
  console.UseWindowColors();
}

// Step 1: the kind of output; false when the dialog ends here. The dialog opens under its item
// of the menu bar, at column.
bool ChooseOutput(Desk& desk, int column, bool pgnInput, const LoadedFonts& fonts, bool ownBoards, OutputChoice& output) {
  Console& console = desk.console;
  Screen& screen = desk.screen;
  // Puzzles are made of PGN games only. With only "pure text" to choose, the footer tells how
  // to get the others.
  const int choices = pgnInput ? 5 : 4;
  const bool fontLoaded = BoardsAtHand(fonts.chessFont, ownBoards);
  console.OpenWindow(column, 2, 40, 3 + choices, "", fontLoaded ? "" : kNoFontHint);
  console.UseWindowColors();
  screen.WriteAt(3, 1, "Diagram font      : ");
  if (ownBoards) {
    screen.Write("none needed");
    screen.WriteAt(3, 2, "Diagram size (wxh): 45mm x 45mm");
  } else if (fontLoaded) {
    screen.Write(fonts.chessFontPath);
    screen.ClearToEndOfLine();
    screen.WriteAt(3, 2, "Diagram size (wxh): ");
    screen.Write(fonts.chessFont.diagramSizeText);
  } else {
    screen.Write("---");
  }
  screen.WriteAt(3, 3, std::string(35, kRule));
  screen.WriteAt(3, 4, "Desired output    :");

  int choice = fontLoaded ? 0 : kPureText;
  for (int i = 0; i < choices; ++i) DrawOutputChoice(console, i, choice);
  KeyCode& key = console.lastKey;
  for (;;) {
    console.ReadKeyCode(0);
    if (fontLoaded) {
      if (key == keys::Home) choice = 0;
      else if (key == keys::End) choice = choices - 1;
      else if (key == keys::Space || key == keys::Down || key == keys::Tab) choice = (choice + 1) % choices;
      else if (key == keys::Up || key == keys::ShiftTab) choice = (choice + choices - 1) % choices;
    }
    if (key == keys::Right) key = keys::F3;
    else if (key == keys::Left) key = keys::F1;
    for (int i = 0; i < choices; ++i) DrawOutputChoice(console, i, choice);
    if (key == keys::Esc || key == keys::Enter || keys::IsFunctionKey1To5(key)) break;
  }
  console.CloseWindow();
  if (key != keys::Enter) return false;

  SetOutputKind(output, static_cast<OutputKind>(choice));
  return true;
}

// Step 2: the input file of the form (DOC, TXT or PGN; PGN only for puzzles); F2 in the picker
// goes on from DOC to TXT to PGN files and back. The first list starts on startFile if given.
std::optional<ChosenFile> ChooseInputFile(Desk& desk, const std::string& home, bool puzzles, std::uint8_t& form,
                                          std::string startFile) {
  KeyCode& key = desk.console.lastKey;
  std::optional<ChosenFile> chosen;
  if (puzzles) {
    do chosen = PickFile(desk, home, "PGN", "", std::exchange(startFile, {}));
    while (key == keys::F2);
  } else {
    do {
      if (key == keys::F2) form = form == InputDoc ? InputTxt : form == InputPgn ? InputDoc : InputPgn;
      const std::string start = std::exchange(startFile, {});
      if (form == InputDoc)
        chosen = PickFile(desk, home, "DOC", "[F2] = TXT-files", start);
      else if (form == InputPgn)
        chosen = PickFile(desk, home, "PGN", "[F2] = DOC-files", start);
      else
        chosen = PickFile(desk, home, "TXT", "[F2] = PGN-files", start);
    } while (key == keys::F2);
  }
  return chosen;
}

// Edits one page number; an empty field is 0, anything else that is not a number is refused.
void EditPageNumber(Console& console, int column, std::uint32_t& page) {
  KeyCode& key = console.lastKey;
  for (;;) {
    std::string text = page == 0 ? std::string() : std::to_string(page);
    EditField(console, text, column, 2, 4);
    unsigned value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    const bool isNumber = text.empty() || (error == std::errc() && end == text.data() + text.size() && value <= 0xFFFF);
    if (!isNumber) {
      console.Beep();
      continue;
    }
    page = value;
    if (key == keys::Esc || key == keys::Tab || key == keys::ShiftTab || key == keys::Up || key == keys::Down ||
        key == keys::Enter)
      return;
  }
}

// Step 3: all pages or a range; false on Esc. The dialog opens at column, as step 1.
bool ChoosePages(Desk& desk, int column, OutputChoice& print) {
  Console& console = desk.console;
  Screen& screen = desk.screen;
  KeyCode& key = console.lastKey;

  console.OpenWindow(column, 2, 21, 2, "Print pages", "");
  console.UseWindowColors();
  screen.WriteAt(3, 1, "All pages");
  screen.WriteAt(3, 2, "From");
  screen.WriteAt(13, 2, "to");
  auto mark = [&](int selectedRow) {
    screen.WriteAt(2, 1, selectedRow == 1 ? "\x10" : " ");
    screen.WriteAt(2, 2, selectedRow == 2 ? "\x10" : " ");
  };

  int s = 0;
  key = 0;
  while (key != keys::Esc && key != keys::Enter) {
    if (s == 0) {
      mark(1);
      console.ReadKeyCode(0);
      if (key == keys::Tab || key == keys::Space || key == keys::Down) s = 1;
      else if (key == keys::ShiftTab || key == keys::Up) s = 2;
      if (s != 0) mark(2);
    } else if (s == 1) {
      EditPageNumber(console, 8, print.fromPage);
      if (key == keys::ShiftTab || key == keys::Up) s = 0;
      else if (key == keys::Tab || key == keys::Down) s = 2;
    } else {
      EditPageNumber(console, 16, print.toPage);
      if (key == keys::ShiftTab || key == keys::Up) s = 1;
      else if (key == keys::Tab || key == keys::Down) s = 0;
    }
  }
  console.CloseWindow();
  if (key == keys::Esc) return false;

  SetPageRange(print, s != 0);
  return true;
}

// "Reading " and the file; a long path keeps its end, where the file's name is.
std::string ReadingTitle(const std::string& path) {
  constexpr std::size_t kRoom = 60;
  // Converted before cutting, so that one byte is one character and the cut cannot split one.
  const std::string shown = Utf8ToCp437(path);
  const std::string title = "Reading " + shown;
  if (title.size() <= kRoom) return title;
  // 11 is the length of "Reading ...", which leaves 49 characters of path. A path that gets here
  // has at least 53, so the subtraction cannot underflow.
  return "Reading ..." + shown.substr(shown.size() - (kRoom - 11));
}

}  // namespace

void PrintDialog(Program& program) {
  PrintState& print = program.print;
  const int column = program.menuColumns[menu_item::Print];
  const bool ownBoards = FamilyOf(program.parameters.printerType).typesetsPdf;
  // The file of the command line: its form is chosen, and its list is the first shown.
  const std::string startFile = std::exchange(program.startFile, {});
  if (const auto form = InputFormOfName(startFile)) program.parameters.inputIsTxt = *form;
  if (!ChooseOutput(program, column, program.parameters.inputIsTxt == InputPgn, program, ownBoards, print)) return;
  const std::optional<ChosenFile> chosen = ChooseInputFile(program, program.platform.paths.homeDir, print.puzzles,
                                                           program.parameters.inputIsTxt, startFile);
  if (!chosen) return;
  program.fileName = chosen->path;

  print.pageRangeOn = false;
  print.fromPage = 0;
  print.toPage = 0;
  if (print.printText && !ChoosePages(program, column, print)) return;
  PrintInReadingWindow(program);
}

void SetOutputKind(OutputChoice& print, OutputKind kind) {
  // Puzzles print as diagram sheets first; their solutions set the flags of text themselves.
  print.puzzles = kind == OutputKind::Puzzles;
  print.printDiagrams = kind == OutputKind::TextAndDiagrams || kind == OutputKind::Diagrams || print.puzzles;
  print.printText = kind != OutputKind::Diagrams && !print.puzzles;
  print.pureText = kind == OutputKind::PureText;
}

void SetPageRange(OutputChoice& print, bool on) {
  print.pageRangeOn = on;
  if (!on) return;
  if (print.toPage == 0) print.toPage = print.fromPage;
  if (print.fromPage > print.toPage) std::swap(print.fromPage, print.toPage);
}

namespace {

std::string Counted(std::uint32_t n, const char* thing) { return std::to_string(n) + " " + thing + (n == 1 ? "" : "s"); }

// What the run did, on the bottom row until the next key: a print that ended or was stopped.
// A run that met an error has said so in its dialog.
void ShowRunNote(ReadPass& pass) {
  const PrintState& print = pass.run.print;
  std::string text;
  if (pass.run.cancelled) {
    text = " Print stopped after " + Counted(print.pagesPrinted, "page");
  } else if (!pass.run.abortFlag) {
    text = " Printed " + Counted(print.pagesPrinted, "page");
    if (print.printDiagrams) text += ", " + Counted(pass.reader.diagramsRead, "diagram");
    if (const std::string destination = DestinationOf(pass.run); !destination.empty()) {
      text += " to ";
      text += ShortenedInTheMiddle(Utf8ToCp437(destination), Screen::kColumns - 1 - text.size());
    }
  } else {
    return;
  }
  pass.desk.console.ShowNote(text);
}

}  // namespace

void PrintInReadingWindow(Program& program) {
  Console& console = program.console;
  Screen& screen = program.screen;
  console.OpenWindow(5, 5, 70, 9, ReadingTitle(program.fileName), "");
  console.UseWindowColors();
  ShowPrintStatus(program.console, kScanningText);
  screen.WriteAt(5, 4, "Game         : ");
  screen.WriteAt(5, 5, "Source       : ");
  screen.WriteAt(5, 6, "Information  : ");
  screen.WriteAt(5, 8, "Diagrams     : 0");
  console.SetCursorShape(3);

  // A file that vanished or cannot be read after it was picked is reported; nothing is printed.
  if (!RunPrintOnFile(program, program.fileName)) {
    ShowError(program, error_code::FileMissing, {.fileName = program.fileName});
    program.abortFlag = true;
  }
  console.CloseWindow();
  ShowRunNote(program);
}
