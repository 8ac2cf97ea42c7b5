#include "platform/host_paths.h"

#include <cstdlib>
#include <filesystem>
#include <pwd.h>
#include <unistd.h>

#ifndef VEMTRAX_DATADIR
#define VEMTRAX_DATADIR "/usr/local/share/vemtrax"
#endif

namespace fs = std::filesystem;

std::string ConfigDirFor(const char* xdgConfigHome, const std::string& homeDir) {
  // A relative XDG_CONFIG_HOME is invalid and ignored.
  if (xdgConfigHome != nullptr && xdgConfigHome[0] == '/') return (fs::path(xdgConfigHome) / "vemtrax").string();
  return (fs::path(homeDir) / ".config" / "vemtrax").string();
}

HostPaths DiscoverHostPaths() {
  HostPaths paths;
  std::error_code ec;
  const fs::path self = fs::read_symlink("/proc/self/exe", ec);
  if (!ec) paths.programPath = self.string();

  const char* home = std::getenv("HOME");
  if (home != nullptr && home[0] != '\0') {
    paths.homeDir = home;
  } else if (const passwd* user = ::getpwuid(::getuid()); user != nullptr && user->pw_dir != nullptr) {
    paths.homeDir = user->pw_dir;
  }
  paths.configDir = ConfigDirFor(std::getenv("XDG_CONFIG_HOME"), paths.homeDir);
  paths.dataDir = VEMTRAX_DATADIR;
  paths.startDir = fs::current_path(ec).string();
  return paths;
}
