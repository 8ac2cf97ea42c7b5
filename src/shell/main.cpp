// Vemtrax: prints ChessBase text exports on seven printer models.
#include <algorithm>
#include <clocale>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <new>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cli/batch_print.h"
#include "input/input_form.h"
#include "platform/host_paths.h"
#include "platform/menu_ports.h"
#include "platform/printer_ports.h"
#include "platform/terminal.h"
#include "program.h"
#include "records/printer_family.h"
#include "shell/shutdown.h"

namespace {

constexpr const char* kVersion = "vemtrax 1.26";
constexpr const char* kUsage =
    "Usage: vemtrax [FILE]\n"
    "       vemtrax print [OPTIONS] FILE   (see vemtrax print --help)\n"
    "       vemtrax --help | --version\n"
    "Prints chess games from ChessBase text exports (the TXT and DOC forms) and\n"
    "PGN files as book pages or diagram sheets, on 9-pin, 24-pin, DeskJet, LaserJet\n"
    "and Canon printers, or as a typeset PDF book. Without \"print\", a full-screen\n"
    "program for a terminal of at least 80 x 25; given a FILE (.txt, .doc or .pgn),\n"
    "it starts with the Print dialog open and the file list in FILE's directory, on\n"
    "FILE.\n"
    "\n"
    "  --help     this text\n"
    "  --version  the version\n"
    "\n"
    "Environment:\n"
    "  VEMTRAX_LPT1, VEMTRAX_LPT2, VEMTRAX_LPT3\n"
    "             where the printer ports lead: a file or device, or \"|command\n"
    "             args\" (run without a shell); a path ending in .pdf gets the\n"
    "             pages drawn as PDF when the print is over; unset or empty:\n"
    "             LPT1.PRN (LPT2.PRN, LPT3.PRN) in the directory the program was\n"
    "             started in\n"
    "  NO_COLOR   any value: no colours on the screen\n"
    "\n"
    "Files:\n"
    "  VEMTRAX.PAR  the settings: beside the program if there, else in\n"
    "               $XDG_CONFIG_HOME/vemtrax/ (~/.config/vemtrax/); \"Save\n"
    "               parameters\" writes the file read at start\n"
    "  chess-fonts  the last chess font of each printer family, in\n"
    "               $XDG_STATE_HOME/vemtrax/ (~/.local/state/vemtrax/)\n"
    "  CBSYM.DPK and the shipped chess fonts (BOOK36.XFG, BOOK24.QFG, BOOK40.DFG,\n"
    "               ...) are looked for beside the program, then in\n"
    "               <prefix>/share/vemtrax/\n"
    "\n"
    "Exit status: 0 when the program ends (by \"Quit\", or after an error that ends\n"
    "it); 1 without a terminal or when the screen cannot be set up; 2 for a wrong\n"
    "command line or a FILE that cannot be printed; 128 + N when ended by signal N.\n"
    "vemtrax print: 0 when the file was printed, 1 for an error, 2 for a wrong\n"
    "command line, 128 + N when ended by signal N.\n";

bool IsHelpOrVersion(std::string_view argument) { return argument == "--help" || argument == "--version"; }

// The command line is none of the forms of the usage: says what is wrong with it.
void ReportWrongCommandLine(int argc, char** argv) {
  // The search cannot run to the end: main comes here only when some argument is neither --help
  // nor --version, so the result can be dereferenced. For `vemtrax --help -x` it finds -x.
  const std::string_view wrong = *std::find_if_not(argv + 1, argv + argc, IsHelpOrVersion);
  // A string_view need not end in a NUL, so the length goes along with the pointer; %.*s wants it
  // as an int.
  std::fprintf(stderr, "vemtrax: %s %.*s\n", wrong.starts_with('-') ? "unknown option" : "unexpected argument",
               static_cast<int>(wrong.size()), wrong.data());
  std::fputs(kUsage, stderr);
}

// `vemtrax FILE`: the file's absolute path, or a message and nothing when it is no file to print.
std::optional<std::string> StartFile(const std::string& argument) {
  namespace fs = std::filesystem;
  std::error_code error;
  // The overload with an error code reports through the status instead of throwing. It follows
  // links, so a link to a regular file is accepted.
  const fs::file_status status = fs::status(argument, error);
  // The tests run in this order and the first that fails gives the message: a directory called
  // games.pgn is "not a regular file", and its ending is not looked at.
  const char* problem = !fs::exists(status)            ? "no such file"
                        : !fs::is_regular_file(status) ? "not a regular file"
                        : !InputFormOfName(argument)   ? "not a .txt, .doc or .pgn file"
                                                       : nullptr;
  if (problem) {
    std::fprintf(stderr, "vemtrax: %s: %s\n", argument.c_str(), problem);
    return std::nullopt;
  }
  // Absolute, because the current directory may change while the program runs. The normal form is
  // worked out from the text alone: in /home/u, ../g/./a.pgn becomes /home/g/a.pgn.
  return fs::absolute(argument, error).lexically_normal().string();
}

}  // namespace

int main(int argc, char** argv) {
  // Tested before anything else, so batch printing opens no terminal session here. The arguments
  // after "print" are passed on, an empty list if there are none, and the result is the exit
  // status.
  if (argc > 1 && std::strcmp(argv[1], "print") == 0) return BatchPrintMain(std::vector<std::string>(argv + 2, argv + argc));
  std::string startFile;
  // Only a single argument without a leading dash is taken for a file; two file names go to the
  // usage message below. An empty argument comes in here too and is refused by StartFile as no
  // such file.
  if (argc == 2 && argv[1][0] != '-') {
    const std::optional<std::string> file = StartFile(argv[1]);
    if (!file) return 2;
    startFile = *file;
  } else if (argc > 1) {
    // --help and --version in any number and order: the help wins, as in most programs.
    if (std::all_of(argv + 1, argv + argc, IsHelpOrVersion)) {
      if (std::any_of(argv + 1, argv + argc, [](std::string_view a) { return a == "--help"; }))
        std::fputs(kUsage, stdout);
      else
        std::puts(kVersion);
      return 0;
    }
    ReportWrongCommandLine(argc, argv);
    return 2;
  }

  // A C++ program begins in the "C" locale; this takes the user's from the environment before the
  // terminal is opened.
  std::setlocale(LC_ALL, "");
  // Declared ahead of the presenter and the keys, which are built on it, so that it is destroyed
  // after them.
  TerminalSession session;
  std::string reason;
  if (!session.Open(reason)) {
    std::fprintf(stderr, "vemtrax: %s\n", reason.c_str());
    return 1;
  }

  const HostPaths paths = DiscoverHostPaths();
  TerminalPresenter presenter(session);
  TerminalKeys keys(session, presenter);
  TerminalSound sound;
  HostPrinterPorts hostPorts(paths.startDir);
  const Parameters* parameters = nullptr;  // the PDF ports draw for the printer chosen at the time
  // The ports are made before the program exists, so the two lambdas hold the pointer variable by
  // reference and look through it at each call. Until it is set below they answer -1 and false.
  MenuPrinterPorts ports(
      hostPorts, paths.startDir, [&parameters] { return parameters ? parameters->printerType : std::int8_t{-1}; },
      [&parameters] { return parameters && FamilyOf(parameters->printerType).typesetsPdf; });
  Platform platform{presenter, keys, sound, ports, paths};

  int status = 0;
  try {
    // The program lives only inside this block: it is destroyed before a handler or the code after
    // the block runs, while the session and the ports, declared outside, outlive it.
    const auto program = std::make_unique<Program>(platform);
    // A printer that is slow to take the bytes must not freeze the reading window's progress,
    // nor keep the user from stopping the run.
    hostPorts.SetWaitHook([&console = program->console] { console.Pulse(); });
    parameters = &program->parameters;
    program->startFile = startFile;
    status = RunProgram(*program);
  } catch (const ProgramExit& exit) {
    // Falls through to the clean-up after the handlers, so an early exit closes the session just
    // as a normal end does.
    status = exit.status;
  } catch (const std::exception& failure) {
    // The hook refers to the console of a program that is destroyed by now, so it is removed
    // first. The session is closed before the message is printed, so that the message goes to the
    // ordinary terminal and not into the full-screen display.
    hostPorts.SetWaitHook(nullptr);
    session.Close();
    std::fprintf(stderr, "vemtrax: %s\n", failure.what());
    return 1;
  }
  hostPorts.SetWaitHook(nullptr);  // the program it showed is gone
  session.Close();
  return status;
}
