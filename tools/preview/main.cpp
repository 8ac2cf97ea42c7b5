#include <malloc.h>

#include <cstdio>

#include "command_line.h"

int main(int argc, char** argv) {
  // Pages of one size come one after another: the memory of one is kept for the next, instead
  // of being handed back to the system and faulted in again, which cost a third of a PDF's time.
  constexpr int kKeptBytes = 256 << 20;
  mallopt(M_MMAP_THRESHOLD, kKeptBytes / 4);
  mallopt(M_TRIM_THRESHOLD, kKeptBytes);
  return preview::PreviewMain(argc, argv, stdin, stdout, stderr);
}
