/*
 * Collects the program's directories from /proc, the environment and the password database.
 * DiscoverHostPaths settles the home directory first, because the configuration and state
 * directories fall back on it, and takes the data directory from the program's own path.
 */
#include "platform/host_paths.h"

#include <cstdlib>
#include <filesystem>
#include <pwd.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// A relative XDG directory is invalid and ignored.
std::string XdgDirFor(const char* xdgHome, const std::string& homeDir, const fs::path& fallback) {
  // "/home/u/cfg" gives "/home/u/cfg/vemtrax"; "cfg", an empty value or an unset variable goes on
  // to the fallback below homeDir.
  if (xdgHome != nullptr && xdgHome[0] == '/') return (fs::path(xdgHome) / "vemtrax").string();
  return (fs::path(homeDir) / fallback / "vemtrax").string();
}

}  // namespace

std::string ConfigDirFor(const char* xdgConfigHome, const std::string& homeDir) {
  return XdgDirFor(xdgConfigHome, homeDir, ".config");
}

std::string StateDirFor(const char* xdgStateHome, const std::string& homeDir) {
  return XdgDirFor(xdgStateHome, homeDir, fs::path(".local") / "state");
}

HostPaths DiscoverHostPaths() {
  HostPaths paths;
  std::error_code ec;
  const fs::path self = fs::read_symlink("/proc/self/exe", ec);
  if (!ec) paths.programPath = self.string();

  const char* home = std::getenv("HOME");
  // An empty HOME counts as unset, and the password entry of the real user id is asked instead.
  if (home != nullptr && home[0] != '\0') {
    paths.homeDir = home;
  } else if (const passwd* user = ::getpwuid(::getuid()); user != nullptr && user->pw_dir != nullptr) {
    paths.homeDir = user->pw_dir;
  }
  paths.configDir = ConfigDirFor(std::getenv("XDG_CONFIG_HOME"), paths.homeDir);
  paths.stateDir = StateDirFor(std::getenv("XDG_STATE_HOME"), paths.homeDir);
  // The first parent_path drops the file name, the second the bin directory: /usr/bin/vemtrax
  // leads to /usr/share/vemtrax.
  if (!paths.programPath.empty())
    paths.dataDir = (fs::path(paths.programPath).parent_path().parent_path() / "share" / "vemtrax").string();
  paths.startDir = fs::current_path(ec).string();
  return paths;
}
