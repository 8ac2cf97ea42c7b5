#pragma once
// `vemtrax print [OPTIONS] FILE`: one export printed without the screen, through the same
// start-up, font loaders, Print dialog steps and print run as the menu program.
#include <cstdio>
#include <string>
#include <vector>

#include "cli/batch_options.h"
#include "platform/services.h"

inline constexpr int kBatchFailed = 1;
inline constexpr int kBatchUsage = 2;

// The arguments after "print"; returns the exit status.
int BatchPrintMain(const std::vector<std::string>& arguments);

// The print itself, on the host's paths (where the program, its fonts and settings are);
// messages go to err. Returns the exit status.
int RunBatchPrint(const BatchOptions& options, const HostPaths& paths, std::FILE* err, bool showProgress);
