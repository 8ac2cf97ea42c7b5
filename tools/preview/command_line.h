#pragma once
// The vemtrax-preview command: reads a printer stream and writes its pages as PDF or PNG.
#include <cstdio>

namespace preview {

// Exit status 0 when the pages were written, 1 when the input cannot be read or rendered,
// 2 for a wrong command line.
int PreviewMain(int argc, char** argv, std::FILE* in, std::FILE* out, std::FILE* err);

}  // namespace preview
