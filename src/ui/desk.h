#pragma once
// The desk: everything on the screen. The screen, the console drawing on it and reading keys,
// and who else hears of an error the dialog shows.
#include <cstdint>
#include <functional>

#include "platform/screen.h"
#include "platform/services.h"
#include "ui/console.h"
#include "ui/error_dialog.h"

struct Desk {
  Desk(Presenter& presenter, KeySource& keys, SoundClock& sound) : console(screen, presenter, keys, sound) {}
  Desk(const Desk&) = delete;
  Desk& operator=(const Desk&) = delete;

  Screen screen;
  Console console;
  // Told of every error just before its dialog waits for a key; the command line's print
  // reports the errors this way instead of on the screen.
  std::function<void(std::uint8_t code, const ErrorPlace& place, const PrinterFault& fault)> errorObserver;
};
