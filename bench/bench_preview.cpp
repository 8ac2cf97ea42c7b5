// Rendering speed and memory of vemtrax-preview: a 100-page LaserJet file and a 100-page 9-pin
// file, each page a full page of text with symbols and a diagram, rendered to PDF and to PNG
// (at the printer's resolution). Every case runs in a child process of its own, so that its
// peak memory is its own.
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>

#include "preview/interpret.h"
#include "preview/render.h"

namespace {

constexpr int kPages = 100;
constexpr int kLinesPerPage = 58;
const std::string kEsc = "\x1b";

// High byte first, so 277 becomes 0x01 0x15. The braces build exactly two characters, so a zero
// byte stays in the string.
std::string Big16(int v) { return {static_cast<char>((v >> 8) & 0xFF), static_cast<char>(v & 0xFF)}; }

std::string TextLine(int line) {
  std::string text = std::to_string(line) + ".e4 e5 2.Nf3 Nc6 3.Bb5 a6 4.Ba4 Nf6 5.O-O Be7 6.Re1 b5 7.Bb3 d6 8.c3";
  return text.substr(0, 70);
}

// PCL soft font: a header and `count` glyphs of size x size dots from code 'A' on.
std::string SoftFont(int id, int size, int count) {
  // The 26 in "s26W" must equal the number of header bytes that follow it. Literals with a zero
  // byte are given their length, or they would end there. The cell width is rounded up to whole
  // bytes: 41 dots become 48.
  std::string out = kEsc + "*c" + std::to_string(id) + "D" + kEsc + "*c6F" + kEsc + ")s26W" + Big16(26) +
                    std::string("\x00\x01", 2) + Big16(0) + Big16(size - 4) + Big16((size + 7) / 8 * 8) +
                    Big16(size + 1) + std::string("\x00\x00", 2) + Big16(277) + Big16(4 * size) +
                    Big16(4 * (size + 1)) + Big16(0) + std::string("\x00", 1) + static_cast<char>(id) + '\0' + '\x03';
  const int bytes = (size + 7) / 8 * size;
  for (int c = 0; c < count; ++c) {
    std::string bits(static_cast<std::size_t>(bytes), '\0');
    for (int i = 0; i < bytes; ++i) bits[static_cast<std::size_t>(i)] = static_cast<char>((i * 37 + c * 11) & 0xFF);
    // The announced length is the bitmap plus 16: six fixed bytes and five 16-bit fields. A field
    // added here must change it too. The last field, the advance, is in quarter dots, hence 4 *
    // size.
    out += kEsc + "*c" + std::to_string('A' + c) + "E" + kEsc + "(s" + std::to_string(bytes + 16) + "W" +
           std::string("\x04\x00\x0e\x01\x00\x00", 6) + Big16(0) + Big16(size - 4) + Big16(size) + Big16(size) +
           Big16(4 * size) + bits;
  }
  return out;
}

std::string LaserJetFile() {
  // Fonts 2 and 3 are ids that the preamble below assigns, 3 after the switch to bold, so these
  // strings select them only once it has been sent.
  const std::string boldOn = kEsc + "(3X" + kEsc + "(s10h12V", boldOff = kEsc + "(2X" + kEsc + "(s10h12V";
  std::string s = kEsc + "E" + kEsc + "*c0F" + kEsc + "(8U" + kEsc + "(s3T" + kEsc + "(s12V" + kEsc + "(s10H" + kEsc +
                  "(s0B" + kEsc + "&l6D" + "\x11" + kEsc + "*c2D" + kEsc + "*c6F" + kEsc + "(s3B" + "\x11" + kEsc +
                  "*c3D" + kEsc + "*c6F" + boldOff;
  // Both fonts go out once, before the first page selects them. Font 1 needs 'A' to 'Z', the 26
  // codes the diagram cycles through.
  s += SoftFont(1, 48, 26) + SoftFont(0, 41, 38);
  for (int page = 0; page < kPages; ++page) {
    for (int line = 0; line < kLinesPerPage; ++line)
      s += (line % 2 ? boldOn : boldOff) + TextLine(line) + kEsc + "(0XA" + boldOff + "\r\n";
    s += kEsc + "(1X" + kEsc + "*p600y700X";
    for (const auto& [size, bar] : {std::pair{412, 4}, std::pair{392, 1}})
      s += kEsc + "&f0S" + kEsc + "*c" + std::to_string(size) + "a" + std::to_string(bar) + "B" + kEsc + "*c0P" + kEsc +
           "&f1S";
    // The pop returns to the start of the rank, and the move down by 48 dots, the glyph size of
    // font 1, puts the next rank directly below.
    for (int rank = 0; rank < 8; ++rank) {
      s += kEsc + "&f0S";
      for (int file = 0; file < 8; ++file) s += static_cast<char>('A' + (rank * 8 + file) % 26);
      s += kEsc + "&f1S" + kEsc + "*p+48Y";
    }
    s += "\r\f";
  }
  return s;
}

std::string NinePinFile() {
  std::string s = kEsc + "@" + kEsc + "P" + kEsc + "x1";
  // The column count goes low byte first: 0x18 0x00 announces the 24 data bytes that follow.
  const std::string symbol = kEsc + "*\x03" + std::string("\x18\x00", 2) + std::string(24, '\x5A');
  for (int page = 0; page < kPages; ++page) {
    // Seven text lines fewer make room for the diagram, which feeds 9 * 24 + 36 = 252 units of
    // 1/216 inch, or seven lines of 1/6 inch.
    for (int line = 0; line < kLinesPerPage - 7; ++line)
      s += kEsc + (line % 2 ? "E" : "F") + TextLine(line) + symbol + "\r\n";
    // A diagram of 9 bands, three passes each, as the driver sends it in the text.
    s += kEsc + "U1";
    for (int band = 0; band < 9; ++band)
      for (int pass = 0; pass < 3; ++pass) {
        // 0xE9 is 233, the number of data bytes the next loop sends; the two must change together,
        // or the printer would take data for text and commands.
        s += "          " + kEsc + "*\x03" + std::string("\xE9\x00", 2);
        for (int c = 0; c < 233; ++c) s += static_cast<char>((c * 7 + band * 3 + pass) & 0xFF);
        // The feeds 1 + 1 + 22 make 24/216 inch a band, the height of eight pins 1/72 inch apart.
        s += "\r" + kEsc + "J" + static_cast<char>(pass < 2 ? 1 : 22);
      }
    s += kEsc + "J" + static_cast<char>(36) + kEsc + "U0" + "\r\f";
  }
  return s;
}

struct Case {
  const char* name;
  preview::Model model;
  // Starts with a dot, which the report and the argument check skip with + 1.
  const char* extension;
};

double CpuSeconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
         static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

void RunCase(const Case& c, const std::filesystem::path& dir) {
  // Built before the clocks start, so its time does not count, though its memory is part of the
  // peak.
  const std::string stream = c.model == preview::Model::LaserJet ? LaserJetFile() : NinePinFile();
  const preview::Bytes bytes{reinterpret_cast<const std::uint8_t*>(stream.data()), stream.size()};
  const std::string out = (dir / (std::string(c.name) + c.extension)).string();
  preview::UnknownCommands unknown;
  const auto start = std::chrono::steady_clock::now();
  const double cpuStart = CpuSeconds();
  int pages = 0;
  if (std::string(c.extension) == ".pdf") {
    preview::PdfWriter writer(out);
    preview::Interpret(bytes, c.model, preview::kA4, writer, unknown);
    // Closing falls inside the timed span, so finishing the file counts as rendering.
    writer.Close();
    pages = writer.Pages();
  } else {
    preview::PngWriter writer(out, 0);
    preview::Interpret(bytes, c.model, preview::kA4, writer, unknown);
    writer.Close();
    pages = writer.Pages();
  }
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  const double cpu = CpuSeconds() - cpuStart;  // on a busy machine the steadier figure
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  std::uintmax_t written = 0;
  // The directory belongs to this case alone, so the sum holds however many files the writer
  // makes.
  for (const auto& entry : std::filesystem::directory_iterator(dir)) written += entry.file_size();
  std::printf("%-9s %4s  %3d pages  %6.2f s  %6.2f ms/page  cpu %6.2f ms/page  peak %5.1f MiB  input %5.1f MiB  output %6.1f MiB  "
              "unknown %ld\n",
              c.name, c.extension + 1, pages, seconds, 1000 * seconds / pages, 1000 * cpu / pages, usage.ru_maxrss / 1024.0,
              stream.size() / 1048576.0, written / 1048576.0, unknown.Total());
}

}  // namespace

// Arguments, both optional, pick cases for a profiler: a printer name, then pdf or png.
int main(int argc, char** argv) {
  const Case cases[] = {
      {"laserjet", preview::Model::LaserJet, ".pdf"},
      {"laserjet", preview::Model::LaserJet, ".png"},
      {"9pin", preview::Model::NinePin, ".pdf"},
      {"9pin", preview::Model::NinePin, ".png"},
  };
  int failed = 0;
  for (const Case& c : cases) {
    if ((argc > 1 && std::string(argv[1]) != c.name) || (argc > 2 && std::string(argv[2]) != c.extension + 1)) continue;
    const auto dir = std::filesystem::temp_directory_path() /
                     ("vemtrax-bench-preview-" + std::to_string(::getpid()) + "-" + c.name + (c.extension + 1));
    std::filesystem::create_directories(dir);
    // Text still buffered here would be copied into the child and printed twice.
    std::fflush(stdout);
    const pid_t child = fork();
    if (child == 0) {
      RunCase(c, dir);
      std::fflush(stdout);
      // _exit runs no static destructors and flushes no stdio buffers, so the report depends on
      // the flush before it.
      _exit(0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    // A child killed by a signal counts as failed too, and the remaining cases still run.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) ++failed;
    std::filesystem::remove_all(dir);
  }
  return failed == 0 ? 0 : 1;
}
