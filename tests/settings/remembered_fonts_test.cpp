// The state file of the last chess fonts is small: whatever else is found in its place is
// taken for none, and the next font remembered replaces it.
#include "settings/remembered_fonts.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "support/bounded_run.h"

namespace {

namespace fs = std::filesystem;

struct RememberedFontsTest : ::testing::Test {
  void SetUp() override {
    dir = fs::temp_directory_path() / ("vemtrax-remembered-" + std::to_string(::getpid()) + "-" +
                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override { fs::remove_all(dir); }
  fs::path File() const { return dir / kRememberedFontsFileName; }
  void Write(const std::string& text) const { std::ofstream(File(), std::ios::binary) << text; }
  fs::path dir;
};

TEST_F(RememberedFontsTest, OnlyASmallRegularFileIsRead) {
  const std::string tooLong = "XFG /" + std::string(kRememberedFontsMaxLine, 'x') + "\n";
  const std::string longPath = "/f/" + std::string(kRememberedFontsMaxLine - 16, 'c') + ".dfg";
  const struct {
    const char* what;
    std::function<void()> make;
    std::string found;  // the XFG font found
  } cases[] = {
      {"a file as written", [&] { Write("QFG /f/a.qfg\nXFG /f/b.xfg\n"); }, "/f/b.xfg"},
      {"a line longer than any written", [&] { Write(tooLong + "XFG /f/b.xfg\n"); }, "/f/b.xfg"},
      // Remembering another font keeps this one, however much else the file holds.
      {"lines of no font before it",
       [&] {
         std::string junk;
         for (int n = 0; n < 300; ++n) junk += "DFGjunkjunk\n";
         Write(junk + "XFG /f/b.xfg\n");
       },
       "/f/b.xfg"},
      {"a link to an endless device", [&] { fs::create_symlink("/dev/zero", File()); }, ""},
      {"a FIFO nobody writes", [&] { ASSERT_EQ(::mkfifo(File().c_str(), 0600), 0); }, ""},
      {"a directory", [&] { fs::create_directory(File()); }, ""},
      {"a 2 GB file",
       [&] {
         Write("XFG /f/b.xfg\n");
         fs::resize_file(File(), std::uintmax_t{2} << 30);  // sparse: it costs no disk
       },
       ""},
  };
  for (const auto& c : cases) {
    fs::remove_all(File());
    c.make();
    EXPECT_TRUE(HoldsWithinBounds([&] { return RememberedChessFont(dir.string(), "XFG") == c.found; })) << c.what;
    // Remembering a font puts a file as written in its place (a directory stays in the way).
    if (fs::is_directory(File())) continue;
    EXPECT_TRUE(HoldsWithinBounds([&] {
      return RememberChessFont(dir.string(), "DFG", longPath) && RememberedChessFont(dir.string(), "DFG") == longPath &&
             RememberedChessFont(dir.string(), "XFG") == c.found;
    })) << c.what;
    EXPECT_TRUE(fs::is_regular_file(File()) && fs::file_size(File()) <= kRememberedFontsMaxFileSize) << c.what;
  }
}

TEST_F(RememberedFontsTest, APathNoLineCanHoldIsNotRemembered) {
  EXPECT_TRUE(RememberChessFont(dir.string(), "XFG", "/" + std::string(kRememberedFontsMaxLine, 'x')));
  EXPECT_FALSE(fs::exists(File()));
}

}  // namespace
