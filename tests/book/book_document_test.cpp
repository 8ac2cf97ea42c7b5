/*
 * Builds small books through BookDocument's PDF and PNG outputs and judges them from outside: PDFs
 * through pdfinfo and qpdf, PNG sets by their file names and bytes. The tests that build a
 * document follow one order: BeginPage, draw, EndPage, then Finish. Finish decides success, and
 * Problem holds the reason for a failure. The PNG tests keep their files in a TempDirectory of
 * their own, so leftovers of one cannot change the counts of another.
 */
#include "book/book_document.h"

#include <cairo.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "book/book_support.h"

namespace {

using book_test::TempDirectory;
using book_test::ToolOutput;

// Binary mode keeps the PNG bytes untranslated. A file that cannot be opened gives an empty
// string, so a comparison with "old" fails in the ordinary way.
std::string Contents(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// Width and height from a PNG file's header.
std::pair<int, int> PngSize(const std::string& path) {
  const std::string bytes = Contents(path);
  // The signature takes 8 bytes, the chunk's length and type 8 more, width and height 4 each: 24
  // in all. A missing or cut-off file gives 0 x 0, which matches no expected size.
  if (bytes.size() < 24) return {0, 0};
  auto word = [&](std::size_t at) {
    int value = 0;
    // The words are big-endian. The cast matters where char is signed: 1240 is stored as 0, 0, 4,
    // 216, and 216 would otherwise count as -40.
    for (std::size_t i = 0; i < 4; ++i) value = value * 256 + static_cast<unsigned char>(bytes[at + i]);
    return value;
  };
  return {word(16), word(20)};
}

int PartFilesIn(const std::filesystem::path& dir) {
  int parts = 0;
  for (const auto& entry : std::filesystem::directory_iterator(dir))
    if (entry.path().filename().string().find(".part-") != std::string::npos) ++parts;
  return parts;
}

// Just puts ink on the page; no test looks at where it lands.
void DrawSomething(cairo_t* cr) {
  cairo_rectangle(cr, 72, 72, 144, 36);
  cairo_fill(cr);
}

TEST(BookDocument, PdfHasItsPaperMetadataAndOneBookmarkPerEntry) {
  struct Case {
    PaperSize paper;
    const char* sizeLine;
  };
  // pdfinfo reports points, 72 to the inch: A4's 210 mm / 25.4 * 72 = 595.28, Letter's 8.5 in * 72
  // = 612.
  for (const Case& c : {Case{kPaperA4, "595.28 x 841.89 pts"}, Case{kPaperLetter, "612 x 792 pts"}}) {
    std::vector<unsigned char> bytes;
    auto document = book_test::PdfInto(bytes, c.paper);
    document->SetMetadata("Classics of the Game", "A. Editor");
    for (int page = 0; page < 3; ++page) {
      DrawSomething(document->BeginPage());
      document->EndPage();
    }
    // Bookmark pages count from 0 while qpdf's destpageposfrom1 counts from 1, so 0 and 2 are
    // looked for as 1 and 3 below.
    document->AddBookmark("Morphy - Duke Karl, Paris 1858", 0, 100);
    document->AddBookmark("Anderssen - Kieseritzky", 2, 400);
    document->AddBookmark("beyond the last page", 3, 0);  // never begun: left out
    ASSERT_TRUE(document->Finish()) << document->Problem();
    EXPECT_EQ(document->Pages(), 3);

    TempDirectory dir;
    book_test::WriteFile(dir / "book.pdf", bytes);
    const std::string info = ToolOutput("pdfinfo " + (dir / "book.pdf"));
    EXPECT_NE(info.find("Title:           Classics of the Game"), std::string::npos) << info;
    EXPECT_NE(info.find("Author:          A. Editor"), std::string::npos) << info;
    EXPECT_NE(info.find("Pages:           3"), std::string::npos) << info;
    EXPECT_NE(info.find(c.sizeLine), std::string::npos) << info;
    const std::string outline = ToolOutput("qpdf --json --json-key=outlines " + (dir / "book.pdf"));
    EXPECT_NE(outline.find("\"title\": \"Morphy - Duke Karl, Paris 1858\""), std::string::npos) << outline;
    EXPECT_NE(outline.find("\"destpageposfrom1\": 1"), std::string::npos) << outline;
    EXPECT_NE(outline.find("\"title\": \"Anderssen - Kieseritzky\""), std::string::npos) << outline;
    EXPECT_NE(outline.find("\"destpageposfrom1\": 3"), std::string::npos) << outline;
    EXPECT_EQ(outline.find("beyond the last page"), std::string::npos) << outline;
  }
}

TEST(BookDocument, PdfFailsWhenItsBytesCannotBeWritten) {
  int calls = 0;
  // Accepts the first block and refuses from the second on, so the failure comes after output has
  // begun.
  auto document = BookDocument::ToPdf(kPaperA4, [&calls](std::span<const unsigned char>) { return ++calls < 2; });
  DrawSomething(document->BeginPage());
  document->EndPage();
  EXPECT_FALSE(document->Finish());
  EXPECT_FALSE(document->Problem().empty());
}

TEST(BookDocument, PngPagesHaveThePixelsOfTheirPaperAtTheDpi) {
  struct Case {
    PaperSize paper;
    double dpi;
    int width, height;
  };
  // Sizes round to the nearest pixel: at 72 dpi A4's 595.28 x 841.89 becomes 595 x 842, where
  // cutting off would give 841.
  for (const Case& c : {Case{kPaperA4, BookDocument::kDefaultDpi, 1240, 1754}, Case{kPaperLetter, 100, 850, 1100},
                        Case{kPaperA4, 72, 595, 842}}) {
    TempDirectory dir;
    auto document = BookDocument::ToPng(c.paper, dir / "book.png", c.dpi);
    DrawSomething(document->BeginPage());
    document->EndPage();
    ASSERT_TRUE(document->Finish()) << document->Problem();
    EXPECT_EQ(PngSize(dir / "book-001.png"), std::make_pair(c.width, c.height)) << c.dpi;
  }
}

TEST(BookDocument, PngSetReplacesTheOldOneOnlyWhenFinished) {
  TempDirectory dir;
  // Three old pages against a new set of two, so that one is left over for Finish to remove.
  for (const char* old : {"book-001.png", "book-002.png", "book-003.png"}) std::ofstream(dir / old) << "old";

  {  // an unfinished set leaves the old files as they were, and no part file
    // The closing brace destroys this document without Finish; the checks after it see what its
    // destructor leaves behind.
    auto document = BookDocument::ToPng(kPaperA4, dir / "book.png", 50);
    DrawSomething(document->BeginPage());
    document->EndPage();
  }
  EXPECT_EQ(Contents(dir / "book-001.png"), "old");
  EXPECT_EQ(PartFilesIn(dir.path()), 0);

  auto document = BookDocument::ToPng(kPaperA4, dir / "book.png", 50);
  for (int page = 0; page < 2; ++page) {
    DrawSomething(document->BeginPage());
    document->EndPage();
  }
  EXPECT_EQ(Contents(dir / "book-001.png"), "old");  // nothing replaced before Finish
  ASSERT_TRUE(document->Finish()) << document->Problem();
  // A PNG file starts with a non-letter byte, and the letters follow at offset 1.
  EXPECT_EQ(Contents(dir / "book-001.png").substr(1, 3), "PNG");
  EXPECT_EQ(Contents(dir / "book-002.png").substr(1, 3), "PNG");
  EXPECT_FALSE(std::filesystem::exists(dir / "book-003.png"));  // the older set was longer
  EXPECT_EQ(PartFilesIn(dir.path()), 0);
}

TEST(BookDocument, PngSetInAMissingDirectoryFails) {
  TempDirectory dir;
  // Nothing is checked before Finish: page calls must still work on a set that cannot be written,
  // and the problem then names the page's file.
  auto document = BookDocument::ToPng(kPaperA4, dir / "missing/book.png", 50);
  DrawSomething(document->BeginPage());
  document->EndPage();
  EXPECT_FALSE(document->Finish());
  EXPECT_NE(document->Problem().find("book-001.png"), std::string::npos) << document->Problem();
}

TEST(BookDocument, PngPageNames) {
  // The number goes before the extension, padded to at least three digits; 1234 keeps all four,
  // and a name without an extension gains .png.
  EXPECT_EQ(PngPageName("out/book.png", 1), "out/book-001.png");
  EXPECT_EQ(PngPageName("book.png", 1234), "book-1234.png");
  EXPECT_EQ(PngPageName("pages", 2), "pages-002.png");
}

}  // namespace
