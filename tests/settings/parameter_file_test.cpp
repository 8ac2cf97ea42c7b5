/*
 * Checks how the parameter file is located, read and written, using real files in a scratch
 * directory. Records are built with ToRecord, put on disk by Write or WriteParameterFile and read
 * back by ReadParameterFile, so both the load result and the resulting fields can be compared. The
 * fixture makes the directory before a test and removes it afterwards, which lets the tests use
 * fixed file names inside it.
 */
#include "settings/parameter_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

class ParameterFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id and the test name keep the directories apart when several test processes run
    // at once.
    dir = fs::temp_directory_path() / ("vemtrax-params-" + std::to_string(::getpid()) + "-" +
                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(dir);
  }
  void TearDown() override { fs::remove_all(dir); }
  std::string Write(const std::string& name, const std::string& bytes) {
    const std::string path = (dir / name).string();
    // Opening the stream truncates an existing file, so a 200-byte case followed by a 157-byte one
    // leaves no old tail. The temporary stream closes at the end of the statement, before the
    // caller opens the path.
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
  }
  fs::path dir;
};

TEST_F(ParameterFileTest, LoadsByLengthAndClampsThePrinterType) {
  const auto recordOf = [](std::int8_t printerType) {
    Parameters source;
    source.printerType = printerType;
    source.linesPerPage = 66;
    const Parameters::Record r = source.ToRecord();
    return std::string(r.begin(), r.end());
  };
  const std::string record = recordOf(9);

  struct Case { std::string bytes; ParameterLoad result; std::int8_t printerType; std::uint8_t lines; };
  const Case cases[] = {
      {record, ParameterLoad::Loaded, Book, 66},                            // exactly 157 bytes, type 9 becomes the last
      {record + std::string(43, 'x'), ParameterLoad::Loaded, Book, 66},     // 200 bytes: the first 157 count
      {recordOf(Nec24Pin), ParameterLoad::Loaded, Nec24Pin, 66},            // a model of the list stays
      {recordOf(Canon), ParameterLoad::Loaded, Canon, 66},                  // as older files name it
      {recordOf(Book), ParameterLoad::Loaded, Book, 66},                    // the PDF book is saved as 7
      {recordOf(-1), ParameterLoad::Loaded, NinePin, 66},                   // below the list: the first model,
      {recordOf(-128), ParameterLoad::Loaded, NinePin, 66},                 // as the Options dialog shows it
      {record.substr(0, 100), ParameterLoad::TooShort, 0, 58},              // shorter: defaults stay
      {"", ParameterLoad::TooShort, 0, 58},
  };
  for (const Case& c : cases) {
    // A fresh object for each case: after TooShort it must show the defaults 0 and 58, which
    // values carried over from the case before would hide.
    Parameters p;
    EXPECT_EQ(ReadParameterFile(Write("VEMTRAX.PAR", c.bytes), p), c.result) << c.bytes.size() << " bytes";
    EXPECT_EQ(p.printerType, c.printerType) << c.bytes.size() << " bytes";
    EXPECT_EQ(p.linesPerPage, c.lines) << c.bytes.size() << " bytes";
  }
  Parameters p;
  EXPECT_EQ(ReadParameterFile((dir / "none.par").string(), p), ParameterLoad::Missing);
  EXPECT_EQ(p, Parameters{});
}

TEST_F(ParameterFileTest, SaveThenReloadGivesTheSame157Bytes) {
  Parameters p;
  p.printerType = EpsonLq;
  p.headline = "Games of the club";
  p.footline = std::string(64, 'f');
  p.chessmenLetters = {'P', 'N', 'B', 'R', 'Q', 'K'};
  p.chessmenSet = 0;
  p.doubleColumns = false;
  p.printerPort = 2;
  const std::string path = (dir / "sub" / "VEMTRAX.PAR").string();  // the directory is created
  ASSERT_TRUE(WriteParameterFile(path, p));
  EXPECT_EQ(fs::file_size(path), 157u);
  Parameters back;
  ASSERT_EQ(ReadParameterFile(path, back), ParameterLoad::Loaded);
  EXPECT_EQ(back, p);
  EXPECT_EQ(back.ToRecord(), p.ToRecord());
}

TEST_F(ParameterFileTest, UnwritableLocationFails) {
  // A regular file stands where the directory would have to be, so the save fails even for a user
  // whom permission bits do not stop.
  Write("file", "x");
  EXPECT_FALSE(WriteParameterFile((dir / "file" / "VEMTRAX.PAR").string(), Parameters{}));
}

TEST_F(ParameterFileTest, TheFileBesideTheProgramOnlyWhenOneIsThere) {
  const std::string program = (dir / "bin" / "vemtrax").string();
  fs::create_directories(dir / "bin");  // writable, yet not where a first save goes
  const std::string config = (dir / "config").string();
  EXPECT_EQ(LocateParameterFile(program, config), (dir / "config" / "VEMTRAX.PAR").string());
  // The file is empty on purpose: the choice goes by its presence, not by whether it holds a full
  // record.
  Write("bin/VEMTRAX.PAR", "");
  EXPECT_EQ(LocateParameterFile(program, config), (dir / "bin" / "VEMTRAX.PAR").string());
  // An empty program path gives no directory to look beside, so the configuration directory is
  // chosen although bin/VEMTRAX.PAR still exists.
  EXPECT_EQ(LocateParameterFile("", config), (dir / "config" / "VEMTRAX.PAR").string());
}

TEST_F(ParameterFileTest, APlantedLinkNeverMakesTheSaveWriteItsTarget) {
  const std::string target = Write("someone-elses-file", "precious");
  const std::string path = (dir / "VEMTRAX.PAR").string();
  // At the name itself, and at the name the record used to be written to first.
  fs::create_symlink(target, path);
  fs::create_symlink(target, path + ".new");
  ASSERT_TRUE(WriteParameterFile(path, Parameters{}));
  std::ifstream in(target, std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "precious");
  EXPECT_FALSE(fs::is_symlink(path)) << "the link is replaced, not written through";
  Parameters back;
  // Moved off the default 58, so that equality with the defaults below shows the load filled the
  // object.
  back.linesPerPage = 1;
  EXPECT_EQ(ReadParameterFile(path, back), ParameterLoad::Loaded);
  EXPECT_EQ(back, Parameters{});
  // Nothing but the record, the planted links and the target is left in the directory.
  int entries = 0;
  for ([[maybe_unused]] const auto& entry : fs::directory_iterator(dir)) ++entries;
  // The target, the new regular file at path and the link at path.new; a fourth entry would be a
  // temporary file left by the save.
  EXPECT_EQ(entries, 3);
}

}  // namespace
