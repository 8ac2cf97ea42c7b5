#include "cli/batch_services.h"

#include <algorithm>
#include <string>

namespace {
constexpr auto kProgressInterval = std::chrono::milliseconds(100);
constexpr int kBarWidth = 30;
}  // namespace

KeyCode BatchKeys::ReadKey() {
  if (cancelNext_) {
    cancelNext_ = false;
    return keys::Esc;
  }
  return keys::Enter;
}

std::uint64_t BatchClock::NowMilliseconds() {
  using namespace std::chrono;
  return static_cast<std::uint64_t>(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

void BatchPresenter::Present(const Screen&) {
  if (!draw) return;
  const auto now = std::chrono::steady_clock::now();
  if (now - last_ < kProgressInterval) return;
  last_ = now;
  draw();
}

void ProgressLine::Show(double shareRead, unsigned pages, unsigned games, bool rightColumns) {
  const double share = std::clamp(shareRead, 0.0, 1.0);
  const int filled = static_cast<int>(share * kBarWidth);
  const std::string bar = std::string(static_cast<std::size_t>(filled), '#') +
                          std::string(static_cast<std::size_t>(kBarWidth - filled), '.');
  std::fprintf(out_, "\r[%s] %3d%%  %u page%s  %u game%s%s\x1b[K", bar.c_str(), static_cast<int>(share * 100), pages,
               pages == 1 ? "" : "s", games, games == 1 ? "" : "s", rightColumns ? "  (right columns)" : "");
  std::fflush(out_);
  shown_ = true;
}

void ProgressLine::Clear() {
  if (!shown_) return;
  std::fputs("\r\x1b[K", out_);
  std::fflush(out_);
  shown_ = false;
}
