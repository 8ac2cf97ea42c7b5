#pragma once
// Where the program finds itself, its settings and its data on this host.
#include <string>

#include "platform/services.h"

// $XDG_CONFIG_HOME/vemtrax when that is an absolute path, otherwise ~/.config/vemtrax.
std::string ConfigDirFor(const char* xdgConfigHome, const std::string& homeDir);

// The running executable, the configuration and data directories, home and the directory
// current at start.
HostPaths DiscoverHostPaths();
