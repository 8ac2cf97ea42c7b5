// Vemtrax: prints ChessBase text exports on seven printer models.
#include <clocale>
#include <cstdio>
#include <cstring>
#include <memory>
#include <new>
#include <string>
#include <string_view>
#include <vector>

#include "cli/batch_print.h"
#include "platform/host_paths.h"
#include "platform/menu_ports.h"
#include "platform/printer_ports.h"
#include "platform/terminal.h"
#include "program.h"
#include "shell/shutdown.h"

namespace {

constexpr const char* kVersion = "vemtrax 1.26";
constexpr const char* kUsage =
    "Usage: vemtrax\n"
    "       vemtrax print [OPTIONS] FILE   (see vemtrax print --help)\n"
    "       vemtrax --help | --version\n"
    "Prints chess games from ChessBase text exports (the TXT and DOC forms) and PGN files as\n"
    "book pages or diagram sheets, on 9-pin, 24-pin, DeskJet, LaserJet and Canon printers.\n"
    "Without arguments, a full-screen program for a terminal of at least 80 x 25.\n"
    "\n"
    "  --help     this text\n"
    "  --version  the version\n"
    "\n"
    "Environment:\n"
    "  VEMTRAX_LPT1, VEMTRAX_LPT2, VEMTRAX_LPT3\n"
    "             where the printer ports lead: a file or device, or \"|command args\" (run\n"
    "             without a shell); a path ending in .pdf gets the pages drawn as PDF when\n"
    "             the print is over; unset or empty: LPT1.PRN (LPT2.PRN, LPT3.PRN) in the\n"
    "             directory the program was started in\n"
    "  NO_COLOR   any value: no colours on the screen\n"
    "\n"
    "Files:\n"
    "  VEMTRAX.PAR  the settings: beside the program if there, else in $XDG_CONFIG_HOME/vemtrax/\n"
    "               (~/.config/vemtrax/); \"Save parameters\" writes the file read at start\n"
    "  chess-fonts  the last chess font of each printer family, in $XDG_STATE_HOME/vemtrax/\n"
    "               (~/.local/state/vemtrax/)\n"
    "  CBSYM.DPK and the shipped chess fonts (BOOK27.XFG, BOOK24.QFG, BOOK40.DFG, ...) are\n"
    "               looked for beside the program, then in <prefix>/share/vemtrax/\n"
    "\n"
    "Exit status: 0 when the program ends (by \"Quit\", or after an error that ends it); 1\n"
    "without a terminal or when the screen cannot be set up; 2 for a wrong command line;\n"
    "128 + N when ended by signal N. vemtrax print: 0 when the file was printed, 1 for an\n"
    "error, 2 for a wrong command line.\n";

// The command line is none of the forms of the usage: says what is wrong with it.
void ReportWrongCommandLine(int argc, char** argv) {
  // Needs at least one argument; main calls this only when argc is above 1.
  const std::string_view first = argv[1];
  // A valid first word is not the one to blame: "--help extra" names "extra", while "foo bar"
  // names "foo".
  const std::string_view wrong = argc > 2 && (first == "--help" || first == "--version") ? argv[2] : first;
  // A string_view is printed by length, as printf's %s would otherwise rely on a terminating zero.
  std::fprintf(stderr, "vemtrax: %s %.*s\n", wrong.starts_with('-') ? "unknown option" : "unexpected argument",
               static_cast<int>(wrong.size()), wrong.data());
  std::fputs(kUsage, stderr);
}

}  // namespace

int main(int argc, char** argv) {
  // Handled before anything touches the terminal, so batch printing does not need one. The program
  // name and "print" are dropped; with nothing after them the vector is empty.
  if (argc > 1 && std::strcmp(argv[1], "print") == 0) return BatchPrintMain(std::vector<std::string>(argv + 2, argv + argc));
  if (argc > 1) {
    // The exact count matters: "--help" with a further word falls through to the error below and
    // returns 2.
    if (argc == 2 && std::strcmp(argv[1], "--help") == 0) {
      std::fputs(kUsage, stdout);
      return 0;
    }
    if (argc == 2 && std::strcmp(argv[1], "--version") == 0) {
      std::puts(kVersion);
      return 0;
    }
    ReportWrongCommandLine(argc, argv);
    return 2;
  }

  // Takes the character set from the user's environment; without this call a C program stays in
  // the "C" locale.
  std::setlocale(LC_ALL, "");
  TerminalSession session;
  std::string reason;
  // On failure the reason goes to stderr and the program ends before any of the objects below are
  // built.
  if (!session.Open(reason)) {
    std::fprintf(stderr, "vemtrax: %s\n", reason.c_str());
    return 1;
  }

  const HostPaths paths = DiscoverHostPaths();
  // The objects from here on hold on to earlier ones, so the order of declaration counts: they are
  // destroyed in reverse, each before what it refers to.
  TerminalPresenter presenter(session);
  TerminalKeys keys(session, presenter);
  TerminalSound sound;
  HostPrinterPorts hostPorts(paths.startDir);
  const Parameters* parameters = nullptr;  // the PDF ports draw for the printer chosen at the time
  // The lambda captures the pointer variable by reference and reads it at each call. It thus
  // answers -1 until the program exists, and afterwards follows a model changed in the Options
  // dialog.
  MenuPrinterPorts ports(hostPorts, paths.startDir,
                         [&parameters] { return parameters ? parameters->printerType : std::int8_t{-1}; });
  Platform platform{presenter, keys, sound, ports, paths};

  int status = 0;
  try {
    // Lives inside the try block, so it is already destroyed when a handler or the code after the
    // block runs.
    const auto program = std::make_unique<Program>(platform);
    // A printer that is slow to take the bytes must not freeze the reading window's progress,
    // nor keep the user from stopping the run.
    hostPorts.SetWaitHook([&console = program->console] { console.Pulse(); });
    parameters = &program->parameters;
    status = RunProgram(*program);
  } catch (const ProgramExit& exit) {
    // An exit by exception is an ordinary end here: it supplies the status and goes on to the same
    // closing steps as a normal return.
    status = exit.status;
  } catch (const std::exception& failure) {
    // Unwinding has destroyed the program and the console the hook refers to, so the hook must go
    // before the ports can call it again.
    hostPorts.SetWaitHook(nullptr);
    // The screen is given back first, so that the message is printed on the normal terminal.
    session.Close();
    std::fprintf(stderr, "vemtrax: %s\n", failure.what());
    return 1;
  }
  hostPorts.SetWaitHook(nullptr);  // the program it showed is gone
  session.Close();
  return status;
}
