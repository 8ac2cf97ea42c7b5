#include <cstdio>

#include "command_line.h"

int main(int argc, char** argv) { return preview::PreviewMain(argc, argv, stdin, stdout, stderr); }
