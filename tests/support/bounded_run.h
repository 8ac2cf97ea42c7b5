#pragma once
// Runs a check in a child process that is ended when it takes longer than a few seconds or
// more memory than a small program needs, so that a test of something that would block for ever
// or read without end fails instead of hanging the test run.
#include <functional>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

// True when check returned true within the time and memory.
inline bool HoldsWithinBounds(const std::function<bool()>& check, unsigned seconds = 5) {
  const pid_t child = ::fork();
  if (child == 0) {
#if !defined(__SANITIZE_ADDRESS__)  // the address sanitizer reserves far more address space
    constexpr rlim_t kMemory = rlim_t{1} << 30;
    const rlimit memory{kMemory, kMemory};
    ::setrlimit(RLIMIT_AS, &memory);
#endif
    ::alarm(seconds);
    ::_exit(check() ? 0 : 1);
  }
  int status = 0;
  while (::waitpid(child, &status, 0) < 0) {
  }
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}
