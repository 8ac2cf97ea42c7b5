/*
 * Checks where SymbolFontPath finds CBSYM.DPK: beside the program first, then in the data
 * directory, with the program's directory as the answer when neither holds it. Each case builds
 * its own temporary tree, so files left by one case cannot satisfy the next.
 */
#include "fonts/symbol_font.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace {

namespace fs = std::filesystem;

struct Dirs {
  Dirs() {
    std::string pattern = (fs::temp_directory_path() / "vemtrax-sym-XXXXXX").string();
    // mkdtemp fills in the trailing X's in place, so it needs the writable buffer of pattern.
    root = mkdtemp(pattern.data());
    fs::create_directories(root / "bin");
    fs::create_directories(root / "share");
  }
  ~Dirs() {
    // With an error_code remove_all reports a failed cleanup there instead of throwing out of the
    // destructor.
    std::error_code ignored;
    fs::remove_all(root, ignored);
  }
  void Touch(const fs::path& file) const { std::ofstream(root / file) << "x"; }
  HostPaths Paths() const {
    HostPaths paths;
    paths.programPath = (root / "bin" / "vemtrax").string();
    paths.dataDir = (root / "share").string();
    return paths;
  }
  fs::path root;
};

TEST(SymbolFontPath, ProgramDirectoryFirstThenDataDirectory) {
  struct Case {
    const char* what;
    std::vector<const char*> files;
    const char* expected;  // below the root
    std::vector<const char*> directories = {};
  };
  const Case cases[] = {
      {"nowhere: the program's directory", {}, "bin/CBSYM.DPK"},
      {"only in the data directory", {"share/CBSYM.DPK"}, "share/CBSYM.DPK"},
      {"in both: the program's", {"bin/CBSYM.DPK", "share/CBSYM.DPK"}, "bin/CBSYM.DPK"},
      {"lower case, as copied from a DOS disk", {"share/cbsym.dpk"}, "share/cbsym.dpk"},
      {"a directory of that name does not count", {"share/CBSYM.DPK"}, "share/CBSYM.DPK", {"bin/CBSYM.DPK"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Dirs dirs;
    for (const char* file : c.files) dirs.Touch(file);
    // A directory named like the font must not hide the file in share.
    for (const char* directory : c.directories) fs::create_directory(dirs.root / directory);
    EXPECT_EQ(SymbolFontPath(dirs.Paths()), (dirs.root / c.expected).string());
  }
}

TEST(SymbolFontPath, WithoutTheProgramsPathTheNameAlone) {
  HostPaths paths;
  paths.dataDir = "/nonexistent/vemtrax-data";
  EXPECT_EQ(SymbolFontPath(paths), "CBSYM.DPK");
}

}  // namespace
