// Streams that are cut short or carry absurd numbers render what they can, quickly, and never
// take the preview down.
#include <gtest/gtest.h>

#include "preview/preview_support.h"

namespace {

using preview::Model;

const std::string kEsc = "\x1b";

TEST(HostileInput, TruncatedAndOversizedCommandsAreSurvived) {
  struct Case {
    Model model;
    std::string stream;
  };
  // The 20 bytes sent are a 16-byte descriptor and four bytes of bitmap, yet the descriptor claims
  // 65535 by 65535 dots, where one row alone would need 8192 bytes. The explicit length of 16
  // keeps the NUL bytes in the string.
  const std::string pclHugeGlyph = kEsc + ")s26W" + std::string(26, '\0') + kEsc + "*c65E" + kEsc + "(s20W" +
                                   std::string("\x04\x00\x0e\x01\x00\x00\x00\x00\x00\x00\xFF\xFF\xFF\xFF\x00\x00", 16) +
                                   "\xFF\xFF\xFF\xFF" + kEsc + "(0XA";
  const std::string canonHugeGlyph = kEsc + "P0xF" + kEsc + "\\" + kEsc + "[13;1;0;0;66;8;625;1200;0;0;3;48;45;1;0;0;0;0.p" +
                                     "A\xFF\xFF\x00\x00\xFF\xFF\x00\x01\xFF\xFF\xFF\xFF" + kEsc + "[0%vA";
  // Twenty nines exceed 64 bits, so number parsing has to cope with overflow. The counts \xFF\xFF
  // announce 65535 columns: in mode \x27, at three bytes a column, that is 196605 bytes, of which
  // two arrive.
  const Case cases[] = {
      {Model::LaserJet, kEsc + "E" + kEsc + "*p99999999999999999999x-99999999999999999999YA" + kEsc + "*p+32767X" +
                            std::string(200, 'x')},
      {Model::LaserJet, kEsc + "E" + kEsc + "*c99999a99999b50g2P" + kEsc + "*c99999a99999b0P"},
      {Model::LaserJet, kEsc + "E" + pclHugeGlyph},
      {Model::DeskJet, kEsc + "E" + kEsc + "*r1A" + kEsc + "*b2m30000W" + std::string(100, '\xFE')},
      {Model::LaserJet, kEsc + "E" + kEsc + "*p"},
      {Model::Canon, kEsc + "<" + kEsc + "[7 I" + kEsc + "[11h" + kEsc + "[99999999999999999999;-5fA" + kEsc +
                         "[99999999999999;1;9{" + kEsc + "[9}"},
      {Model::Canon, kEsc + "<" + canonHugeGlyph},
      {Model::Canon, kEsc + "<" + kEsc + "P99999999999999999999xname"},
      {Model::Canon, kEsc + "[1;2"},
      {Model::NinePin, kEsc + "@" + kEsc + "*\x03\xFF\xFF" + "\x80"},
      {Model::EpsonLq, kEsc + "@" + kEsc + "*\x27\xFF\xFF" + "\x80\x80"},
      {Model::Proprinter, kEsc + "[K\xFF\xFF"},
      {Model::NinePin, kEsc},
  };
  for (const Case& c : cases) {
    // Names the failing case by its first 60 bytes, made printable.
    SCOPED_TRACE(preview::Readable(c.stream.substr(0, 60)));
    // Only the absence of an exception is asserted; what lands on the pages is left open.
    EXPECT_NO_THROW(preview_test::Render(c.model, c.stream));
  }
}

}  // namespace
