#pragma once
// What a terminating signal (SIGTERM, SIGHUP, SIGINT, SIGQUIT) must not leave behind: printer
// commands that would see a normal end of a cut job, and part files of output never finished.
// The program then dies of the same signal, so that its parent sees it (128 + N in a shell).

// For signal handlers (async-signal-safe): ends the printer commands, removes the part files,
// and raises the signal again with its default action.
[[noreturn]] void EndWorkAndDie(int signal);

// Installs handler for every terminating signal; a second signal waits for the first one's.
void InstallTerminatingHandler(void (*handler)(int));

// Back to the default action for every terminating signal.
void ResetTerminatingHandlers();
