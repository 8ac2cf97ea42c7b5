#include "cli/batch_print.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>

#include "book/book_document.h"
#include "cli/batch_output.h"
#include "cli/batch_services.h"
#include "fonts/packed_font.h"
#include "fonts/symbol_font.h"
#include "input/input_form.h"
#include "input/reader.h"
#include "platform/cp437.h"
#include "platform/file_service.h"
#include "platform/host_paths.h"
#include "platform/part_file.h"
#include "platform/printer_ports.h"
#include "platform/signal_ending.h"
#include "print/book_print.h"
#include "print/print_dialog.h"
#include "program.h"
#include "records/printer_family.h"
#include "settings/chess_font_at_hand.h"
#include "settings/parameter_file.h"
#include "settings/settings_startup.h"
#include "ui/error_dialog.h"

namespace {

bool IsGameFlaw(std::uint8_t code) {
  return code == error_code::UnplayableMove || code == error_code::ImpossiblePosition;
}

// A diagram line that does not read with the letters set, but with a standard set, says which.
std::string LettersHint(std::string_view line) {
  switch (StandardLettersOfDiagramLine(line)) {
    case StandardLetters::English: return " (its letters read as English: --letters uk)";
    case StandardLetters::German: return " (its letters read as German: --letters de)";
    default: return {};
  }
}

// The size of a regular file that can be read, or the reason why not.
std::optional<std::uint32_t> ReadableSize(const std::string& path, std::string& problem) {
  const OpenedFile file = HostFileService().Open(path, FileKind::Regular, problem);
  if (!file) return std::nullopt;
  return static_cast<std::uint32_t>(RegularFileSize(file.get()).value_or(0));
}

// An input that is a stream (`vemtrax print <(cat games.pgn)`, a FIFO) is read once into a
// file of its own in the temporary directory, since the form is told from its start and a
// two-column print or puzzles read it twice. The file goes with the print, or with a signal.
class SpooledInput {
 public:
  ~SpooledInput() {
    if (path_.empty()) return;
    ::unlink(path_.c_str());
    ForgetPartFile(path_);
  }
  // The path to read for input: input itself when it is a regular file, else the copy; empty
  // with the reason in problem when it cannot be read.
  std::string PathFor(const std::string& input, std::string& problem) {
    const OpenedFile file = HostFileService().Open(input, FileKind::RegularOrStream, problem);
    if (!file) return {};
    if (RegularFileSize(file.get())) return input;
    const int fd = OpenPartFile(TemporaryDirectory() + "/vemtrax-input", path_);
    if (fd < 0) {
      problem = std::string("cannot copy the stream: ") + std::strerror(errno);
      path_.clear();
      return {};
    }
    std::vector<char> block(1 << 16);
    bool copied = true;
    for (std::size_t got; copied && (got = std::fread(block.data(), 1, block.size(), file.get())) > 0;) {
      for (std::size_t done = 0; copied && done < got;) {
        const ssize_t written = ::write(fd, block.data() + done, got - done);
        copied = written > 0 || (written < 0 && errno == EINTR);
        if (written > 0) done += static_cast<std::size_t>(written);
      }
    }
    if (std::ferror(file.get()) || !copied) problem = std::strerror(errno);
    ::close(fd);
    return problem.empty() ? path_ : std::string();
  }

 private:
  std::string path_;
};

// One print from the command line: the program context on batch services, the errors it
// reports, and what it has printed.
class BatchPrint {
 public:
  // options and paths are kept as references and must outlive the object, as they do in
  // RunBatchPrint, where it lives for one expression.
  BatchPrint(const BatchOptions& options, const HostPaths& paths, std::FILE* err, bool showProgress)
      : options_(options), paths_(paths), err_(err), progress_(err), showProgress_(showProgress) {}

  int Run() {
    const auto started = std::chrono::steady_clock::now();
    platform_ = std::make_unique<Platform>(Platform{presenter_, keys_, clock_, ports_, paths_});
    program_ = std::make_unique<Program>(*platform_);
    Program& program = *program_;
    program.errorObserver = [this](std::uint8_t code, const ErrorPlace& place, const PrinterFault& fault) {
      Report(code, place, fault);
    };
    program.reader.stopAtFlaw = options_.strict;

    std::string problem;
    try {
      if (!StartUp() || !OpenOutput() || !LoadFonts() || !ChooseInput()) return Failed();
      book_ ? PrintBook() : Print();
    } catch (const ProgramExit&) {
      // A fatal error: its message has been reported.
    }
    progress_.Clear();
    if (!errors_.empty()) return Failed();
    if (const std::string why = NothingPrinted(); !why.empty())
      return Fail((output_ ? output_->Name() : pngPath_) + ": the run printed no page (" + why + ")");
    if (output_ && !output_->Finish(problem)) return Fail(output_->Name() + ": " + problem);
    if (const std::uint32_t flawed = program.reader.flawedGames; flawed > 0)
      std::fprintf(err_, "vemtrax: %u game%s with moves that cannot be played\n", flawed, flawed == 1 ? "" : "s");

    if (showProgress_) {
      const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
      const unsigned diagrams = program.reader.diagramsRead, pages = program.print.pagesPrinted;
      std::fprintf(err_, "%u page%s, %u diagram%s, %.2f s", pages, pages == 1 ? "" : "s", diagrams,
                   diagrams == 1 ? "" : "s", seconds);
      if (output_ && output_->Sheets() > 0) std::fprintf(err_, "; %d sheet%s drawn", output_->Sheets(), output_->Sheets() == 1 ? "" : "s");
      std::fputc('\n', err_);
    }
    return 0;
  }

 private:
  // What the error dialog would show, as a line on standard error; the dialog is cancelled. A
  // PGN game's flaw is a warning, printed at once, unless --strict makes it an error.
  void Report(std::uint8_t code, const ErrorPlace& place, const PrinterFault& fault) {
    Program& program = *program_;
    keys_.AnswerNextWithEsc();
    const ErrorText text = ErrorTextFor(code, place.lineNumber, place.fileName);
    std::string message = text.message;
    // The run fails here (a flawed game only with --strict): a command must not see a normal
    // end of the cut job.
    if (output_ && (!IsGameFlaw(code) || options_.strict)) output_->Port(0).Cancel();
    if (IsGameFlaw(code)) {
      const ReaderState& reader = program.reader;
      std::string line = options_.input + ":" + std::to_string(place.lineNumber) + ": " +
                         (code == error_code::UnplayableMove ? reader.flawWritten + " cannot be played"
                                                             : std::string("the set-up position cannot arise"));
      if (!reader.flawGame.empty()) line += " (" + Cp437ToUtf8(reader.flawGame) + ")";
      if (options_.strict) {
        errors_.push_back(line);
      } else {
        progress_.Clear();
        std::fprintf(err_, "vemtrax: %s\n", line.c_str());
      }
    } else if (program.reader.noGameFound && code != error_code::UnexpectedEnd) {
      // The form's error for a file without a game ("Cannot figure out diagram!") says nothing
      // of what went wrong.
      constexpr const char* kFormNames[] = {"DOC", "TXT", "PGN"};
      const std::uint8_t form = program.parameters.inputIsTxt;
      errors_.push_back(options_.input + ": no game found (read in " + (form < 3 ? kFormNames[form] : "DOC") + " form)");
    } else if (code < error_code::PrinterTimeOut) {
      // "Line 12: Header not found!" becomes "game.txt:12: Header not found!".
      const std::string prefix = "Line " + std::to_string(place.lineNumber) + ": ";
      if (message.starts_with(prefix)) message.erase(0, prefix.size());
      if (code == error_code::BadDiagram) message += LettersHint(program.reader.currentLine);
      errors_.push_back(options_.input + ":" + std::to_string(place.lineNumber) + ": " + message);
    } else if (code <= error_code::PrinterOutOfPaper) {
      // The ports tell the system's reason ("took 1,000 of 21,512 bytes").
      errors_.push_back(output_->Name() + ": " + (fault.reason.empty() ? message : fault.reason));
    } else if (code == error_code::ParameterFileDamaged) {
      errors_.push_back(program.parameterFilePath + ": " + message);
    } else {
      errors_.push_back(message);
    }
  }

  // Why a run that met no error still printed nothing, as diagram sheets without a diagram
  // or a page range past the last page; empty when it printed.
  std::string NothingPrinted() const {
    const Program& program = *program_;
    if (program.print.pagesPrinted > 0) return {};
    if (program.print.pageRangeOn)
      return "no page in --pages " + std::to_string(program.print.fromPage) + "-" + std::to_string(program.print.toPage);
    if (program.reader.diagramsRead == 0 && !program.print.printText) return "no diagram in " + options_.input;
    return {};
  }

  // For Run itself, where the result is the exit status. The steps use Refuse, which only returns
  // false and leaves the printing to Run, so that the message appears once.
  int Fail(const std::string& message) {
    errors_.push_back(message);
    return Failed();
  }

  bool Refuse(const std::string& message) {
    errors_.push_back(message);
    return false;
  }

  int Failed() {
    progress_.Clear();
    // There is no output yet when opening it was what failed.
    if (output_) output_->Discard();
    // The first error is the cause; what the run met after it follows from it.
    std::fprintf(err_, "vemtrax: %s\n", errors_.front().c_str());
    return kBatchFailed;
  }

  // Where the pages go: the destination of -o, else standard output when it is not a terminal,
  // else the input's name with .prn (.pdf for the book). The book writes PDF itself, so a file
  // ending in .pdf takes its bytes as they are; one ending in .png gets its pages drawn.
  bool OpenOutput() {
    book_ = FamilyOf(program_->parameters.printerType).typesetsPdf;
    if (!book_ && !options_.book.given.empty())
      return Refuse(options_.book.given.front() + " is for the book printer (--printer book)");
    std::string destination = options_.destination;
    if (destination.empty()) {
      destination = DefaultDestination(options_.input, ::isatty(STDOUT_FILENO) == 1);
      if (book_ && destination != "-") destination.replace(destination.size() - 4, 4, ".pdf");
    }
    std::string problem;
    if (book_ && destination != "-" && destination.ends_with(".png")) {
      pngPath_ = DestinationFor(0, destination.c_str(), paths_.startDir).path;
      // Told now, so that a wrong directory is not found after the whole run.
      const std::string part = CreatePartFile(PngPageName(pngPath_, 1), problem);
      if (part.empty()) return Refuse(destination + ": " + problem);
      std::remove(part.c_str());
      return true;
    }
    output_ = BatchOutput::Open(destination, paths_.startDir,
                                [this] { return program_ ? program_->parameters.printerType : std::int8_t{-1}; }, problem,
                                !book_);
    if (!output_) return Refuse(destination + ": " + problem);
    return true;
  }

  // The menu program's start-up without the screen: defaults, the parameters, the options.
  bool StartUp() {
    Program& program = *program_;
    program.console.InitScreen();
    program.startDirectory = paths_.startDir.empty() || paths_.startDir.back() == '/' ? paths_.startDir : paths_.startDir + "/";
    if (options_.parameterFile.empty()) {
      SettingsStartUp(program);
    } else {
      const std::string& path = options_.parameterFile;
      program.parameterFilePath = path;
      std::string problem;
      if (!ReadableSize(path, problem)) return Refuse(path + ": " + problem);
      program.parameters = Parameters{};
      if (ReadParameterFile(path, program.parameters) != ParameterLoad::Loaded)
      {
        ShowError(program, error_code::ParameterFileDamaged);
        program.abortFlag = true;
      }
    }
    if (!errors_.empty()) return false;
    // Popups give back the whole screen when they close, as after the menu's start-up.
    program.screen.SetWindow(TextWindow{});
    program.console.RecordCurrentWindow();
    Parameters& p = program.parameters;
    if (options_.printerType) p.printerType = *options_.printerType;
    for (const auto& set : options_.settings) set(p);
    return true;
  }

  bool LoadFonts() {
    Program& program = *program_;
    const std::int8_t type = program.parameters.printerType;
    if (book_) {  // the book draws its boards and signs with fonts of the system
      outputKind_ = options_.output.value_or(OutputKind::TextAndDiagrams);
      return true;
    }
    program.symbolFontPath = options_.symbolFont.empty() ? SymbolFontPath(paths_) : options_.symbolFont;
    if (FamilyOf(type).takesSymbolFont) {
      std::string problem;
      if (ReadableSize(program.symbolFontPath, problem)) {
        LoadPackedFont(program, program, paths_.homeDir, kSymbolFontSlot, program.symbolFontPath);
        if (!errors_.empty()) return false;
      } else if (!options_.symbolFont.empty()) {
        return Refuse(options_.symbolFont + ": " + problem);
      } else {
        // As Esc at the start-up's question: the page is printed without its symbols.
        std::fprintf(err_, "vemtrax: %s not found; the symbols are left out\n", kSymbolFontName);
      }
    }

    const bool fontWanted = options_.output.value_or(OutputKind::TextAndDiagrams) != OutputKind::PureText;
    std::string font = options_.chessFont;
    const ChessFontFamily* family = ChessFontFamilyOf(type);
    const std::string shipped = family != nullptr ? std::string(family->shippedFont) : std::string();
    if (font.empty() && fontWanted) font = FindDataFile(paths_, shipped).value_or("");
    if (font.empty()) {
      if (options_.output && fontWanted) return Refuse("no chess font: " + shipped + " was not found; name one with --font");
      // As the Print dialog offers only "pure text" while no chess font is loaded.
      if (fontWanted) std::fprintf(err_, "vemtrax: %s not found; printing pure text\n", shipped.c_str());
      outputKind_ = OutputKind::PureText;
      return true;
    }
    std::string problem;
    const std::optional<std::uint32_t> size = ReadableSize(font, problem);
    if (!size) return Refuse(font + ": " + problem);
    if (family != nullptr) LoadChessFontFile(ChessFontLoadingOf(program), *family, font, *size);
    if (!errors_.empty()) return false;
    if (program.chessFont.glyphRows < 2) return Refuse(font + ": not a chess font for this printer");
    TakeLoadedChessFont(ChessFontLoadingOf(program));
    outputKind_ = options_.output.value_or(OutputKind::TextAndDiagrams);
    return true;
  }

  bool ChooseInput() {
    Program& program = *program_;
    std::string problem;
    const std::string input = spooledInput_.PathFor(options_.input, problem);
    if (input.empty()) return Refuse(options_.input + ": " + problem);
    const std::optional<std::uint32_t> size = ReadableSize(input, problem);
    if (!size) return Refuse(options_.input + ": " + problem);
    if (output_ && output_->WouldReplace(input)) return Refuse(output_->Name() + ": would replace the file to print");
    inputSize_ = *size;
    program.parameters.inputIsTxt = options_.form ? *options_.form : InputFormOf(input);
    // As the Print dialog offers puzzles only for PGN files.
    if (outputKind_ == OutputKind::Puzzles && program.parameters.inputIsTxt != InputPgn)
      return Refuse(options_.input + ": puzzles are printed from PGN files only");
    program.fileName = input;
    return true;
  }

  // The Print dialog's answers, then its reading window and the run.
  void Print() {
    Program& program = *program_;
    AnswerPrintDialog();
    WatchProgress();
    PrintInReadingWindow(program);
    presenter_.draw = nullptr;
  }

  // The book's run: its PDF through the output's port, or its pages as PNG files.
  void PrintBook() {
    Program& program = *program_;
    AnswerPrintDialog();
    const BookOptions& choices = options_.book;
    BookSettings settings;
    settings.boardSize = choices.boardSize;
    settings.figurines = choices.figurines;
    settings.language = choices.language;
    settings.title = choices.title.empty() ? std::filesystem::path(options_.input).stem().string() : choices.title;
    if (!program.reader.input.Open(program.fileName)) {
      ShowError(program, error_code::FileMissing, {.fileName = program.fileName});
      return;
    }
    WatchProgress();
    std::unique_ptr<BookDocument> pages;
    if (!pngPath_.empty()) pages = BookDocument::ToPng(choices.paper, pngPath_, choices.dpi);
    const BookRunResult result =
        pages ? RunBookIntoDocument(program, *pages, settings, program.bookTools)
              : RunBookOnPort(program, settings, choices.paper, program.bookTools);
    presenter_.draw = nullptr;
    program.reader.input.Close();
    program.print.pagesPrinted = static_cast<decltype(program.print.pagesPrinted)>(result.pages);
    if (!result.problem.empty()) errors_.push_back(result.problem);
    if (errors_.empty() && result.pages == 0) errors_.push_back(options_.input + ": nothing to print");
    if (pages && errors_.empty() && !pages->Finish()) errors_.push_back(pages->Problem());
  }

  void AnswerPrintDialog() {
    Program& program = *program_;
    PrintState& print = program.print;
    SetOutputKind(print, outputKind_);
    print.fromPage = options_.fromPage;
    print.toPage = options_.toPage;
    // As in the Print dialog, which asks for pages only when it prints text.
    SetPageRange(print, options_.pageRangeOn && print.printText);
  }

  void WatchProgress() {
    if (showProgress_) {
      presenter_.draw = [this] {
        const Program& running = *program_;
        const double share = inputSize_ == 0 ? 1.0 : static_cast<double>(running.reader.input.Offset()) / inputSize_;
        progress_.Show(share, running.print.pagesPrinted, running.reader.gamesRead, !running.print.leftColumnPass && running.print.inlineDiagrams);
      };
    }
  }

  const BatchOptions& options_;
  const HostPaths& paths_;
  std::FILE* err_;
  BatchPresenter presenter_;
  BatchKeys keys_;
  BatchClock clock_;
  ProgressLine progress_;
  bool showProgress_;
  // The ports of the run are those of the output, opened once the settings tell the printer.
  class OutputPorts : public PrinterPorts {
   public:
    explicit OutputPorts(BatchPrint& print) : print_(print) {}
    PrinterPort& Port(int port) override { return print_.output_->Port(port); }

   private:
    BatchPrint& print_;
  };

  std::unique_ptr<BatchOutput> output_;
  OutputPorts ports_{*this};
  bool book_ = false;
  std::string pngPath_;  // the book's PNG pages: "book.png" for book-001.png, ...
  std::unique_ptr<Platform> platform_;
  std::unique_ptr<Program> program_;
  std::vector<std::string> errors_;
  OutputKind outputKind_ = OutputKind::PureText;
  std::uint64_t inputSize_ = 0;
  SpooledInput spooledInput_;
};

}  // namespace

int RunBatchPrint(const BatchOptions& options, const HostPaths& paths, std::FILE* err, bool showProgress) {
  return BatchPrint(options, paths, err, showProgress).Run();
}

int BatchPrintMain(const std::vector<std::string>& arguments) {
  BatchOptions options;
  if (const auto problem = ParseBatchOptions(arguments, options)) {
    std::fprintf(stderr, "vemtrax print: %s (see vemtrax print --help)\n", problem->c_str());
    return kBatchUsage;
  }
  if (options.help) {
    std::fputs(kBatchHelp, stdout);
    return 0;
  }
  // A reader of standard output or a command that goes away must show as a write error.
  std::signal(SIGPIPE, SIG_IGN);
  // Ended from outside, the print ends its commands and leaves no part file.
  InstallTerminatingHandler(EndWorkAndDie);
  const bool showProgress = options.progress || ::isatty(STDERR_FILENO) == 1;
  return RunBatchPrint(options, DiscoverHostPaths(), stderr, showProgress);
}
