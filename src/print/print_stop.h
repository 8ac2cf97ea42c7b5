#pragma once
// Stopping a print run from the keyboard: while a run works, Esc asks "Stop printing?"; Yes
// stops it as Esc in the printer-fault dialog does. Other keys typed meanwhile are dropped.
struct PrintRun;

// Looks at the keys typed since the last look; called whenever the run shows the screen.
void WatchForStop(PrintRun& run);

// Watches for the stop from construction to destruction (one print run).
class StopWatchDuringRun {
 public:
  explicit StopWatchDuringRun(PrintRun& run);
  ~StopWatchDuringRun();
  // The run is over: keys typed since the last look are dropped too, not left for the menu.
  void DropTypedKeys();
  StopWatchDuringRun(const StopWatchDuringRun&) = delete;
  StopWatchDuringRun& operator=(const StopWatchDuringRun&) = delete;

 private:
  PrintRun& run_;
};
