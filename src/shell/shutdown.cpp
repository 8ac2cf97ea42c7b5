#include "shell/shutdown.h"

#include <new>
#include <unistd.h>

#include "program.h"
#include "shell/main_menu.h"
#include "shell/startup.h"
#include "ui/error_dialog.h"

void ShutDown(Console& console, const std::string& startDirectory) {
  console.SetCursorShape(3);
  console.UseColors(7, 0);
  console.screen().SetWindow(TextWindow{});
  console.screen().ClearWindow();
  console.Present();

  // The file picker may have changed directory; the root stays "/".
  std::string dir = startDirectory;
  if (dir.size() > 1 && dir.back() == '/') dir.pop_back();
  if (!dir.empty() && ::chdir(dir.c_str()) != 0) {
    // The directory may be gone; there is nothing left to tell the user about it.
  }
}

int RunProgram(Program& program) {
  try {
    StartUp(program);
    MainMenu(program);
  } catch (const std::bad_alloc&) {
    ShowError(program, error_code::OutOfMemory);  // ends the program
  }
  ShutDown(program.console, program.startDirectory);
  return 0;
}
