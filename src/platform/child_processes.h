#pragma once
// The printer commands running now. A terminating signal must not leave one behind with a cut
// job that a spooler would print, so the signal handler ends them through this list.
#include <sys/types.h>

#include <chrono>
#include <functional>

inline constexpr std::chrono::milliseconds kChildGracePeriod{2000};

void RememberChild(pid_t child);
void ForgetChild(pid_t child);

// After SIGTERM: gives the child the grace period to end, then SIGKILL; reaps it. waitWhile is
// called while the child is given time.
void ReapTerminatedChild(pid_t child, const std::function<void()>& waitWhile);

// For signal handlers (async-signal-safe): sends every remembered child SIGTERM and reaps it as
// ReapTerminatedChild does.
void EndChildrenNow();
