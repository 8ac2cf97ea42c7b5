/*
 * Builds a 256-entry table by putting the bytes from 32 up, except 127, through iconv one at a
 * time; the three accessors share tables constructed on first call.
 */
#include "charset.h"

#include <iconv.h>

#include <cstring>
#include <stdexcept>
#include <string>

namespace preview {

Charset::Charset(std::string_view iconvName) {
  const std::string name(iconvName);
  iconv_t converter = iconv_open("UTF-32LE", name.c_str());
  if (converter == reinterpret_cast<iconv_t>(-1)) throw std::runtime_error("no character set " + name);
  for (int byte = 32; byte < 256; ++byte) {
    if (byte == 127) continue;
    char in = static_cast<char>(byte);
    unsigned char out[8] = {};
    char* inPtr = &in;
    char* outPtr = reinterpret_cast<char*>(out);
    std::size_t inLeft = 1, outLeft = sizeof out;
    // outLeft starts at 8, so 4 or less means that at least one whole UTF-32 unit was written.
    if (iconv(converter, &inPtr, &inLeft, &outPtr, &outLeft) != static_cast<std::size_t>(-1) && outLeft <= 4) {
      const char32_t code = out[0] | (out[1] << 8) | (out[2] << 16) | (static_cast<char32_t>(out[3]) << 24);
      table_[byte] = code < 32 || (code >= 0x7F && code < 0xA0) ? 0 : code;
    }
    // Puts the converter back in its initial state, so that one byte's conversion cannot affect
    // the next.
    iconv(converter, nullptr, nullptr, nullptr, nullptr);
  }
  iconv_close(converter);
}

// Immutable once built; built on first use.
const Charset& Cp437() {
  static const Charset charset("IBM437");
  return charset;
}

const Charset& Roman8() {
  static const Charset charset("HP-ROMAN8");
  return charset;
}

const Charset& Ascii() {
  static const Charset charset("ASCII");
  return charset;
}

}  // namespace preview
