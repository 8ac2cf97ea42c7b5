// A print stopped from the keyboard ends its reading quietly: what the reader meets after the
// stop (a block left half read, the input's end) is no error of the file.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <span>
#include <string>
#include <vector>

#include "drivers/ninepin/xfg_font.h"
#include "print/print_dialog.h"
#include "print/print_run.h"
#include "support/dot_matrix_fonts.h"
#include "support/test_platform.h"

namespace {

std::string Sample(const std::string& name, int copies) {
  std::ifstream in(std::string(VEMTRAX_SAMPLES) + "/" + name, std::ios::binary);
  const std::string once{std::istreambuf_iterator<char>(in), {}};
  std::string text;
  for (int i = 0; i < copies; ++i) text += once;
  return text;
}

struct Form {
  const char* sample;
  std::uint8_t inputForm;
};

struct Output {
  const char* name;
  bool text, diagrams, pure, doubleColumns;
};

// Where a stop at one showing of the screen found the run.
struct StopSeen {
  bool happened = false;
  bool rightColumnPass = false;
  bool insideBlock = false;
};

struct StoppedRun {
  std::vector<std::uint8_t> errors;
  StopSeen seen;
  int showings = 0;
};

// Prints the form's sample (four copies, a larger export) and types Esc at the given showing
// of the screen (none when 0), answering Yes to "Stop printing?" and to the column questions.
StoppedRun PrintStoppedAt(const Form& form, const Output& output, int stopAt) {
  TestProgram t;
  Program& program = *t;
  program.parameters.printerType = NinePin;
  program.parameters.inputIsTxt = form.inputForm;
  program.parameters.doubleColumns = output.doubleColumns;
  program.parameters.bothColumns = false;
  program.print.printText = output.text;
  program.print.printDiagrams = output.diagrams;
  program.print.pureText = output.pure;
  const std::string font = MakeDotFontFile(3, 27);
  EXPECT_TRUE(DecodeXfgFont({reinterpret_cast<const std::uint8_t*>(font.data()), font.size()}, program.chessFont));
  SetDiagramSize(program);

  StoppedRun run;
  t.clock.step = 50;  // every look at the clock finds the screen due to be shown
  t.presenter.onPresent = [&](const Screen&) {
    if (++run.showings != stopAt) return;
    t.keys.typedAhead.push_back(keys::Esc);
    run.seen = {true, !program.print.leftColumnPass && output.doubleColumns, program.reader.blockNesting > 0};
  };
  program.errorObserver = [&](std::uint8_t code, const ErrorPlace&, const PrinterFault&) { run.errors.push_back(code); };
  for (int i = 0; i < 8; ++i) t.keys.Push(keys::Enter);
  const std::string path = WriteTempFile(std::string("stopped.") + form.sample, Sample(form.sample, 4));
  try {
    EXPECT_TRUE(RunPrintOnFile(program, path));
  } catch (const KeysExhausted&) {
    ADD_FAILURE() << "the run asked for more keys than a stop needs";
  }
  // An Esc typed at the last showings may find the run over.
  if (t.port().cancelled == 0) run.seen.happened = false;
  if (run.seen.happened) {
    EXPECT_TRUE(program.abortFlag);
  }
  return run;
}

TEST(PrintStop, AStoppedRunReportsNoErrorOfItsInput) {
  const Form forms[] = {{"classics.txt", InputTxt}, {"classics.doc", InputDoc}, {"classics.pgn", InputPgn}};
  const Output outputs[] = {
      {"two columns, diagrams in the text", true, true, false, true},
      {"pure text", true, false, true, false},
  };
  for (const Form& form : forms)
    for (const Output& output : outputs) {
      SCOPED_TRACE(std::string(form.sample) + ", " + output.name);
      const StoppedRun whole = PrintStoppedAt(form, output, 0);
      ASSERT_TRUE(whole.errors.empty()) << "the sample prints without an error";
      ASSERT_GT(whole.showings, 20);
      // A stop at every showing: between games, in a game's annotations, at a diagram, while
      // pages go out, in the right-column pass.
      bool rightPass = false, insideBlock = false;
      int stops = 0;
      for (int stopAt = 1; stopAt <= whole.showings; ++stopAt) {
        const StoppedRun stopped = PrintStoppedAt(form, output, stopAt);
        if (!stopped.seen.happened) continue;
        ++stops;
        rightPass |= stopped.seen.rightColumnPass;
        insideBlock |= stopped.seen.insideBlock;
        EXPECT_TRUE(stopped.errors.empty()) << "stopped at showing " << stopAt << ", first error " << int(stopped.errors.front());
      }
      EXPECT_GT(stops, whole.showings / 2);
      EXPECT_EQ(rightPass, output.doubleColumns) << "stops fell in the right-column pass";
      if (form.inputForm == InputTxt) {
        EXPECT_TRUE(insideBlock) << "stops fell inside an annotation block";
      }
    }
}

// The menu's bottom row tells what a print did until the next key: how much went where, or
// after how many pages it was stopped; a run that met an error says nothing more there.
TEST(PrintStop, TheBottomRowTellsWhatTheRunPrintedUntilTheNextKey) {
  const struct {
    const char* what;
    int stopAt;  // the showing of the screen at which Esc is typed; 0: none
    const char* sample;
    const char* note;
  } cases[] = {
      {"printed", 0, "classics.txt", " Printed 5 pages, 12 diagrams to /tmp/LPT1.PRN"},
      {"stopped", 30, "classics.txt", " Print stopped after 2 pages"},
      {"an error", 0, "classics.pgn", ""},  // a PGN file read as TXT: "Header not found!"
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TestProgram t;
    Program& program = *t;
    program.console.InitScreen();
    program.parameters.printerType = NinePin;
    program.parameters.inputIsTxt = InputTxt;
    program.parameters.doubleColumns = false;
    program.print.printText = program.print.printDiagrams = true;
    program.print.pureText = false;
    const std::string font = MakeDotFontFile(3, 27);
    ASSERT_TRUE(DecodeXfgFont({reinterpret_cast<const std::uint8_t*>(font.data()), font.size()}, program.chessFont));
    SetDiagramSize(program);
    t.port().label = "/tmp/LPT1.PRN";
    program.fileName = WriteTempFile("note.txt", Sample(c.sample, 4));
    t.clock.step = 50;
    int showings = 0;
    t.presenter.onPresent = [&](const Screen&) {
      if (++showings == c.stopAt) t.keys.typedAhead.push_back(keys::Esc);
    };
    const std::string desk = program.screen.RowText(Screen::kRows);
    for (int i = 0; i < 4; ++i) t.keys.Push(keys::Enter);  // Yes to the stop, a key for an error
    PrintInReadingWindow(program);
    const std::string row = program.screen.RowText(Screen::kRows);
    if (*c.note == 0) {
      EXPECT_EQ(row, desk);
      continue;
    }
    EXPECT_EQ(row, c.note + std::string(80 - std::string(c.note).size(), ' '));
    program.console.ReadKeyCode(0);
    EXPECT_EQ(program.screen.RowText(Screen::kRows), desk) << "the next key takes the note away";
  }
}

}  // namespace
