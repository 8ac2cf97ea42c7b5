// A parameter file may hold any 157 bytes. Values the dialogs never set (lines per page over
// 100, margins wider than the page, alignments, positions, ports and models beyond their
// choices) must not take the program past its fixed buffers: run under the sanitizers by
// `make check`.
#include <gtest/gtest.h>

#include <random>
#include <span>
#include <string>

#include "drivers/ninepin/xfg_font.h"
#include "drivers/twentyfourpin/qfg_font.h"
#include "fonts/chess_font.h"
#include "print/print_run.h"
#include "records/parameters.h"
#include "records/printer_family.h"
#include "settings/layout_dialog.h"
#include "settings/options_dialog.h"
#include "settings/parameter_file.h"
#include "support/dot_matrix_fonts.h"
#include "support/page_printer_fonts.h"
#include "support/test_platform.h"

namespace {

constexpr int kKeyLimit = 1000;  // more key waits than this means a loop the keys cannot end

std::string DataPath(const std::string& name) { return std::string(VEMTRAX_TEST_DATA) + "/" + name; }

// The chess font "Load chess font" would give the printer; false for a model that has none.
bool LoadChessFont(Program& program) {
  const std::int8_t printer = program.parameters.printerType;
  switch (FamilyOf(printer).printerClass) {
    case PrinterClass::NinePin:
    case PrinterClass::TwentyFourPin: {
      const bool ninePin = printer == NinePin;
      const std::string file = ninePin ? MakeDotFontFile(3, 27) : MakeDotFontFile(3, 24);
      const std::span<const std::uint8_t> bytes{reinterpret_cast<const std::uint8_t*>(file.data()), file.size()};
      if (!(ninePin ? DecodeXfgFont(bytes, program.chessFont) : DecodeQfgFont(bytes, printer, program.chessFont)))
        return false;
      SetDiagramSize(program);
      return true;
    }
    case PrinterClass::Book:
    case PrinterClass::None: return false;
    default:
      InstallSmallSymbols(program);
      InstallChessmenFont(program, 40, 40);
      return true;
  }
}

TEST(RandomParameterRecord, DialogsAndPrintsStayWithinTheBuffers) {
  std::mt19937 random(157);
  for (int round = 0; round < 200; ++round) {
    std::string record(Parameters::Record{}.size(), '\0');
    for (char& byte : record) byte = static_cast<char>(random() & 0xFF);
    TestProgram t;
    Parameters& p = t->parameters;
    ASSERT_EQ(ReadParameterFile(WriteTempFile("random.par", record), p), ParameterLoad::Loaded);
    // Letters of its own would make the fixtures' diagram lines text, and their games misread.
    p.chessmenLetters = Parameters{}.chessmenLetters;
    // Random bytes name a model that has a driver and switch a boolean off only now and then:
    // every other round takes each model in turn, and switches at even odds.
    if (round % 2 == 1) {
      p.printerType = static_cast<std::int8_t>(round / 2 % 7);
      for (bool* flag : {&p.includeSource, &p.doubleColumns, &p.doubleSided, &p.movesBold, &p.bothColumns,
                         &p.diagramNumbers})
        *flag = random() % 2 == 0;
    }

    // The dialogs are left with Esc; during the prints every question is answered with Enter.
    KeyCode answer = keys::Esc;
    t.keys.onRead = [&t, &answer] {
      if (t.keys.readCount > kKeyLimit) throw std::runtime_error("the keys cannot end a loop");
      t.keys.Push(answer);
    };
    LayoutDialog(*t);
    OptionsDialog(*t);
    answer = keys::Enter;
    const char* input = p.inputIsTxt == InputDoc ? "games.doc" : p.inputIsTxt == InputPgn ? "marked.pgn" : "games.txt";
    const auto print = [&](bool text, bool diagrams) {
      t->print.printText = text;
      t->print.printDiagrams = diagrams;
      t->print.pureText = !diagrams;
      ASSERT_TRUE(RunPrintOnFile(*t, DataPath(input)));
      EXPECT_FALSE(t->abortFlag) << "round " << round;
      EXPECT_LE(t->lines.pendingCount, kLineBufferRecords) << "round " << round;
    };
    print(true, false);
    if (LoadChessFont(*t)) {
      print(true, true);
      print(false, true);
    }
  }
}

}  // namespace
