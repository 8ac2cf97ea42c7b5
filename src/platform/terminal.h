#pragma once
// The real terminal: an ncursesw session that shows the cell buffer (TerminalPresenter) and
// reads the keyboard as raw bytes through the key decoder (TerminalKeys). Every way out of
// the program gives the terminal back as it was: Close, the destructor, and the handlers of
// SIGTERM, SIGHUP, SIGINT and SIGQUIT (Ctrl-\).
#include <cstdint>
#include <map>
#include <stdexcept>
#include <string>

#include "platform/key_decoder.h"
#include "platform/screen.h"
#include "platform/services.h"

// The terminal went away (end of input or a read error): the program cannot go on.
struct TerminalLost : std::runtime_error {
  TerminalLost() : std::runtime_error("the terminal is gone") {}
};

class TerminalSession {
 public:
  TerminalSession() = default;
  TerminalSession(const TerminalSession&) = delete;
  TerminalSession& operator=(const TerminalSession&) = delete;
  ~TerminalSession() { Close(); }

  // Takes over the terminal on standard input and output; false (with a reason) when it cannot.
  bool Open(std::string& reason);
  void Close();

  bool utf8() const { return utf8_; }
  // Colours the terminal shows: 0 (none), 8, or 16 and more.
  int colours() const { return colours_; }
  int resizeFd() const { return resizePipe_[0]; }
  // True once after the terminal changed its size; curses knows the new size then.
  bool TakeResize();
  // Blocks until the terminal changes its size (or a signal arrives).
  void WaitForResize();
  // Sends the cursor-shape sequence where the terminal has one (DECSCUSR).
  void SetCursorStyle(int decscusr);

 private:
  bool open_ = false;
  void* screen_ = nullptr;  // the curses SCREEN
  bool utf8_ = false;
  int colours_ = 0;
  int resizePipe_[2] = {-1, -1};
  std::string cursorStyle_;  // terminfo Ss, empty when the terminal has none
  std::string cursorReset_;  // terminfo Se
};

class TerminalPresenter : public Presenter {
 public:
  explicit TerminalPresenter(TerminalSession& session) : session_(session) {}
  void Present(const Screen& screen) override;
  bool IsMonochrome() const override { return session_.colours() == 0; }
  // The terminal changed its size: draw everything again.
  void Redraw();

 private:
  void Draw();
  void WaitUntilLargeEnough();
  short PairFor(int foreground, int background);

  TerminalSession& session_;
  Screen::Cells cells_{};
  int cursorColumn_ = 1, cursorRow_ = 1;
  int cursorShape_ = 3;
  int shownShape_ = -1;
  std::map<int, short> pairs_;
};

class TerminalKeys : public KeySource {
 public:
  TerminalKeys(TerminalSession& session, TerminalPresenter& presenter) : session_(session), presenter_(presenter) {}
  // Blocks for one key; redraws on resize. Throws TerminalLost at the end of input.
  KeyCode ReadKey() override;
  std::optional<KeyCode> PollKey() override;

 private:
  // Reads what the terminal has sent, waiting at most timeout ms (-1: until something comes).
  void Take(int timeoutMilliseconds);

  TerminalSession& session_;
  TerminalPresenter& presenter_;
  KeyDecoder decoder_;
};

// The speaker is the terminal bell; time is the monotonic clock.
class TerminalSound : public SoundClock {
 public:
  // A bell can play no pitch: the tones of one beep ring it once and take their time.
  void Tone(unsigned frequencyHz, unsigned milliseconds) override;
  void Delay(unsigned milliseconds) override;
  std::uint64_t NowMilliseconds() override;

 private:
  std::uint64_t toneEnd_ = 0;
};
