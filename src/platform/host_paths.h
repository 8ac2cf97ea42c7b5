#pragma once
// Where the program finds itself, its settings and its data on this host.
#include <string>

#include "platform/services.h"

// $XDG_CONFIG_HOME/vemtrax when that is an absolute path, otherwise ~/.config/vemtrax.
std::string ConfigDirFor(const char* xdgConfigHome, const std::string& homeDir);
// $XDG_STATE_HOME/vemtrax when that is an absolute path, otherwise ~/.local/state/vemtrax.
std::string StateDirFor(const char* xdgStateHome, const std::string& homeDir);

// The running executable, the configuration, state and data directories, home and the
// directory current at start. The data directory follows from where the program lies
// (<prefix>/bin/vemtrax uses <prefix>/share/vemtrax), so that an install needs no rebuild.
HostPaths DiscoverHostPaths();
