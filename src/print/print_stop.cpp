#include "print/print_stop.h"

#include <optional>

#include "drivers/port.h"
#include "drivers/print_run.h"
#include "ui/input_field.h"

namespace {

constexpr char kQuestion[] = "Stop printing? ";
constexpr int kQuestionColumn = 5;
constexpr int kAnswerColumn = kQuestionColumn + sizeof kQuestion - 1;
constexpr int kPopupWidth = kAnswerColumn + 9;  // "Yes/No" and a margin

// True when the user answers Yes; the screen, the cursor and the colours are as before.
bool AskStop(Console& console) {
  Screen& screen = console.screen();
  const KeyCode keyBefore = console.lastKey;
  const int column = screen.WhereX(), row = screen.WhereY();
  const std::uint8_t attribute = screen.attribute();

  console.OpenWindow((Screen::kColumns - kPopupWidth) / 2, 11, kPopupWidth, 3, "", "");
  console.UseWindowColors();
  screen.WriteAt(kQuestionColumn, 2, kQuestion);
  const bool yes = AskYesNo(console, kAnswerColumn, 2) && console.lastKey != keys::Esc;
  console.CloseWindow();

  screen.GotoXY(column, row);
  screen.SetAttribute(attribute);
  console.lastKey = keyBefore;  // the run goes on as if nothing had been asked
  return yes;
}

}  // namespace

void WatchForStop(PrintRun& run) {
  Console& console = run.console;
  if (run.cancelled) return;  // nothing more is sent anyway
  bool escTyped = false;
  while (const std::optional<KeyCode> key = console.PollKey())
    if (*key == keys::Esc) {
      escTyped = true;
      break;
    }
  if (escTyped && AskStop(run.console)) StopPrinting(run);
}

StopWatchDuringRun::StopWatchDuringRun(PrintRun& run) : run_(run) {
  run.console.whileWorking = [&run] { WatchForStop(run); };
}

StopWatchDuringRun::~StopWatchDuringRun() { run_.console.whileWorking = nullptr; }

void StopWatchDuringRun::DropTypedKeys() {
  while (run_.console.PollKey()) {
  }
}
