#include <cstdio>
#include <cstring>

int main(int argc, char** argv) {
  if (argc > 1 && std::strcmp(argv[1], "--version") == 0) {
    std::puts("vemtrax 1.26");
    return 0;
  }
  std::puts("vemtrax 1.26: the terminal front end is not built yet");
  return 0;
}
