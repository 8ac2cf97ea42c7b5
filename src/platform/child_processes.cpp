#include "platform/child_processes.h"

#include <atomic>
#include <cerrno>
#include <csignal>
#include <ctime>
#include <sys/wait.h>

namespace {

// A signal handler reaches only static storage; lock-free atomics are safe to read there.
constexpr int kSlots = 8;
std::atomic<pid_t> gChildren[kSlots];
static_assert(std::atomic<pid_t>::is_always_lock_free);

constexpr long kPollNanoseconds = 10'000'000;

// The command itself has ended and been reaped, and none of its group is left (a script's
// `cat | spooler` has a second process).
bool Reaped(pid_t child, bool& leaderReaped) {
  if (!leaderReaped) {
    int status = 0;
    const pid_t done = ::waitpid(child, &status, WNOHANG);
    leaderReaped = done == child || (done < 0 && errno != EINTR);
  }
  return leaderReaped && ::kill(-child, 0) != 0;
}

void PauseBriefly() {
  const timespec pause{0, kPollNanoseconds};
  ::nanosleep(&pause, nullptr);
}

template <typename Tick>
void ReapWithinGracePeriod(pid_t child, Tick tick) {
  const long polls = kChildGracePeriod.count() * 1'000'000 / kPollNanoseconds;
  bool leaderReaped = false;
  for (long n = 0; n < polls; ++n) {
    if (Reaped(child, leaderReaped)) return;
    tick();
    PauseBriefly();
  }
  ::kill(-child, SIGKILL);
  int status = 0;
  while (!leaderReaped && ::waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
}

}  // namespace

void RememberChild(pid_t child) {
  for (auto& slot : gChildren) {
    pid_t empty = 0;
    if (slot.compare_exchange_strong(empty, child)) return;
  }
}

void ForgetChild(pid_t child) {
  for (auto& slot : gChildren) {
    // Set afresh for each slot, because a failed exchange overwrites it with the slot's value.
    pid_t expected = child;
    slot.compare_exchange_strong(expected, 0);
  }
}

void EndChild(pid_t child, const std::function<void()>& waitWhile) {
  ::kill(-child, SIGTERM);
  ReapWithinGracePeriod(child, [&] {
    if (waitWhile) waitWhile();
  });
  ForgetChild(child);
}

void EndChildrenNow() {
  for (auto& slot : gChildren) {
    const pid_t child = slot.exchange(0);
    if (child <= 0) continue;
    ::kill(-child, SIGTERM);
    ReapWithinGracePeriod(child, [] {});
  }
}
