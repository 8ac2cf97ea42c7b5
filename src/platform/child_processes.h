#pragma once
// The printer commands running now. Each runs in a process group of its own (the group's
// number is the command's), and is ended as a whole: a script such as `cat | spooler` must not
// keep a process that finishes the job. A terminating signal must not leave one behind with a
// cut job that a spooler would print, so the signal handler ends them through this list.
#include <sys/types.h>

#include <chrono>
#include <functional>

inline constexpr std::chrono::milliseconds kChildGracePeriod{2000};

void RememberChild(pid_t child);
void ForgetChild(pid_t child);

// Sends the child's group SIGTERM, gives it the grace period to end, then SIGKILL; reaps the
// child and forgets it. waitWhile is called while the group is given time.
void EndChild(pid_t child, const std::function<void()>& waitWhile);

// For signal handlers (async-signal-safe): ends every remembered child as EndChild does.
void EndChildrenNow();
