/*
 * Runs a curses session on standard input and output, paints the cell buffer through it and reads
 * keys as raw bytes. Open must come first: it saves the terminal modes, installs the signal
 * handlers and starts curses. A size change travels as a byte from the signal handler through a
 * pipe, which wakes the poll in Take; TakeResize then tells curses the new size before the screen
 * is drawn again. The handlers see only gRestore, which Open fills as each part becomes known.
 */
#include "platform/terminal.h"

#include "platform/coarse_clock.h"

#include <curses.h>
#include <term.h>

#include <cerrno>
#include <chrono>
#include <clocale>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <langinfo.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <thread>
#include <unistd.h>
#include <fcntl.h>

#include "platform/cp437.h"
#include "platform/signal_ending.h"
#include "platform/terminal_style.h"

namespace {

// A signal handler reaches only static storage: the terminal modes from before the program
// and the bytes that leave the full-screen mode, filled while a session is open. This is the
// one piece of mutable static state, and only signal handlers need it.
struct SignalRestore {
  termios modes{};
  bool haveModes = false;
  char reset[256] = {};
  std::size_t resetLength = 0;
  int resizeWriteFd = -1;
};
SignalRestore gRestore;

void OnResize(int) {
  // The handler can run between a failed call and the check of errno in the interrupted code, so
  // errno must come out unchanged.
  const int saved = errno;
  const char byte = 1;
  if (gRestore.resizeWriteFd >= 0 && ::write(gRestore.resizeWriteFd, &byte, 1) < 0) {
    // A full pipe already holds a pending resize.
  }
  errno = saved;
}

// Only async-signal-safe calls: give the terminal back, end the printer commands and remove
// the part files, then die of the same signal.
void OnTerminate(int signal) {
  if (gRestore.resetLength > 0 && ::write(STDOUT_FILENO, gRestore.reset, gRestore.resetLength) < 0) {
    // Nothing more can be done for a terminal that refuses the bytes.
  }
  if (gRestore.haveModes) ::tcsetattr(STDIN_FILENO, TCSANOW, &gRestore.modes);
  EndWorkAndDie(signal);
}

void Install(int signal, void (*handler)(int)) {
  struct sigaction action {};
  action.sa_handler = handler;
  sigemptyset(&action.sa_mask);
  sigaction(signal, &action, nullptr);
}

std::string Capability(const char* name) {
  const char* value = tigetstr(name);
  // tigetstr gives null for a capability the terminal lacks and -1 for a name that is no string
  // capability. Both become an empty string, so callers can join results without checking.
  if (value == nullptr || value == reinterpret_cast<const char*>(-1)) return {};
  return value;
}

void WriteAll(const std::string& bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(STDOUT_FILENO, bytes.data() + done, bytes.size() - done);
    if (n <= 0) {
      // A signal such as a resize can interrupt the write before any byte has gone out; that is
      // tried again, while any other failure drops the rest silently.
      if (n < 0 && errno == EINTR) continue;
      return;
    }
    done += static_cast<std::size_t>(n);
  }
}

constexpr int kNeededColumns = Screen::kColumns;
constexpr int kNeededRows = Screen::kRows;
// DECSCUSR cursor styles.
constexpr int kBlinkingBlock = 1;
constexpr int kBlinkingUnderline = 3;
constexpr int kDefaultCursorStyle = 0;

}  // namespace

bool TerminalSession::Open(std::string& reason) {
  if (open_) return true;
  if (!::isatty(STDIN_FILENO) || !::isatty(STDOUT_FILENO)) {
    reason = "standard input and output must be a terminal";
    return false;
  }
  // The answer follows the current locale, so setlocale must have run before Open; in the default
  // C locale Draw would use the narrow glyphs.
  utf8_ = std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0;
  // Saved before newterm, which changes the modes itself.
  gRestore.haveModes = ::tcgetattr(STDIN_FILENO, &gRestore.modes) == 0;

  // Both ends are non-blocking: the handler must not hang on a full pipe, and the reading loop in
  // TakeResize ends when the pipe is empty. Close-on-exec keeps the pipe out of programs started
  // later.
  if (::pipe2(resizePipe_, O_NONBLOCK | O_CLOEXEC) != 0) {
    reason = std::strerror(errno);
    return false;
  }
  gRestore.resizeWriteFd = resizePipe_[1];
  // Installed before curses starts, so that curses keeps its hands off these signals.
  Install(SIGWINCH, OnResize);
  InstallTerminatingHandler(OnTerminate);

  SCREEN* screen = newterm(nullptr, stdout, stdin);
  if (screen == nullptr) {
    const char* term = std::getenv("TERM");
    reason = std::string("unknown terminal type ") + (term != nullptr ? term : "(TERM is not set)");
    // The session is not open yet, so this skips the curses part and undoes only the handlers, the
    // pipe and the modes.
    Close();
    return false;
  }
  screen_ = screen;
  set_term(screen);
  open_ = true;
  cbreak();
  noecho();
  nonl();
  intrflush(stdscr, FALSE);
  keypad(stdscr, FALSE);  // the key decoder reads the raw bytes
  typeahead(-1);          // draw whole screens even while keys are waiting
  // NO_COLOR, whatever its value, asks for the look of a terminal without colours.
  if (std::getenv("NO_COLOR") == nullptr && has_colors() && start_color() == OK)
    colours_ = COLORS >= 16 ? 16 : (COLORS >= 8 ? 8 : 0);

  cursorStyle_ = Capability("Ss");
  cursorReset_ = Capability("Se");
  // Cleared first: a terminal resized while full-screen may carry the screen's rows into the
  // shell's screen otherwise.
  const std::string reset = Capability("sgr0") + Capability("clear") + Capability("cnorm") + cursorReset_ + Capability("rmcup");
  // A sequence too long for the buffer is left out whole, because a cut one could end in the
  // middle of an escape sequence. The length then stays 0 and OnTerminate writes nothing.
  if (reset.size() < sizeof gRestore.reset) {
    std::memcpy(gRestore.reset, reset.data(), reset.size());
    gRestore.resetLength = reset.size();
  }
  return true;
}

void TerminalSession::Close() {
  if (open_) {
    curs_set(1);
    refresh();
    if (!cursorReset_.empty()) WriteAll(cursorReset_);
    else if (!cursorStyle_.empty()) SetCursorStyle(kDefaultCursorStyle);
    endwin();
    delscreen(static_cast<SCREEN*>(screen_));
    screen_ = nullptr;
    open_ = false;
  }
  // The handlers go before the pipe is closed, so that OnResize cannot write to a descriptor that
  // is closed or already used for something else.
  ResetTerminatingHandlers();
  std::signal(SIGWINCH, SIG_DFL);
  gRestore.resetLength = 0;
  gRestore.resizeWriteFd = -1;
  if (gRestore.haveModes) ::tcsetattr(STDIN_FILENO, TCSANOW, &gRestore.modes);
  for (int& fd : resizePipe_) {
    if (fd >= 0) ::close(fd);
    fd = -1;
  }
}

bool TerminalSession::TakeResize() {
  if (resizePipe_[0] < 0) return false;
  char drain[64];
  // One call empties the pipe, so several size changes since the last call count as one.
  bool resized = false;
  while (::read(resizePipe_[0], drain, sizeof drain) > 0) resized = true;
  if (!resized) return false;
  winsize size{};
  if (::ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_row > 0 && size.ws_col > 0) resizeterm(size.ws_row, size.ws_col);
  return true;
}

void TerminalSession::WaitForResize() {
  // The byte stays in the pipe; the caller must take it with TakeResize, or the next wait returns
  // at once.
  pollfd wait{resizePipe_[0], POLLIN, 0};
  ::poll(&wait, 1, -1);
}

void TerminalSession::SetCursorStyle(int decscusr) {
  if (cursorStyle_.empty()) return;
  const char* sequence = tiparm(cursorStyle_.c_str(), decscusr);
  if (sequence != nullptr) WriteAll(sequence);
}

void TerminalPresenter::Present(const Screen& screen) {
  // A copy is kept because Redraw has no Screen at hand when a resize arrives during a key read.
  cells_ = screen.cells();
  const TextWindow& window = screen.window();
  // Both positions count from 1, hence the minus one: a window with left 10 and a cursor at x 3
  // gives screen column 12.
  cursorColumn_ = window.left + screen.WhereX() - 1;
  cursorRow_ = window.top + screen.WhereY() - 1;
  cursorShape_ = screen.cursorShape();
  if (session_.TakeResize()) clearok(curscr, TRUE);
  Draw();
}

void TerminalPresenter::Redraw() {
  clearok(curscr, TRUE);
  Draw();
}

// Hands out colour pairs on first use, from 1 up, since pair 0 is the terminal's default.
// Foreground 7 on background 4 has the key 7 * 16 + 4 = 116. With 16 foregrounds and 8 backgrounds
// at most 128 pairs are made, so the number fits a short.
short TerminalPresenter::PairFor(int foreground, int background) {
  const int key = foreground * 16 + background;
  const auto found = pairs_.find(key);
  if (found != pairs_.end()) return found->second;
  const int next = static_cast<int>(pairs_.size()) + 1;
  if (next >= COLOR_PAIRS) return 0;  // the terminal has no more pairs: its default colours
  const auto pair = static_cast<short>(next);
  init_pair(pair, static_cast<short>(foreground), static_cast<short>(background));
  pairs_.emplace(key, pair);
  return pair;
}

// Blocks the drawing, and with it Present or a key read that redraws, until the terminal has grown
// to the needed size.
void TerminalPresenter::WaitUntilLargeEnough() {
  while (LINES < kNeededRows || COLS < kNeededColumns) {
    const std::string notice =
        "Vemtrax needs 80 x 25; this terminal is " + std::to_string(COLS) + " x " + std::to_string(LINES);
    erase();
    attrset(A_NORMAL);
    mvaddnstr(0, 0, notice.c_str(), COLS > 1 ? COLS - 1 : 1);
    curs_set(0);
    refresh();
    session_.WaitForResize();
    session_.TakeResize();
  }
  clear();
  // No shape matches -1, so the next Draw with a visible cursor sends its style again.
  shownShape_ = -1;
}

void TerminalPresenter::Draw() {
  if (LINES < kNeededRows || COLS < kNeededColumns) WaitUntilLargeEnough();
  const int colours = session_.colours();
  for (int row = 1; row <= Screen::kRows; ++row) {
    for (int column = 1; column <= Screen::kColumns; ++column) {
      const Cell& cell = cells_[static_cast<std::size_t>((row - 1) * Screen::kColumns + (column - 1))];
      const TerminalStyle style = StyleFor(cell.attr, colours);
      attr_t attributes = A_NORMAL;
      if (style.bold) attributes |= A_BOLD;
      if (style.dim) attributes |= A_DIM;
      if (style.reverse) attributes |= A_REVERSE;
      const short pair = colours > 0 ? PairFor(style.foreground, style.background) : 0;
      if (session_.utf8()) {
        // setcchar takes a zero-terminated wide string, even for a single character.
        const wchar_t text[2] = {static_cast<wchar_t>(kCp437ToUnicode[cell.ch]), L'\0'};
        cchar_t shown;
        setcchar(&shown, text, attributes, pair, nullptr);
        mvadd_wch(row - 1, column - 1, &shown);
      } else {
        const NarrowGlyph glyph = NarrowGlyphFor(cell.ch);
        const chtype ch = glyph.lineDrawing ? NCURSES_ACS(glyph.ch) : static_cast<unsigned char>(glyph.ch);
        mvaddch(row - 1, column - 1, ch | attributes | static_cast<chtype>(COLOR_PAIR(pair)));
      }
    }
  }
  // Shape 0 hides the cursor, 3 shows it normally, and 1 and 2 ask for the very visible form.
  curs_set(cursorShape_ == 0 ? 0 : (cursorShape_ == 3 ? 1 : 2));
  move(cursorRow_ - 1, cursorColumn_ - 1);
  refresh();
  // The style goes straight to the terminal, past curses, so it follows the refresh and is sent
  // only on a change. A hidden cursor leaves shownShape_ alone: going from 3 to 0 and back to 3
  // sends nothing.
  if (cursorShape_ != shownShape_ && cursorShape_ != 0) {
    session_.SetCursorStyle(cursorShape_ == 3 ? kBlinkingUnderline : kBlinkingBlock);
    shownShape_ = cursorShape_;
  }
}

KeyCode TerminalKeys::ReadKey() {
  while (true) {
    if (const auto key = decoder_.Next()) return *key;
    // With part of a sequence pending the wait is short, so that a lone Esc becomes a key;
    // otherwise it lasts until something arrives.
    Take(decoder_.Waiting() ? KeyDecoder::kEscDelayMilliseconds : -1);
  }
}

std::optional<KeyCode> TerminalKeys::PollKey() {
  // A timeout of 0 takes what is there but never expires a pending Esc; the loop below does that.
  Take(0);
  // A lone Esc is told from the start of a sequence only by the short delay.
  while (!decoder_.Ready() && decoder_.Waiting()) Take(KeyDecoder::kEscDelayMilliseconds);
  return decoder_.Next();
}

void TerminalKeys::Take(int timeoutMilliseconds) {
  pollfd fds[2] = {{STDIN_FILENO, POLLIN, 0}, {session_.resizeFd(), POLLIN, 0}};
  const int ready = ::poll(fds, 2, timeoutMilliseconds);
  if (ready < 0) {
    // A signal is no failure: both callers look at the decoder again and call once more if they
    // still need bytes.
    if (errno == EINTR) return;
    throw TerminalLost();
  }
  if (ready == 0) {
    // Only a wait that really took time may settle a pending Esc.
    if (timeoutMilliseconds > 0 && decoder_.Waiting()) decoder_.Expire();
    return;
  }
  if ((fds[1].revents & POLLIN) != 0 && session_.TakeResize()) presenter_.Redraw();
  // A hang-up or error is read too, since the read then tells whether bytes are left or the
  // terminal is gone.
  if ((fds[0].revents & (POLLIN | POLLHUP | POLLERR)) != 0) {
    char bytes[256];
    const ssize_t n = ::read(STDIN_FILENO, bytes, sizeof bytes);
    if (n > 0) {
      decoder_.Feed(std::string_view(bytes, static_cast<std::size_t>(n)));
    } else if (n == 0 || (errno != EINTR && errno != EAGAIN)) {
      throw TerminalLost();
    }
  }
}

// The bell rings if no tone came before or the last ended more than 50 ms ago: after an end at
// 1000, a tone at 1050 is silent and one at 1051 rings.
void TerminalSound::Tone(unsigned, unsigned milliseconds) {
  // Tones that follow each other closely belong to one beep.
  if (toneEnd_ == 0 || NowMilliseconds() > toneEnd_ + 50) WriteAll("\a");
  Delay(milliseconds);
  toneEnd_ = NowMilliseconds();
}

void TerminalSound::Delay(unsigned milliseconds) { std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds)); }

std::uint64_t TerminalSound::NowMilliseconds() { return CoarseMilliseconds(); }
