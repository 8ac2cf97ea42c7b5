/*
 * Stands in for keyboard, clock and screen during an unattended print; a presented screen serves
 * only as the occasion to call draw, and its content is ignored.
 */
#include "cli/batch_services.h"

#include <algorithm>
#include <string>

#include "platform/coarse_clock.h"

namespace {
constexpr auto kProgressInterval = std::chrono::milliseconds(100);
constexpr int kBarWidth = 30;
}  // namespace

KeyCode BatchKeys::ReadKey() {
  // The Esc holds for one key only; the next read gives Enter again.
  if (cancelNext_) {
    cancelNext_ = false;
    return keys::Esc;
  }
  return keys::Enter;
}

std::uint64_t BatchClock::NowMilliseconds() { return CoarseMilliseconds(); }

void BatchPresenter::Present(const Screen&) {
  if (!draw) return;
  const auto now = std::chrono::steady_clock::now();
  // A call that comes too early is dropped, not made up later.
  if (now - last_ < kProgressInterval) return;
  last_ = now;
  draw();
}

void ProgressLine::Show(double shareRead, unsigned pages, unsigned games, bool rightColumns) {
  // Beyond 0 to 1, one of the two bar lengths below would go negative and turn into a huge size.
  const double share = std::clamp(shareRead, 0.0, 1.0);
  // Rounds down: 0.99 gives 29 marks and one dot.
  const int filled = static_cast<int>(share * kBarWidth);
  const std::string bar = std::string(static_cast<std::size_t>(filled), '#') +
                          std::string(static_cast<std::size_t>(kBarWidth - filled), '.');
  char line[160];
  const int length = std::snprintf(line, sizeof line, "[%s] %3d%%  %u page%s  %u game%s%s", bar.c_str(),
                                   static_cast<int>(share * 100), pages, pages == 1 ? "" : "s", games,
                                   games == 1 ? "" : "s", rightColumns ? "  (right columns)" : "");
  // Blanks over what a longer line before left: no terminal control sequences, so that a log
  // of the progress stays plain text.
  const int wiped = std::max(0, shownLength_ - length);
  std::fprintf(out_, "\r%s%*s", line, wiped, "");
  std::fflush(out_);
  shownLength_ = std::max(length, shownLength_);
}

void ProgressLine::Clear() {
  // With no line showing, not even a carriage return is written.
  if (shownLength_ == 0) return;
  std::fprintf(out_, "\r%*s\r", shownLength_, "");
  std::fflush(out_);
  shownLength_ = 0;
}
