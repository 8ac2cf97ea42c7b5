/*
 * Tells the model from the byte after the first ESC, and for HP and Epson streams from sequences
 * found anywhere in the stream. Bytes before that ESC are ignored. A result carries either a model
 * or the text of a problem, never both.
 */
#include "detect.h"

#include <algorithm>
#include <string_view>

namespace preview {
namespace {

constexpr char kEsc = 27;

std::string_view View(Bytes stream) { return {reinterpret_cast<const char*>(stream.data()), stream.size()}; }

}  // namespace

Detection DetectModel(Bytes stream) {
  const std::string_view text = View(stream);
  const std::size_t first = text.find(kEsc);
  if (first == std::string_view::npos || first + 1 >= text.size())
    return {std::nullopt, "no printer command in the stream; name the printer with --printer"};
  const char command = text[first + 1];
  const auto has = [&](std::string_view sequence) { return text.find(sequence) != std::string_view::npos; };
  switch (command) {
    case '<':
      return {Model::Canon, {}};
    case 'E': {
      // Both HP models start with a PCL reset; the LaserJet then numbers its Courier copies,
      // the DeskJet sets up raster graphics.
      const std::size_t laser = text.find("\x1b*c2D");
      // npos is the largest size_t, so min takes whichever sequence is present, and an absent one
      // loses the comparison below: laser at 40 with no desk sequence gives LaserJet.
      const std::size_t desk = std::min(text.find("\x1b*b0M"), text.find("\x1b*t300R"));
      if (laser == std::string_view::npos && desk == std::string_view::npos)
        return {std::nullopt, "a PCL stream that does not tell LaserJet from DeskJet; use --printer laserjet or deskjet"};
      return {laser < desk ? Model::LaserJet : Model::DeskJet, {}};
    }
    case '[':
      if (first + 2 < text.size() && text[first + 2] == 'K') return {Model::Proprinter, {}};
      break;
    case '@': {
      // The 9-pin and the 24-pin Epson models share their initialisation; their graphics differ.
      const std::size_t graphics = text.find("\x1b*");
      // The first graphics command decides by its mode byte: 33 gives EpsonLq, 0 gives NinePin.
      // The cast keeps bytes above 127 from comparing as negative.
      if (graphics != std::string_view::npos && graphics + 2 < text.size())
        return {static_cast<unsigned char>(text[graphics + 2]) >= 32 ? Model::EpsonLq : Model::NinePin, {}};
      if (has("\x1b\\")) return {Model::EpsonLq, {}};
      return {std::nullopt, "an Epson stream without graphics; use --printer 9pin, epson-lq or nec24"};
    }
    default:
      break;
  }
  return {std::nullopt, "the stream does not begin with a known printer initialisation; name the printer with --printer"};
}

}  // namespace preview
