/*
 * Turns a terminating signal into an orderly death: children are ended and part files removed
 * before the same signal is raised again.
 */
#include "platform/signal_ending.h"

#include <csignal>
#include <unistd.h>

#include "platform/child_processes.h"
#include "platform/part_file.h"

namespace {
constexpr int kTerminatingSignals[] = {SIGTERM, SIGHUP, SIGINT, SIGQUIT};
}  // namespace

void EndWorkAndDie(int signal) {
  EndChildrenNow();
  RemovePartFilesNow();
  std::signal(signal, SIG_DFL);
  // The signal is blocked while its own handler runs; unless it is unblocked, the raise stays
  // pending and _exit ends the program instead.
  sigset_t own;
  sigemptyset(&own);
  sigaddset(&own, signal);
  ::sigprocmask(SIG_UNBLOCK, &own, nullptr);
  std::raise(signal);
  ::_exit(128 + signal);  // a signal whose default is not to end the program
}

void InstallTerminatingHandler(void (*handler)(int)) {
  struct sigaction action {};
  action.sa_handler = handler;
  sigemptyset(&action.sa_mask);
  for (int signal : kTerminatingSignals) sigaddset(&action.sa_mask, signal);
  for (int signal : kTerminatingSignals) sigaction(signal, &action, nullptr);
}

void ResetTerminatingHandlers() {
  for (int signal : kTerminatingSignals) std::signal(signal, SIG_DFL);
}
