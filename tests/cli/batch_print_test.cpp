// `vemtrax print` against the menu program: the same bytes for the same settings, and the
// errors of a print from the command line.
#include "cli/batch_print.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

#include "book/book_support.h"
#include "settings/parameter_file.h"
#include "shell/main_menu.h"
#include "shell/startup.h"
#include "support/test_platform.h"

namespace fs = std::filesystem;

namespace {

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::size_t FirstDifference(const std::string& a, const std::string& b) {
  std::size_t i = 0;
  while (i < a.size() && i < b.size() && a[i] == b[i]) ++i;
  return i;
}

const char* FontFor(std::int8_t printer) {
  if (printer == NinePin) return "BOOK36.XFG";
  if (printer <= Nec24Pin) return "BOOK24.QFG";
  return "BOOK40.DFG";
}

// A directory of its own with the test export and the saved parameters; the shipped fonts
// stand beside a pretended program.
struct BatchPrintTest : ::testing::Test {
  fs::path startDir = fs::current_path();
  fs::path dir;
  HostPaths paths;

  void SetUp() override {
    dir = fs::temp_directory_path() /
          ("vemtrax-batch-" + std::to_string(::getpid()) + "-" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    fs::create_directories(dir / "config");
    paths.programPath = std::string(VEMTRAX_SHIPPED_FONTS) + "/vemtrax";
    paths.configDir = (dir / "config").string();
    paths.startDir = dir.string();
  }
  void TearDown() override {
    fs::current_path(startDir);
    fs::remove_all(dir);
  }

  void SaveParameters(const Parameters& parameters) {
    ASSERT_TRUE(WriteParameterFile((dir / "config" / kParameterFileName).string(), parameters));
  }

  // Saves the parameters of `printer` reading `input` and leaves in `exportDir` only the
  // exports (the files with `exportExtension`) and the chess font of that printer.
  void SetUpPrinter(const fs::path& exportDir, std::int8_t printer, InputForm input, const char* exportExtension) {
    Parameters saved;
    saved.printerType = printer;
    saved.inputIsTxt = input;
    SaveParameters(saved);
    for (const fs::path& font : fs::directory_iterator(exportDir))
      if (font.extension() != exportExtension) fs::remove(font);
    fs::copy_file(fs::path(VEMTRAX_SHIPPED_FONTS) / FontFor(printer), exportDir / FontFor(printer));
  }

  // Runs the print; what it wrote on standard error goes to `messages`.
  int Batch(BatchOptions options, std::string& messages, bool showProgress = false) {
    const fs::path errPath = dir / "stderr.txt";
    std::FILE* err = std::fopen(errPath.c_str(), "w");
    const int status = RunBatchPrint(options, paths, err, showProgress);
    std::fclose(err);
    messages = ReadFile(errPath);
    return status;
  }

  // `vemtrax print` of input as the output kind into a file prints exactly the menu's bytes.
  void ExpectMenuBytes(const fs::path& input, OutputKind kind, const std::string& menu) {
    BatchOptions options;
    options.input = input.string();
    options.output = kind;
    options.destination = "printed.prn";
    std::string messages;
    ASSERT_EQ(Batch(options, messages), 0) << messages;
    const std::string batch = ReadFile(dir / "printed.prn");
    EXPECT_TRUE(batch == menu) << "sizes " << batch.size() << " and " << menu.size() << ", first difference at byte "
                               << FirstDifference(batch, menu);
  }

  // The menu program on test services: started with the saved parameters, the chess font
  // loaded with "Load chess font" from the picker, then "Print" with the output kind, the
  // export from the picker, all pages and Yes to every column question.
  std::string MenuBytes(const fs::path& exportFile, OutputKind kind) {
    TestProgram t;
    t.platform.paths = paths;
    fs::current_path(exportFile.parent_path());
    StartUp(*t);
    t->menuColumns = ComputeMenuColumns();
    t.keys.Push(keys::Enter);  // the only font in the list
    RunMenuItem(*t, menu_item::LoadChessFont);
    for (int i = 0; i < static_cast<int>(kind); ++i) t.keys.Push(keys::Down);
    t.keys.Push({keys::Enter, keys::Enter});  // the output kind, the only export in the list
    if (kind != OutputKind::Diagrams && kind != OutputKind::Puzzles) t.keys.Push(keys::Enter);  // all pages
    t.keys.Push({keys::Enter, keys::Enter});  // left columns, right columns (where asked)
    RunMenuItem(*t, menu_item::Print);
    fs::current_path(startDir);
    return t.port().bytes;
  }
};

TEST_F(BatchPrintTest, EveryPrinterAndOutputKindPrintsTheMenuRunsBytes) {
  const fs::path exportDir = dir / "export";
  fs::create_directories(exportDir);
  fs::copy_file(fs::path(VEMTRAX_TEST_DATA) / "games.txt", exportDir / "games.txt");
  for (std::int8_t printer = NinePin; printer <= Canon; ++printer) {
    SetUpPrinter(exportDir, printer, InputTxt, ".txt");

    for (const OutputKind kind : {OutputKind::TextAndDiagrams, OutputKind::Diagrams, OutputKind::Text, OutputKind::PureText}) {
      SCOPED_TRACE("printer " + std::to_string(printer) + ", output kind " + std::to_string(static_cast<int>(kind)));
      const std::string menu = MenuBytes(exportDir / "games.txt", kind);
      ASSERT_GT(menu.size(), 100u);

      ExpectMenuBytes(exportDir / "games.txt", kind, menu);
    }
  }
}

TEST_F(BatchPrintTest, PuzzlesOfAPgnFilePrintTheMenuRunsBytesAndOfOtherFilesAreRefused) {
  const fs::path exportDir = dir / "export";
  fs::create_directories(exportDir);
  fs::copy_file(fs::path(VEMTRAX_SAMPLES) / "puzzles.pgn", exportDir / "puzzles.pgn");
  for (const std::int8_t printer : {NinePin, EpsonLq, DeskJet, LaserJet, Canon}) {
    SCOPED_TRACE("printer " + std::to_string(printer));
    SetUpPrinter(exportDir, printer, InputPgn, ".pgn");
    const std::string menu = MenuBytes(exportDir / "puzzles.pgn", OutputKind::Puzzles);
    ASSERT_NE(menu.find("Black to move"), std::string::npos);

    ExpectMenuBytes(exportDir / "puzzles.pgn", OutputKind::Puzzles, menu);
  }

  BatchOptions options;
  options.input = std::string(VEMTRAX_TEST_DATA) + "/games.txt";
  options.output = OutputKind::Puzzles;
  options.destination = "printed.prn";
  std::string messages;
  EXPECT_EQ(Batch(options, messages), kBatchFailed);
  EXPECT_EQ(messages, "vemtrax: " + options.input + ": puzzles are printed from PGN files only\n");
}

// A failed run says where and why in one line, exits 1 and leaves the old output as it was.
TEST_F(BatchPrintTest, AnErrorIsOneLineWithItsPlaceAndTheOldOutputStays) {
  const std::string data = VEMTRAX_TEST_DATA;
  const std::string badMove = (dir / "bad-move.pgn").string();
  std::ofstream(badMove) << "[White \"A\"]\n[Black \"B\"]\n\n1. e4 e5\n2. Ke3 Nc6 1-0\n";
  // Past line 65,535, where a 16-bit line counter would start again from 0.
  const std::string manyLines(70000, '\n');
  const std::string longBadMove = (dir / "long-bad-move.pgn").string();
  std::ofstream(longBadMove) << manyLines << ReadFile(badMove);
  const std::string samples = VEMTRAX_SAMPLES;
  const std::string englishDiagram = (dir / "english-diagram.txt").string();
  std::ofstream(englishDiagram) << "ChessBase export\n\n\n\nA-B\n\nHamburg 1990\n\n\n1.e4 e5\n"
                                   "(wKg1,Rf1,Nf3,Pa2;bKg8,Qd8,Bc8)\n\n1-0\n";
  const std::string noGame = (dir / "no-game.pgn").string();
  std::ofstream(noGame) << "hello world\n";
  const std::string tagsOnly = (dir / "tags-only.pgn").string();
  std::ofstream(tagsOnly) << "[Event \"Club\"]\n";
  const std::string oneGame = (dir / "one-game.pgn").string();
  std::ofstream(oneGame) << "[White \"A\"]\n[Black \"B\"]\n\n1. e4 e5 1-0\n";
  const std::string longBadDiagram = (dir / "long-bad-diagram.txt").string();
  std::ofstream(longBadDiagram) << manyLines << ReadFile(data + "/error4_block_without_diagram.txt");
  struct Case {
    std::string input;
    std::optional<InputForm> form;
    std::string chessFont;
    std::string message;
    std::string destination = "old.prn";
    bool strict = false;
    const char* letters = nullptr;  // --letters
    std::vector<std::string> more = {};  // options of the command line
  };
  const Case cases[] = {
      {data + "/error2_no_header.txt", InputTxt, "", data + "/error2_no_header.txt:1: Header not found!"},
      {data + "/error1_header_two_empty_lines.txt", std::nullopt, "",
       data + "/error1_header_two_empty_lines.txt:4: There is something wrong in the identification header!"},
      {data + "/error4_block_without_diagram.txt", std::nullopt, "",
       data + "/error4_block_without_diagram.txt:11: Cannot figure out diagram!"},
      // A diagram line in other letters than those set says which ones read it.
      {samples + "/classics.txt", std::nullopt, "", samples + "/classics.txt:22: Cannot figure out diagram! "
       "(its letters read as German: --letters de)", "old.prn", false, "uk"},
      {englishDiagram, std::nullopt, "", englishDiagram + ":11: Cannot figure out diagram! "
       "(its letters read as English: --letters uk)", "old.prn", false, "de"},
      {data + "/error6_open_block.doc", std::nullopt, "", data + "/error6_open_block.doc:4: Gamefile ended unexpectedly!"},
      {data + "/missing.txt", std::nullopt, "", data + "/missing.txt: No such file or directory"},
      {data + "/games.txt", std::nullopt, data + "/games.txt", data + "/games.txt: not a chess font for this printer"},
      // With --strict a move that cannot be played is an error too.
      {badMove, std::nullopt, "", badMove + ":5: 2.Ke3 cannot be played (A - B)", "old.prn", true},
      {longBadMove, InputPgn, "", longBadMove + ":70005: 2.Ke3 cannot be played (A - B)", "old.prn", true},
      {longBadDiagram, InputTxt, "", longBadDiagram + ":70011: Cannot figure out diagram!"},
      {data + "/games.txt", std::nullopt, "", "/dev/full: No space left on device", "/dev/full"},
      {(dir / "old.prn").string(), std::nullopt, "", "old.prn: would replace the file to print"},
      {data + "/games.txt", std::nullopt, "", "|no-such-spooler -P x: no-such-spooler: command not found",
       "|no-such-spooler -P x"},
      // A file without a game says so, in the form it was read.
      {noGame, std::nullopt, "", noGame + ": no game found (read in DOC form)"},
      {tagsOnly, std::nullopt, "", tagsOnly + ": no game found (read in PGN form)"},
      // A print that meets no error but prints nothing.
      {oneGame, std::nullopt, "", "old.prn: the run printed no page (no diagram in " + oneGame + ")", "old.prn", false,
       nullptr, {"--output", "diagrams"}},
      {oneGame, std::nullopt, "", "old.prn: the run printed no page (no page in --pages 50-60)", "old.prn", false,
       nullptr, {"--pages", "50-60"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.input);
    std::ofstream(dir / "old.prn") << "old output";
    BatchOptions options;
    options.input = c.input;
    options.form = c.form;
    options.chessFont = c.chessFont;
    options.destination = c.destination;
    options.strict = c.strict;
    if (c.letters) {
      ASSERT_EQ(ParseBatchOptions({"--letters", c.letters, c.input}, options), std::nullopt);
    }
    if (!c.more.empty()) {
      std::vector<std::string> arguments = c.more;
      arguments.push_back(c.input);
      ASSERT_EQ(ParseBatchOptions(arguments, options), std::nullopt);
    }
    std::string messages;
    EXPECT_EQ(Batch(options, messages), kBatchFailed);
    EXPECT_EQ(messages, "vemtrax: " + c.message + "\n");
    EXPECT_EQ(ReadFile(dir / "old.prn"), "old output");
    for (const fs::path& left : fs::directory_iterator(dir))
      EXPECT_TRUE(left.filename() == "old.prn" || fs::is_directory(left) || left.filename() == "stderr.txt" ||
                  left == badMove || left == longBadMove || left == longBadDiagram || left == englishDiagram ||
                  left == oneGame || left == noGame || left == tagsOnly)
          << left;
  }
}

// A file put in the place of an older one keeps the older one's permissions.
TEST_F(BatchPrintTest, AReplacedOutputFileKeepsItsMode) {
  const fs::path old = dir / "old.prn";
  std::ofstream(old) << "old output";
  fs::permissions(old, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  BatchOptions options;
  options.input = std::string(VEMTRAX_TEST_DATA) + "/games.txt";
  options.output = OutputKind::PureText;
  options.destination = old.string();
  std::string messages;
  ASSERT_EQ(Batch(options, messages), 0) << messages;
  EXPECT_NE(ReadFile(old), "old output");
  EXPECT_EQ(fs::status(old).permissions(), fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
}

// The summary of --progress counts the text pages and the sheets, and the boards, whatever the
// output kind; a right-column pass counts nothing twice.
TEST_F(BatchPrintTest, TheSummaryCountsPagesAndBoardsOfEveryOutputKind) {
  SaveParameters(Parameters{});
  const std::string samples = VEMTRAX_SAMPLES;
  const struct {
    std::string input;
    OutputKind output;
    std::int8_t printer;
    int columns;
    const char* summary;
  } cases[] = {
      {samples + "/classics.pgn", OutputKind::TextAndDiagrams, NinePin, 2, "1 page, 3 diagrams"},
      {samples + "/classics.pgn", OutputKind::TextAndDiagrams, DeskJet, 2, "1 page, 3 diagrams"},
      {samples + "/classics.pgn", OutputKind::Diagrams, NinePin, 1, "1 page, 3 diagrams"},
      {samples + "/puzzles.pgn", OutputKind::Puzzles, NinePin, 1, "2 pages, 12 diagrams"},
      {samples + "/puzzles.pgn", OutputKind::Puzzles, LaserJet, 1, "2 pages, 12 diagrams"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.input + " " + std::to_string(static_cast<int>(c.output)) + " " + std::to_string(c.printer));
    BatchOptions options;
    options.input = c.input;
    options.output = c.output;
    options.printerType = c.printer;
    options.settings.push_back([two = c.columns == 2](Parameters& p) { p.doubleColumns = two; });
    options.destination = "printed.prn";
    std::string messages;
    ASSERT_EQ(Batch(options, messages, true), 0) << messages;
    const std::string summary = messages.substr(messages.find_last_of("\r\n", messages.size() - 2) + 1);
    EXPECT_TRUE(summary.starts_with(std::string(c.summary) + ", ")) << summary;
  }
}

// A PGN game with a move that cannot be played does not stop the file: each flaw is a warning
// with its line, the move and the game, once also in a two-column run that reads the file
// twice; the summary counts the games, and every game is printed.
TEST_F(BatchPrintTest, FlawedGamesAreWarningsAndTheRestOfTheFilePrints) {
  SaveParameters(Parameters{});
  const std::string input = std::string(VEMTRAX_TEST_DATA) + "/study_export.pgn";
  const std::string warnings = "vemtrax: " + input + ":14: 10...Kf8 cannot be played (Greek Gift: Introduction)\n" +
                               "vemtrax: " + input + ":25: 5.Nxg5 cannot be played (Mephisto_77 - K\u00f6nig)\n" +
                               "vemtrax: 2 games with moves that cannot be played\n";
  for (const int columns : {1, 2}) {
    SCOPED_TRACE(columns);
    BatchOptions options;
    options.input = input;
    options.printerType = NinePin;
    options.settings.push_back([columns](Parameters& p) { p.doubleColumns = columns == 2; });
    options.destination = "printed.prn";
    std::string messages;
    EXPECT_EQ(Batch(options, messages), 0);
    EXPECT_EQ(messages, warnings);
    const std::string printed = ReadFile(dir / "printed.prn");
    for (const char* text : {"Greek Gift: Introduction", "12.Lxg5", "Novag", "1/2-1/2"})
      EXPECT_NE(printed.find(text), std::string::npos) << text;
  }
}

// The reason comes from the port: a command that ends with part of the job unread says how much
// it took.
TEST_F(BatchPrintTest, ACommandThatTakesPartOfTheJobSaysHowMuch) {
  BatchOptions options;
  options.input = std::string(VEMTRAX_TEST_DATA) + "/games.txt";
  options.destination = "|dd of=/dev/null bs=1 count=100";
  std::string messages;
  EXPECT_EQ(Batch(options, messages), kBatchFailed);
  EXPECT_EQ(messages.rfind("vemtrax: |dd of=/dev/null bs=1 count=100: took 100 of ", 0), 0u) << messages;
}

TEST_F(BatchPrintTest, APictureIsDrawnWholeOrNotAtAll) {
  SaveParameters(Parameters{});
  BatchOptions options;
  options.input = std::string(VEMTRAX_SAMPLES) + "/classics.pgn";
  options.printerType = LaserJet;
  options.destination = "classics.pdf";
  std::string messages;
  ASSERT_EQ(Batch(options, messages), 0) << messages;
  const std::string pdf = ReadFile(dir / "classics.pdf");
  EXPECT_TRUE(pdf.starts_with("%PDF")) << pdf.substr(0, 20);

  options.input = std::string(VEMTRAX_TEST_DATA) + "/error4_block_without_diagram.txt";
  options.destination = "broken.pdf";
  EXPECT_EQ(Batch(options, messages), kBatchFailed);
  options.destination = "missing/classics.pdf";
  EXPECT_EQ(Batch(options, messages), kBatchFailed);
  EXPECT_EQ(messages, "vemtrax: missing/classics.pdf: No such file or directory\n");
  for (const fs::path& left : fs::directory_iterator(dir))
    EXPECT_TRUE(left.filename() == "classics.pdf" || fs::is_directory(left) || left.filename() == "stderr.txt") << left;
}

using book_test::ToolOutput;  // the PDF tools the book's pages are read back with

// The book writes its PDF itself: into a file ending in .pdf as into any other, and as PNG
// pages into a name ending in .png; the menu program sends the same PDF through its port.
TEST_F(BatchPrintTest, TheBookIsAPdfOfItsOwnOrPngPagesAndTheMenuPrintsItToo) {
  SaveParameters(Parameters{});
  BatchOptions options;
  options.input = std::string(VEMTRAX_SAMPLES) + "/classics.pgn";
  options.printerType = Book;
  options.destination = "classics.pdf";
  std::string messages;
  ASSERT_EQ(Batch(options, messages), 0) << messages;
  const std::string info = ToolOutput("pdfinfo " + (dir / "classics.pdf").string());
  EXPECT_NE(info.find("Title:           classics\n"), std::string::npos) << info;
  EXPECT_NE(info.find("595.28 x 841.89 pts (A4)"), std::string::npos) << info;
  const std::string text = ToolOutput("pdftotext " + (dir / "classics.pdf").string() + " -");
  EXPECT_NE(text.find("Anderssen"), std::string::npos);

  struct Case {
    std::vector<std::string> arguments;
    std::pair<int, int> pixels;
  };
  const Case cases[] = {{{"--dpi", "50"}, {413, 585}}, {{"--paper", "letter", "--dpi", "50"}, {425, 550}}};
  for (const Case& c : cases) {
    BatchOptions png;
    std::vector<std::string> arguments = c.arguments;
    arguments.insert(arguments.end(), {"--printer", "book", "-o", "pages.png", options.input});
    ASSERT_EQ(ParseBatchOptions(arguments, png), std::nullopt);
    ASSERT_EQ(Batch(png, messages), 0) << messages;
    const std::string page = ReadFile(dir / "pages-001.png");
    ASSERT_GT(page.size(), 24u);
    auto word = [&](std::size_t at) {
      int value = 0;
      for (std::size_t i = 0; i < 4; ++i) value = value * 256 + static_cast<unsigned char>(page[at + i]);
      return value;
    };
    EXPECT_EQ(std::make_pair(word(16), word(20)), c.pixels) << arguments.front();
  }

  // "Print" in the menu program, LPT1 taking the bytes.
  const fs::path exportDir = dir / "export";
  fs::create_directories(exportDir);
  fs::copy_file(options.input, exportDir / "classics.pgn");
  SetUpPrinter(exportDir, Book, InputPgn, ".pgn");
  const std::string menu = MenuBytes(exportDir / "classics.pgn", OutputKind::TextAndDiagrams);
  EXPECT_TRUE(menu.starts_with("%PDF-")) << menu.substr(0, 20);
  EXPECT_NE(menu.find("%%EOF"), std::string::npos);
  std::ofstream(dir / "menu.pdf", std::ios::binary) << menu;
  EXPECT_NE(ToolOutput("pdfinfo " + (dir / "menu.pdf").string()).find("Title:           classics\n"), std::string::npos);
}

TEST_F(BatchPrintTest, TheBooksFailuresLeaveNothingAndItsOptionsAreTheBooksAlone) {
  SaveParameters(Parameters{});
  const std::string data = VEMTRAX_TEST_DATA;
  struct Case {
    std::vector<std::string> arguments;
    std::string message;
  };
  const Case cases[] = {
      {{"--printer", "book", "-o", "book.pdf", data + "/error4_block_without_diagram.txt"},
       data + "/error4_block_without_diagram.txt:11: Cannot figure out diagram!"},
      {{"--printer", "book", "-o", "book.png", data + "/error4_block_without_diagram.txt"},
       data + "/error4_block_without_diagram.txt:11: Cannot figure out diagram!"},
      {{"--printer", "book", "-o", "missing/book.png", data + "/games.txt"}, "missing/book.png: No such file or directory"},
      {{"--printer", "laserjet", "--board-size", "60", "-o", "book.prn", data + "/games.txt"},
       "--board-size is for the book printer (--printer book)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    BatchOptions options;
    ASSERT_EQ(ParseBatchOptions(c.arguments, options), std::nullopt);
    std::string messages;
    EXPECT_EQ(Batch(options, messages), kBatchFailed);
    EXPECT_EQ(messages, "vemtrax: " + c.message + "\n");
    for (const fs::path& left : fs::directory_iterator(dir))
      EXPECT_TRUE(fs::is_directory(left) || left.filename() == "stderr.txt") << left;
  }
}

}  // namespace
