#pragma once
// The reader's state during one pass over an export.
#include <cstdint>
#include <string>

struct ReaderState {
  std::string currentLine;  // the line last read, normalised; at most 255 characters
  std::uint8_t parsePosition = 0;
  bool entryWhite = true;
  std::uint8_t entryPiece = 0;
  bool inAnnotation = false;
};
