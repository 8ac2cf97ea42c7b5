#pragma once
// The printers' character sets as Unicode, taken from the C library's converters rather than
// copied tables: code page 437 (dot-matrix printers, Canon) and HP Roman-8 (PCL symbol set 8U).
#include <array>
#include <string_view>

namespace preview {

class Charset {
 public:
  // iconv name, e.g. "IBM437" or "HP-ROMAN8"; bytes the converter cannot map show nothing (0).
  explicit Charset(std::string_view iconvName);
  char32_t operator[](unsigned char byte) const { return table_[byte]; }

 private:
  std::array<char32_t, 256> table_{};
};

const Charset& Cp437();
const Charset& Roman8();
const Charset& Ascii();

}  // namespace preview
