#pragma once
// The host services of a print from the command line: no terminal, a key source that takes
// every question with Enter (so Yes to the column questions) and every error with Esc, a clock
// that does not wait, and a presenter that shows nothing or a progress line.
#include <chrono>
#include <cstdio>
#include <functional>

#include "platform/services.h"

class BatchKeys : public KeySource {
 public:
  KeyCode ReadKey() override;
  // The next key read closes an error dialog: it cancels.
  void AnswerNextWithEsc() { cancelNext_ = true; }

 private:
  bool cancelNext_ = false;
};

class BatchClock : public SoundClock {
 public:
  void Tone(unsigned, unsigned) override {}
  void Delay(unsigned) override {}
  std::uint64_t NowMilliseconds() override;
};

// Calls `draw` at most every tenth of a second while the program works; draws nothing itself.
class BatchPresenter : public Presenter {
 public:
  void Present(const Screen&) override;
  bool IsMonochrome() const override { return true; }
  std::function<void()> draw;

 private:
  std::chrono::steady_clock::time_point last_{};
};

// One line on a terminal, written over in place and cleared at the end.
class ProgressLine {
 public:
  explicit ProgressLine(std::FILE* out) : out_(out) {}
  // "[#####.....]  42%  12 pages  7 games", and which pass of a two-column print it is.
  void Show(double shareRead, unsigned pages, unsigned games, bool rightColumns);
  void Clear();

 private:
  std::FILE* out_;
  int shownLength_ = 0;  // the longest line shown since the last clearing
};
