// Drawing pages: dots dot for dot, resident-font characters inside their cells, one PDF page or
// one PNG file per printed page.
#include <cairo.h>
#include <fontconfig/fontconfig.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <sstream>

#include "preview/render.h"
#include "preview/soft_font.h"

namespace {

using preview::Page;
using preview::TextMark;

// Cairo and fontconfig keep the fonts they loaded in caches for the life of the process; emptying
// them at the end lets the leak checker tell a real leak from a cached font.
class ReleaseFontCaches : public ::testing::Environment {
 public:
  void TearDown() override {
    // Cairo goes first: its cached fonts hold fontconfig objects, which must be released before
    // FcFini. No cairo object of a test may still be alive here.
    cairo_debug_reset_static_data();
    FcFini();
  }
};
// Initialising this constant registers the environment before main runs; GoogleTest owns it from
// then on and deletes it.
[[maybe_unused]] ::testing::Environment* const kReleaseFontCaches =
    ::testing::AddGlobalTestEnvironment(new ReleaseFontCaches);

// Takes one byte of coverage per pixel, 0 for blank to 255 for full, so it fits A8 images only.
// Rows lie a stride apart, which may exceed the width; x and y must be inside the image.
unsigned char Ink(cairo_surface_t* image, int x, int y) {
  return cairo_image_surface_get_data(image)[static_cast<std::size_t>(y) * cairo_image_surface_get_stride(image) + x];
}

// The box is half open: x1 and y1 themselves already count as outside.
int InkOutside(cairo_surface_t* image, int x0, int y0, int x1, int y1) {
  int count = 0;
  for (int y = 0; y < cairo_image_surface_get_height(image); ++y)
    for (int x = 0; x < cairo_image_surface_get_width(image); ++x)
      if ((x < x0 || x >= x1 || y < y0 || y >= y1) && Ink(image, x, y) != 0) ++count;
  return count;
}

// Adds up coverage instead of counting pixels, so a half-covered edge pixel weighs half.
long InkTotal(cairo_surface_t* image) {
  long total = 0;
  for (int y = 0; y < cairo_image_surface_get_height(image); ++y)
    for (int x = 0; x < cairo_image_surface_get_width(image); ++x) total += Ink(image, x, y);
  return total;
}

// The process ID and test name keep tests running side by side out of each other's files. Call it
// only inside a running test, as current_test_info() is null elsewhere; the caller removes the
// directory.
std::filesystem::path ScratchDirectory() {
  const auto dir = std::filesystem::temp_directory_path() / ("vemtrax-preview-" + std::to_string(::getpid()) + "-" +
                                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
  std::filesystem::create_directories(dir);
  return dir;
}

TEST(RenderDots, EachDotCoversItsOwnPixelsAtAnyResolution) {
  const preview::TextFaces faces;
  Page page(100, 90, 240, 216);  // 9-pin dots are taller than wide
  page.SetDot(10, 18);
  page.SetDot(99, 89);
  for (const double dpi : {240.0, 480.0}) {
    // One resolution serves both axes, so the 90 rows at 216 per inch become 100 pixels at 240 dpi
    // and 200 at 480.
    auto image = preview::RenderImage(page, faces, dpi);
    ASSERT_EQ(cairo_image_surface_get_width(image.get()), std::lround(100 * dpi / 240));
    ASSERT_EQ(cairo_image_surface_get_height(image.get()), std::lround(90 * dpi / 216));
    // The pixel at the middle of dot (x, y).
    const auto at = [&](int x, int y) {
      // Dot (10, 18) is looked up at pixel (10, 20) at 240 dpi and at (21, 41) at 480.
      return Ink(image.get(), static_cast<int>((x + 0.5) * dpi / 240), static_cast<int>((y + 0.5) * dpi / 216));
    };
    EXPECT_EQ(at(10, 18), 255) << dpi;
    EXPECT_EQ(at(99, 89), 255) << dpi;
    for (const auto& [x, y] : {std::pair{9, 18}, {11, 18}, {10, 17}, {10, 19}, {98, 89}, {99, 88}})
      EXPECT_EQ(at(x, y), 0) << dpi << " " << x << "," << y;
  }
}

TEST(RenderDots, NinePinDotsPrintAsLargeAsTheNeedle) {
  const preview::TextFaces faces;
  Page page(100, 90, 240, 216);
  // Each dot now inks a 3 by 3 block around itself: (16, 18) covers columns 15 to 17 and rows 17
  // to 19.
  page.SetInkSize(3, 3);
  page.SetDot(16, 18);
  // In the corner the part of the block beyond the page is cut off, leaving columns and rows 0 and
  // 1.
  page.SetDot(0, 0);
  auto image = preview::RenderImage(page, faces, 240);
  const auto at = [&](int x, int y) { return Ink(image.get(), x, static_cast<int>((y + 0.5) * 240 / 216)); };
  for (int y = 17; y <= 19; ++y)
    for (int x = 15; x <= 17; ++x) EXPECT_EQ(at(x, y), 255) << x << "," << y;  // across a byte's edge
  for (const auto& [x, y] : {std::pair{14, 18}, {18, 18}, {16, 16}, {16, 20}}) EXPECT_EQ(at(x, y), 0) << x << "," << y;
  EXPECT_EQ(at(1, 1), 255);
  EXPECT_EQ(at(2, 0), 0);
}

TEST(RenderDots, VectorOutputDrawsTheSameDotsAsPageImages) {
  // PDF pages draw the dots as rectangles and 1-bit masks of the regions that hold them, a
  // shape met before from the same mask; images write the dots directly.
  const preview::TextFaces faces;
  for (const int ink : {1, 3})
    for (const double dpi : {240.0, 96.0}) {  // 96: no pixel's middle falls on a dot's edge
      SCOPED_TRACE(std::to_string(ink) + " " + std::to_string(dpi));
      Page page(160, 90, 240, 216);
      page.SetInkSize(ink, ink);
      for (const auto& [x, y] : {std::pair{0, 0}, {7, 3}, {8, 3}, {31, 20}, {159, 89}}) page.SetDot(x, y);
      for (const int x : {40, 83, 121}) {  // one shape three times, at different bit offsets
        page.FillRect(x, 40, 13, 9);
        page.FillRect(x + 4, 43, 4, 3, false);
      }
      page.FillRect(50, 70, 90, 5);  // a solid rule
      // A soft-font glyph printed three times: a picture of its own on a PDF page, unless a
      // white fill took dots out of it; other ink inside it stays.
      preview::SoftGlyph glyph;
      glyph.width = 11;
      glyph.height = 6;
      for (int row = 0; row < glyph.height; ++row) glyph.bits.insert(glyph.bits.end(), {static_cast<std::uint8_t>(0xA5 ^ row), 0xE0});
      for (const int x : {20, 61, 100}) preview::DrawGlyph(page, glyph, x, 10);
      page.FillRect(61, 12, 3, 2, false);
      page.SetDot(104, 11);
      EXPECT_EQ(page.Stamps().size(), 3u);
      auto direct = preview::RenderImage(page, faces, dpi);
      cairo_surface_t* drawn = cairo_image_surface_create(CAIRO_FORMAT_A8, cairo_image_surface_get_width(direct.get()),
                                                          cairo_image_surface_get_height(direct.get()));
      cairo_t* cr = cairo_create(drawn);
      preview::DrawPage(cr, page, faces, dpi);
      cairo_destroy(cr);
      cairo_surface_flush(drawn);
      int differ = 0;
      for (int y = 0; y < cairo_image_surface_get_height(drawn); ++y)
        for (int x = 0; x < cairo_image_surface_get_width(drawn); ++x) differ += Ink(drawn, x, y) != Ink(direct.get(), x, y);
      EXPECT_EQ(differ, 0);
      EXPECT_GT(InkTotal(drawn), 0);
      cairo_surface_destroy(drawn);
    }
}

// A PDF shows a page's soft-font glyphs as the glyphs of a font of its own: drawn by a PDF
// reader at the printer's resolution, every dot of theirs is where the page has it, the glyphs
// at the page's bottom and right edges too.
TEST(RenderDots, APdfReaderDrawsTheStampedGlyphsDotForDot) {
  const auto dir = ScratchDirectory();
  Page page(240, 180, 300, 300);
  preview::SoftGlyph glyph;
  glyph.width = 19;
  glyph.height = 23;
  for (int row = 0; row < glyph.height; ++row)
    glyph.bits.insert(glyph.bits.end(), {static_cast<std::uint8_t>(0x81 | row << 1), 0x3C, static_cast<std::uint8_t>(row & 1 ? 0xE0 : 0x20)});
  preview::SoftGlyph other = glyph;
  other.bits[3] = 0xFF;
  for (int rank = 0; rank < 4; ++rank)
    for (int file = 0; file < 4; ++file) preview::DrawGlyph(page, (rank + file) % 2 ? other : glyph, 150 + 19 * file, 88 + 23 * rank);
  page.FillRect(10, 10, 50, 3);  // and dots of no glyph
  ASSERT_EQ(page.Stamps().size(), 16u);
  {
    preview::PdfWriter writer((dir / "stamps.pdf").string());
    writer.TakePage(Page(page));
    writer.Close();
  }
  const std::string command = "pdftoppm -r 300 -mono -aa no -aaVector no " + (dir / "stamps.pdf").string() + " " +
                              (dir / "drawn").string();
  ASSERT_EQ(std::system(command.c_str()), 0) << command;
  std::ifstream in(dir / "drawn-1.pbm", std::ios::binary);
  std::string magic;
  int width = 0, height = 0;
  in >> magic >> width >> height;
  in.get();
  ASSERT_EQ(magic, "P4");
  ASSERT_EQ(width, page.Width());
  ASSERT_EQ(height, page.Height());
  std::vector<char> drawn(static_cast<std::size_t>((width + 7) / 8) * height);
  in.read(drawn.data(), static_cast<std::streamsize>(drawn.size()));
  int differ = 0;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const bool black = (drawn[static_cast<std::size_t>(y) * ((width + 7) / 8) + x / 8] & (0x80 >> (x % 8))) != 0;
      differ += black != page.Dot(x, y);
    }
  EXPECT_EQ(differ, 0);
  std::filesystem::remove_all(dir);
}

TEST(RenderText, ACharacterStaysInsideItsCellAndBoldCarriesMoreInk) {
  const preview::TextFaces faces;
  long ink[2] = {};
  for (const bool bold : {false, true}) {
    Page page(300, 300, 300, 300);
    // A Courier character is 0.6 of its size wide: 7.2 points at 12 points, which is 30 dots at
    // 300 per inch.
    page.AddText(TextMark{.x = 120, .y = 150, .character = U'H', .bold = bold, .pointSize = 12.0, .advance = 30});
    auto image = preview::RenderImage(page, faces, 300);
    // A 12 point Courier cell is 30 dots wide; capitals stand on the baseline, under 50 dots high.
    EXPECT_EQ(InkOutside(image.get(), 120, 100, 150, 151), 0) << bold;
    ink[bold] = InkTotal(image.get());
    EXPECT_GT(ink[bold], 0);
  }
  // Bold needs over a quarter more ink: a regular sum of 1000 asks for more than 1250.
  EXPECT_GT(ink[1], ink[0] * 5 / 4);
}

TEST(RenderText, CharactersBeyondAsciiAreDrawn) {
  const preview::TextFaces faces;
  for (const char32_t c : {U'\u00FC', U'\u00C7', U'\u00BD'}) {
    Page page(100, 100, 300, 300);
    // The baseline at row 60 leaves 40 rows below it for the cedilla.
    page.AddText(TextMark{.x = 30, .y = 60, .character = c, .advance = 30});
    auto image = preview::RenderImage(page, faces, 300);
    EXPECT_GT(InkTotal(image.get()), 0) << static_cast<unsigned>(c);
  }
}

TEST(RenderFiles, PdfHasAPagePerPrintedPageOfThePaperSize) {
  const auto path = ScratchDirectory() / "book.pdf";
  {
    preview::PdfWriter writer(path.string());
    for (int i = 0; i < 3; ++i) {
      // In points of 1/72 inch, 2480 * 72 / 300 is 595.2 and 3508 * 72 / 300 is 841.92, the
      // MediaBox expected below.
      Page page(2480, 3508, 300, 300);
      page.SetDot(100, 100 + i);
      page.AddText(TextMark{.x = 300, .y = 300, .character = U'A', .advance = 30});
      writer.TakePage(std::move(page));
    }
    // Closed before the file is read back, so that the whole document is on disk; the page count
    // stays available afterwards.
    writer.Close();
    EXPECT_EQ(writer.Pages(), 3);
  }
  std::ifstream in(path, std::ios::binary);
  std::stringstream content;
  content << in.rdbuf();
  const std::string pdf = content.str();
  ASSERT_EQ(pdf.rfind("%PDF", 0), 0u);
  // The last character class keeps the page tree's /Pages node out of the count.
  const std::regex page("/Type\\s*/Page[^s]");
  EXPECT_EQ(std::distance(std::sregex_iterator(pdf.begin(), pdf.end(), page), std::sregex_iterator()), 3);
  EXPECT_NE(pdf.find("/MediaBox [ 0 0 595.2 841.92 ]"), std::string::npos);
  std::filesystem::remove_all(path.parent_path());
}

TEST(RenderFiles, PngFilesAreNumberedAndDrawnAtThePrinterResolution) {
  const auto dir = ScratchDirectory();
  preview::PngWriter writer((dir / "book.png").string(), 0);
  for (int i = 0; i < 2; ++i) {
    Page page(1984, 2526, 240, 216);
    page.SetDot(500, 1000 + i);
    page.AddText(TextMark{.x = 240, .y = 300, .character = U'W', .advance = 24});
    writer.TakePage(std::move(page));
  }
  ASSERT_EQ(writer.Pages(), 2);
  EXPECT_FALSE(std::filesystem::exists(writer.NameOf(1)));  // the pages appear together, once all are written
  writer.Close();
  for (int i = 1; i <= 2; ++i) {
    const std::string name = writer.NameOf(i);
    EXPECT_EQ(name, (dir / ("book-00" + std::to_string(i) + ".png")).string());
    cairo_surface_t* png = cairo_image_surface_create_from_png(name.c_str());
    ASSERT_EQ(cairo_surface_status(png), CAIRO_STATUS_SUCCESS) << name;
    EXPECT_EQ(cairo_image_surface_get_width(png), 1984);
    EXPECT_EQ(cairo_image_surface_get_height(png), std::lround(2526 * 240.0 / 216));
    const auto* pixel = reinterpret_cast<const std::uint32_t*>(cairo_image_surface_get_data(png) +
                                                               static_cast<std::size_t>((1000 + i - 1 + 0.5) * 240 / 216) *
                                                                   cairo_image_surface_get_stride(png)) + 500;
    EXPECT_EQ(*pixel & 0xFFFFFF, 0u) << name;  // black
    EXPECT_EQ(pixel[1] & 0xFFFFFF, 0xFFFFFFu) << name;
    // Black and white only, as a printer prints: the character's ink too, inside its cell.
    int black = 0, grey = 0;
    for (int y = 0; y < cairo_image_surface_get_height(png); ++y)
      for (int x = 0; x < cairo_image_surface_get_width(png); ++x) {
        const std::uint32_t colour =
            reinterpret_cast<const std::uint32_t*>(cairo_image_surface_get_data(png) + y * cairo_image_surface_get_stride(png))[x] & 0xFFFFFF;
        grey += colour != 0 && colour != 0xFFFFFF;
        black += colour == 0 && x >= 240 && x < 264 && y < std::lround(300 * 240.0 / 216) + 5;
      }
    EXPECT_EQ(grey, 0) << name;
    EXPECT_GT(black, 20) << name;
    cairo_surface_destroy(png);
  }
  std::filesystem::remove_all(dir);
}

// Two runs at once or a full disk never leave a set of pages that is part one and part another.
TEST(RenderFiles, APngSetIsReplacedWholeOrNotAtAll) {
  const auto dir = ScratchDirectory();
  const std::string path = (dir / "book.png").string();
  const auto write = [&](int pages, int dotsAcross, bool close) {
    preview::PngWriter writer(path, 0);
    for (int i = 0; i < pages; ++i) {
      Page page(240, 216, 240, 216);
      page.FillRect(0, 0, dotsAcross, 1);
      writer.TakePage(std::move(page));
    }
    if (close) writer.Close();
  };
  const auto files = [&] {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  };
  const auto inkAcross = [&](const std::string& name) {
    cairo_surface_t* png = cairo_image_surface_create_from_png((dir / name).c_str());
    const auto* row = reinterpret_cast<const std::uint32_t*>(cairo_image_surface_get_data(png));
    int black = 0;
    for (int x = 0; x < cairo_image_surface_get_width(png); ++x) black += (row[x] & 0xFFFFFF) == 0;
    cairo_surface_destroy(png);
    return black;
  };
  write(3, 10, true);
  const std::vector<std::string> three{"book-001.png", "book-002.png", "book-003.png"};
  ASSERT_EQ(files(), three);
  write(2, 20, false);  // a run that failed after two pages
  EXPECT_EQ(files(), three);
  EXPECT_EQ(inkAcross("book-001.png"), 10);
  write(2, 30, true);  // a shorter set in its place: the old third page is no page of it
  EXPECT_EQ(files(), (std::vector<std::string>{"book-001.png", "book-002.png"}));
  EXPECT_EQ(inkAcross("book-002.png"), 30);
  std::filesystem::remove_all(dir);
}

// Pages drawn on several threads at once come out as the same files, numbered in order.
TEST(RenderFiles, PngPagesDrawnOnThreadsAreTheSameFiles) {
  const auto dir = ScratchDirectory();
  const auto write = [&](const std::string& stem, int threads) {
    preview::PngWriter writer((dir / (stem + ".png")).string(), 0, threads);
    for (int i = 0; i < 7; ++i) {
      Page page(300, 200, 300, 300);
      page.FillRect(10 * i, 5 * i, 20, 3 + i);
      page.AddText(TextMark{.x = 30, .y = 150, .character = static_cast<char32_t>(U'A' + i), .advance = 30});
      writer.TakePage(std::move(page));
    }
    writer.Close();
  };
  write("one", 1);
  write("three", 3);
  const auto bytes = [&](const std::string& name) {
    std::ifstream in(dir / name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  };
  for (int i = 1; i <= 7; ++i) {
    const std::string number = "-00" + std::to_string(i) + ".png";
    ASSERT_FALSE(bytes("one" + number).empty());
    EXPECT_EQ(bytes("three" + number), bytes("one" + number)) << number;
  }
  std::filesystem::remove_all(dir);
}

}  // namespace
