#pragma once
// The program as a separate process, started as a user starts it: its own HOME and config
// directory, a plain PATH, nothing else of this process's environment. The benches that time
// the whole program share this.
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

struct ProcessRun {
  double seconds = 0;
  long peakKilobytes = 0;
  bool succeeded = false;  // exited with status 0
  int status = 0;          // as wait4 gave it
};

// Runs arguments (the first found on PATH) with HOME=home; its standard error goes to stderrPath
// when one is given. Exits when the program cannot be started.
inline ProcessRun RunWholeProcess(const std::vector<std::string>& arguments, const std::filesystem::path& home,
                                  const char* stderrPath = nullptr) {
  std::vector<char*> argv;
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  const std::string homeVariable = "HOME=" + home.string();
  const std::string configVariable = "XDG_CONFIG_HOME=" + (home / "config").string();
  std::vector<char*> environment{const_cast<char*>("PATH=/usr/bin:/bin"), const_cast<char*>(homeVariable.c_str()),
                                 const_cast<char*>(configVariable.c_str()), nullptr};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  if (stderrPath) posix_spawn_file_actions_addopen(&actions, 2, stderrPath, O_WRONLY | O_CREAT | O_TRUNC, 0644);
  const auto start = std::chrono::steady_clock::now();
  pid_t child = -1;
  const int spawned = posix_spawnp(&child, argv[0], &actions, nullptr, argv.data(), environment.data());
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) {
    std::perror(argv[0]);
    std::exit(1);
  }
  ProcessRun run;
  rusage usage{};
  wait4(child, &run.status, 0, &usage);
  run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  run.peakKilobytes = usage.ru_maxrss;
  run.succeeded = WIFEXITED(run.status) && WEXITSTATUS(run.status) == 0;
  return run;
}
