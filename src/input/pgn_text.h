#pragma once
// PGN files come in UTF-8, Latin-1 or code page 437; the printed text is code page 437.
#include <cstdint>
#include <string>
#include <string_view>

enum class TextEncoding { Utf8, Latin1, Cp437 };

// Tells the encoding of a file from all its bytes: UTF-8 when every byte above 127 belongs to
// a well-formed UTF-8 sequence; otherwise Latin-1 or code page 437, by where the bytes fall
// that the letters of names and comments use in each.
class EncodingDetector {
 public:
  void Feed(std::string_view bytes);
  TextEncoding Result() const;

 private:
  void Feed(std::uint8_t byte);

  int pendingContinuations_ = 0;
  bool malformed_ = false;
  long sequences_ = 0;
  long latin1Letters_ = 0;  // 0xC0..0xFF: the accented letters of Latin-1
  long cp437Letters_ = 0;   // 0x80..0xA5: the accented letters of code page 437
};

// Appends text in the given encoding as code page 437 for printing. Control characters become
// blanks; characters code page 437 lacks, and those whose byte would print as a line-drawing
// cell or as a chess symbol they are not, become "?"; pictographs (emoji) are left out. The
// Unicode chess figurines and annotation signs become the symbol codes that print them.
// Returns whether text held anything but printable ASCII, which is appended as it is.
bool AppendAsCp437(std::string& out, std::string_view text, TextEncoding encoding);
