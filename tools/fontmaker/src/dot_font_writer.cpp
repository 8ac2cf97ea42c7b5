/*
 * Turns drawn squares into a dot-matrix font's bytes, each holding eight dots of one column, the
 * top dot in the high bit.
 */
#include "dot_font_writer.h"

#include <stdexcept>

#include "drivers/dot_font.h"

std::vector<std::uint8_t> WriteDotFont(const std::array<Bitmap, kSquareCodes>& squares) {
  // Square 1 sets the size for all; a smaller later square reads as white past its edge.
  const int columns = squares[1].width();
  if (squares[1].height() % 8 != 0) throw std::invalid_argument("a dot-matrix square is a whole number of 8-dot strips");
  const int rows = squares[1].height() / 8;
  std::vector<std::uint8_t> file;
  for (int code = 1; code <= dot_font::kFileGlyphs; ++code) {
    const Bitmap& square = squares[static_cast<std::size_t>(code)];
    for (int j = 0; j < rows; ++j)
      for (int k = 1; k <= columns; ++k) {
        std::uint8_t column = 0;
        for (int bit = 0; bit < 8; ++bit)
          if (square.At(k - 1, j * 8 + bit)) column |= static_cast<std::uint8_t>(0x80 >> bit);
        file.push_back(column ^ ScrambleMask(k));
      }
  }
  return file;
}
