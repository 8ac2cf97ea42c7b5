// How fast bytes leave through SendByte: to a port that discards them (the cost of the port
// operations alone) and to a file port of the host (with its block writes).
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>

#include "drivers/port.h"
#include "support/headless.h"

namespace {

constexpr std::size_t kMegabyte = 1 << 20;
constexpr std::size_t kChunk = 1920;  // one 9-pin graphics pass

// To the given printer file, or to a port that counts and drops the bytes.
double MegabytesPerSecond(const std::string& printerFile, std::size_t megabytes) {
  headless::Session session(printerFile);
  session.keys.answer = keys::Esc;  // a fault would cancel the run
  Program& program = *session.program;
  program.lastKey() = keys::Enter;
  std::string chunk(kChunk, '\0');
  for (std::size_t i = 0; i < kChunk; ++i) chunk[i] = static_cast<char>(i);

  const auto start = std::chrono::steady_clock::now();
  BeginPrinterRun(program);
  for (std::size_t sent = 0; sent < megabytes * kMegabyte && !program.abortFlag; sent += kChunk) SendString(program, chunk);
  EndPrinterRun(program);
  const std::chrono::duration<double> seconds = std::chrono::steady_clock::now() - start;
  return program.abortFlag ? 0.0 : static_cast<double>(megabytes) / seconds.count();
}

}  // namespace

int main() {
  constexpr std::size_t kMegabytes = 64;
  std::printf("SendString to a discarding port: %8.1f MB/s\n", MegabytesPerSecond(std::string(), kMegabytes));

  const auto file = std::filesystem::temp_directory_path() / "vemtrax-bench-ports.prn";
  const double toFile = MegabytesPerSecond(file.string(), kMegabytes);
  std::printf("SendString to a file port:       %8.1f MB/s (%ju bytes written)\n", toFile,
              static_cast<std::uintmax_t>(std::filesystem::file_size(file)));
  std::filesystem::remove(file);
  return 0;
}
