// Vemtrax: prints ChessBase text exports on seven printer models.
#include <clocale>
#include <cstdio>
#include <cstring>
#include <memory>
#include <new>
#include <string>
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
    "Prints ChessBase text exports (TXT and DOC) as book pages or diagram sheets.\n"
    "Without arguments, a full-screen program for a terminal of at least 80 x 25.\n"
    "  --help     this text\n"
    "  --version  the version\n";

}  // namespace

int main(int argc, char** argv) {
  if (argc > 1 && std::strcmp(argv[1], "print") == 0) return BatchPrintMain(std::vector<std::string>(argv + 2, argv + argc));
  if (argc > 1) {
    if (argc == 2 && std::strcmp(argv[1], "--help") == 0) {
      std::fputs(kUsage, stdout);
      return 0;
    }
    if (argc == 2 && std::strcmp(argv[1], "--version") == 0) {
      std::puts(kVersion);
      return 0;
    }
    std::fputs(kUsage, stderr);
    return 2;
  }

  std::setlocale(LC_ALL, "");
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
  MenuPrinterPorts ports(hostPorts, paths.startDir,
                         [&parameters] { return parameters ? parameters->printerType : std::int8_t{-1}; });
  Platform platform{presenter, keys, sound, ports, paths};

  int status = 0;
  try {
    const auto program = std::make_unique<Program>(platform);
    // A printer that is slow to take the bytes must not freeze the reading window's progress,
    // nor keep the user from stopping the run.
    hostPorts.SetWaitHook([&console = program->console] { console.Pulse(); });
    parameters = &program->parameters;
    status = RunProgram(*program);
  } catch (const ProgramExit& exit) {
    status = exit.status;
  } catch (const std::exception& failure) {
    hostPorts.SetWaitHook(nullptr);
    session.Close();
    std::fprintf(stderr, "vemtrax: %s\n", failure.what());
    return 1;
  }
  hostPorts.SetWaitHook(nullptr);  // the program it showed is gone
  session.Close();
  return status;
}
