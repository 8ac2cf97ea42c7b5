#pragma once
// The program context: every piece of program-wide state, created once by main and afresh by
// every test. There are no mutable globals.
#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "book/book_run.h"
#include "drivers/print_run.h"
#include "fonts/loaded_fonts.h"
#include "input/read_pass.h"
#include "platform/services.h"
#include "settings/chess_font_at_hand.h"
#include "settings/settings.h"
#include "ui/desk.h"
#include "ui/error_dialog.h"

// Every piece of program-wide state, made of the parts the rooms take one at a time: the desk
// for the screen, the settings, the loaded fonts, the print run the drivers see and the read
// pass of the readers.
struct Program : Desk, Settings, LoadedFonts, PrintRun, ReadPass {
  // The drivers are given faultDialog, built below, and turn to it only during a print run.
  explicit Program(Platform& platform)
      : Desk(platform.presenter, platform.keys, platform.sound),
        PrintRun(platform.ports, faultDialog, Desk::console, Settings::parameters, *this),
        ReadPass(*this, *this),
        platform(platform) {}

  // The print run refers to the desk's console and to the settings' parameters.
  using Desk::console;
  using Settings::parameters;

  Platform& platform;

  std::string startDirectory;      // the directory current at start, ending with "/"
  std::string startFile;           // `vemtrax FILE`: the Print dialog opens at start, on this file
  std::array<std::uint8_t, 5> menuColumns{};  // screen column of each main menu item

  // What the last PDF book was set with (faces, patterns): the next one uses them again.
  std::unique_ptr<BookTools> bookTools;

  // The error dialog, the drivers' PrinterFaults.
  FaultDialog faultDialog{*this};

  KeyCode& lastKey() { return console.lastKey; }
};

// What the chess font loaders take of the program.
inline ChessFontLoading ChessFontLoadingOf(Program& program) {
  return {program, program, program.platform.paths, program.parameters.printerType};
}
