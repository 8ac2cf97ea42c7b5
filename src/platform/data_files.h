#pragma once
// The files the program ships (the symbol font, the chess fonts): beside the program, else in
// the installed data directory.
#include <optional>
#include <string>
#include <string_view>

#include "platform/services.h"

// The directory of the running program, ending with "/"; empty when the host cannot tell.
std::string ProgramDirectory(const HostPaths& paths);

// The file of that name in the program's directory, else in the data directory. A name that
// differs only in case counts (the file may come from a DOS disk). Nothing when neither has it.
std::optional<std::string> FindShippedFile(const HostPaths& paths, std::string_view name);
