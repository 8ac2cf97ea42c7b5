// The dot-matrix interpreters: text on the pica grid, bit images on the pins they name, the
// paper running on as a continuous web, and the model told from the stream.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include "preview/detect.h"
#include "preview/preview_support.h"

namespace {

using preview::Model;
using preview_test::Render;

const std::string kEsc = "\x1b";
const std::string kEpsonInit = kEsc + "@" + kEsc + "P" + kEsc + "x1";
const std::string kProprinterInit = kEsc + "[K" + std::string("\x01\x00\x04", 3) + kEsc + "I\x02";

constexpr int kNinePinTopOfForm = 216 / 6;  // a line below the paper's edge

std::string Word(int n) { return std::string{static_cast<char>(n & 0xFF), static_cast<char>(n >> 8)}; }

struct Geometry {
  Model model;
  std::string init;
  int xDpi, yDpi;
};
const Geometry kModels[] = {
    {Model::NinePin, kEpsonInit, 240, 216},
    {Model::EpsonLq, kEpsonInit, 180, 180},
    {Model::Nec24, kEpsonInit, 180, 180},
    {Model::Proprinter, kProprinterInit, 180, 180},
};

TEST(DotMatrixText, AFullPageLandsOnTheTenPitchSixLinesPerInchGrid) {
  std::string lines;
  for (int row = 0; row < 60; ++row) {
    for (int column = 0; column < 80; ++column) lines += static_cast<char>('!' + (row + column) % 90);
    lines += "\r\n";
  }
  for (const Geometry& g : kModels) {
    const auto result = Render(g.model, g.init + lines + "\f");
    ASSERT_EQ(result.pages.size(), 1u) << preview::NameOf(g.model);
    EXPECT_EQ(result.unknown.Total(), 0) << result.unknown.Summary();
    const auto& texts = result.page().Texts();
    ASSERT_EQ(texts.size(), 60u * 80u);
    const preview::TextMark& first = texts.front();
    // An 8-inch line centred on A4, its top a line below the paper's edge, where the head
    // stands on loaded paper: the first line's baseline is at the seventh pin from there.
    EXPECT_NEAR(first.x, (210 / 25.4 - 8) / 2 * g.xDpi, 1);
    EXPECT_EQ(first.y, g.yDpi / 6 + std::lround(7.0 / 72 * g.yDpi));
    for (std::size_t i = 0; i < texts.size(); ++i) {
      const int row = static_cast<int>(i / 80), column = static_cast<int>(i % 80);
      ASSERT_EQ(texts[i].x - first.x, column * g.xDpi / 10) << i;
      ASSERT_EQ(texts[i].y - first.y, row * g.yDpi / 6) << i;
      ASSERT_EQ(texts[i].character, static_cast<char32_t>('!' + (row + column) % 90));
    }
    EXPECT_EQ(result.page().Width(), static_cast<int>(std::lround(210 / 25.4 * g.xDpi)));
    EXPECT_EQ(result.page().Height(), static_cast<int>(std::lround(297 / 25.4 * g.yDpi)));
  }
}

TEST(DotMatrixText, BoldAndCodePage437) {
  const auto result = Render(Model::NinePin, kEpsonInit + "a" + kEsc + "Eb" + kEsc + "Fc\x81\xE1\r\n");
  const auto& texts = result.page().Texts();
  ASSERT_EQ(texts.size(), 5u);
  EXPECT_FALSE(texts[0].bold);
  EXPECT_TRUE(texts[1].bold);
  EXPECT_FALSE(texts[2].bold);
  EXPECT_EQ(texts[3].character, U'\u00FC');  // ü
  EXPECT_EQ(texts[4].character, U'\u00DF');  // ß
}

TEST(NinePinGraphics, ThreePassesFillTheRowsBetweenThePins) {
  // Column 0 of pass 0 fires the top pin, column 1 the eighth; pass 1 is 1/216 inch lower,
  // pass 2 another 1/216 inch, so pin p of pass q is dot row q + 3p of the band.
  const std::string band = "A\r" + kEsc + "*\x03" + Word(2) + "\x80\x01" + "\r" + kEsc + "J\x01" +  //
                           kEsc + "*\x03" + Word(2) + std::string("\x40\x00", 2) + "\r" + kEsc + "J\x01" +
                           kEsc + "*\x03" + Word(2) + std::string("\x00\x02", 2) + "\r" + kEsc + "J\x16" +
                           kEsc + "*\x03" + Word(1) + "\x80" + "\f";
  const auto result = Render(Model::NinePin, kEpsonInit + band);
  ASSERT_EQ(result.pages.size(), 1u);
  const auto& page = result.page();
  const int x0 = result.text(0).x;  // graphics start where the line's text does
  const int y0 = kNinePinTopOfForm;
  EXPECT_TRUE(page.Dot(x0, y0));
  EXPECT_TRUE(page.Dot(x0 + 1, y0 + 21));
  EXPECT_TRUE(page.Dot(x0, y0 + 1 + 3));
  EXPECT_TRUE(page.Dot(x0 + 1, y0 + 2 + 18));
  EXPECT_TRUE(page.Dot(x0, y0 + 24));  // the next band starts 24/216 inch lower
  EXPECT_EQ(preview_test::CountAllDots(page), 5);
}

TEST(NinePinGraphics, SymbolGraphicsTakeOneCharacterCell) {
  const std::string symbol = kEsc + "*\x03" + Word(24) + std::string(24, '\xFF');
  const auto result = Render(Model::NinePin, kEpsonInit + "a" + symbol + "b\r\n");
  const auto& page = result.page();
  const int x0 = result.text(0).x;
  EXPECT_EQ(result.text(1).x, x0 + 48);
  EXPECT_EQ(page.CountDots(x0 + 24, kNinePinTopOfForm, 24, 24), 24 * 8);
  EXPECT_EQ(preview_test::CountAllDots(page), 24 * 8);
}

TEST(TwentyFourPinGraphics, ColumnsOfThreeBytesAndMovesAt180DotsPerInch) {
  for (const Geometry& g : kModels) {
    if (g.model == Model::NinePin) continue;
    const std::string stream = g.init + "A\r" + kEsc + "*\x27" + Word(1) + std::string("\x80\x00\x01", 3) +
                               kEsc + "\\" + Word(18) + kEsc + "*\x27" + Word(1) + std::string("\x00\x80\x00", 3) +
                               "\r" + kEsc + "J\x18" + kEsc + "*\x27" + Word(1) + std::string("\x80\x00\x00", 3) + "\f";
    const auto result = Render(g.model, stream);
    EXPECT_EQ(result.unknown.Total(), 0) << result.unknown.Summary();
    const auto& page = result.page();
    const int x0 = result.text(0).x, y0 = 180 / 6;
    EXPECT_TRUE(page.Dot(x0, y0));
    EXPECT_TRUE(page.Dot(x0, y0 + 23));
    EXPECT_TRUE(page.Dot(x0 + 1 + 18, y0 + 8));  // after the column and a move of 18/180 inch
    EXPECT_TRUE(page.Dot(x0, y0 + 24));          // ESC "J" 24 feeds 24/180 inch
    EXPECT_EQ(preview_test::CountAllDots(page), 4) << preview::NameOf(g.model);
  }
}

TEST(DotMatrixPaper, LinesRunOnAcrossThePerforationAndFormFeedsGoToTheNextTopOfForm) {
  // A4 is 70 lines of 1/6 inch (and a bit): line 72 is the second line of the second page.
  std::string stream = kEpsonInit;
  for (int i = 0; i < 71; ++i) stream += "\r\n";
  stream += "x\f" "y\f" "\f" "z";
  const auto result = Render(Model::NinePin, stream);
  ASSERT_EQ(result.pages.size(), 5u);  // blank, x, y, the blank page of the second feed, z
  EXPECT_TRUE(result.page(0).Texts().empty());
  ASSERT_EQ(result.page(1).Texts().size(), 1u);
  const long pageLength = std::lround(297 / 25.4 * 216);
  EXPECT_EQ(result.text(0, 1).y - result.text(0, 2).y, 71 * 36 - pageLength);
  EXPECT_EQ(result.text(0, 2).character, U'y');
  EXPECT_TRUE(result.page(3).Texts().empty());
  ASSERT_EQ(result.page(4).Texts().size(), 1u);  // "z" without a form feed still prints
}

TEST(DotMatrixUnknown, CommandsAreSkippedByTheirLengthAndCounted) {
  struct Case {
    std::string command;
    std::string name;
  };
  const Case cases[] = {
      {kEsc + "!\x41", "ESC!"},                       // master select, one parameter byte
      {kEsc + "(t" + Word(3) + "\x01\x02\x03", "ESC("},  // extended command with a length
      {kEsc + std::string("B\x05\x0A\x00", 4), "ESCB"},  // tab stops, ended by NUL
      {kEsc + "e\x01\x02", "ESCe"},
  };
  for (const Case& c : cases) {
    const auto result = Render(Model::EpsonLq, kEpsonInit + c.command + "AB\r\n");
    EXPECT_EQ(result.unknown.CountOf(c.name), 1) << c.name << ": " << result.unknown.Summary();
    ASSERT_EQ(result.page().Texts().size(), 2u) << c.name;
    EXPECT_EQ(result.text(0).character, U'A') << c.name;
  }
}

TEST(ModelDetection, TellsTheModelFromTheInitialisation) {
  struct Case {
    std::string stream;
    std::optional<Model> model;
  };
  const Case cases[] = {
      {kEpsonInit + "text" + kEsc + "*\x03" + Word(1) + "\x01", Model::NinePin},
      {kEpsonInit + "text" + kEsc + "*\x27" + Word(1) + "abc", Model::EpsonLq},
      {kEpsonInit + kEsc + "\\" + Word(5), Model::EpsonLq},
      {kProprinterInit + "text", Model::Proprinter},
      {kEsc + "E" + kEsc + "*c0F" + kEsc + "(8U" + "\x11" + kEsc + "*c2D", Model::LaserJet},
      {kEsc + "E" + kEsc + "*c0F" + kEsc + "(8U" + kEsc + "*b0M" + kEsc + "*t300R", Model::DeskJet},
      {kEsc + "<" + kEsc + ";" + kEsc + "[?6h", Model::Canon},
      {kEpsonInit + "text only", std::nullopt},  // 9-pin and 24-pin text streams are alike
      {"plain text", std::nullopt},
      {"", std::nullopt},
  };
  for (const Case& c : cases) {
    const auto detection = preview::DetectModel(preview_test::AsBytes(c.stream));
    EXPECT_EQ(detection.model, c.model) << preview::Readable(c.stream);
    EXPECT_EQ(detection.problem.empty(), c.model.has_value()) << detection.problem;
  }
}

}  // namespace
