/*
 * Runs the settings part of the start on a test program whose program and configuration
 * directories lie in a scratch directory, then saves and reads again. SettingsStartUp picks the
 * parameter file, fills the parameters and sets parameterFilePath, which SaveParameters later
 * writes to, so the tests call them in that order. Messages are detected through the key hook: a
 * dialog waits for a key, and the hook stores the message row at that moment. An empty rowsAtKey
 * therefore means that no dialog asked for a key.
 */
#include "settings/settings_startup.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <sys/resource.h>
#include <unistd.h>

#include "settings/parameter_file.h"
#include "support/screen_expect.h"
#include "support/test_platform.h"

namespace {

namespace fs = std::filesystem;

class SettingsStartUpTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() / ("vemtrax-settings-" + std::to_string(::getpid()) + "-" +
                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Only bin is created. The config directory is left out so that tests can tell whether a save
    // made it.
    fs::create_directories(dir / "bin");
    t.platform.paths.programPath = (dir / "bin" / "vemtrax").string();
    t.platform.paths.configDir = (dir / "config").string();
    t->console.InitScreen();
    // Runs at a key read, while the dialog is still on the screen; after SettingsStartUp returns
    // the message could no longer be relied on to be there.
    t.keys.onRead = [this] { rowsAtKey.push_back(ScreenRowUtf8(t->screen, 16)); };
  }
  void TearDown() override { fs::remove_all(dir); }
  void WriteParameterBytes(const std::string& bytes) {
    std::ofstream(dir / "bin" / "VEMTRAX.PAR", std::ios::binary) << bytes;
  }
  static std::string RecordOf(const Parameters& p) {
    const Parameters::Record r = p.ToRecord();
    return std::string(r.begin(), r.end());
  }

  fs::path dir;
  TestProgram t;
  std::vector<std::string> rowsAtKey;  // the message row of each dialog shown
};

TEST_F(SettingsStartUpTest, WithoutAFileShowsTheFootlineAndKeepsTheDefaults) {
  // These three values stand for the state of an earlier run, and the start must replace them: 40
  // lines go back to 58, the flag is cleared and the name emptied.
  t->parameters.linesPerPage = 40;
  t->abortFlag = true;
  t->fileName = "old";
  SettingsStartUp(*t);
  EXPECT_EQ(t->parameters, Parameters{});
  EXPECT_EQ(t->parameters.footline, "Output of Vemtrax 1.26");
  EXPECT_EQ(t->parameters.linesPerPage, 58);
  EXPECT_FALSE(t->abortFlag);
  EXPECT_TRUE(t->fileName.empty());
  EXPECT_TRUE(rowsAtKey.empty()) << "no message";
  // The text has 22 characters, and 58 spaces fill the row to 80 columns.
  EXPECT_TRUE(RowsMatch(t->screen, 1, {"Output of Vemtrax 1.26" + std::string(58, ' ')}));
  EXPECT_TRUE(AttributesAre(t->screen, 1, 1, 80, 0x30));
  EXPECT_EQ(t.clock.now, 250u);
  EXPECT_GE(t.presenter.presentCount, 1) << "the footline is shown during the pause";
  // Nothing was read: a save goes to the configuration directory, not beside the program.
  EXPECT_EQ(t->parameterFilePath, (dir / "config" / "VEMTRAX.PAR").string());
}

// The cases share one program, so their order matters: the short files come after loads that set
// 66 lines, and 58 then shows that the defaults were put back rather than the old values kept.
TEST_F(SettingsStartUpTest, ReadsTheFileByItsLength) {
  Parameters stored;
  stored.linesPerPage = 66;
  stored.headline = "Club games";
  struct Case { std::string bytes; bool message; std::uint8_t lines; std::int8_t printerType; };
  stored.printerType = 9;
  const std::string type9 = RecordOf(stored);
  stored.printerType = 3;
  const std::string type3 = RecordOf(stored);
  const Case cases[] = {
      {type9, false, 66, Book},                       // exactly 157 bytes; type 9 loads as the last model
      {type3, false, 66, 3},
      {type3 + std::string(43, '\xff'), false, 66, 3},  // 200 bytes: no message
      {type3.substr(0, 156), true, 58, 0},             // short: error 30, defaults
      {"", true, 58, 0},
  };
  for (const Case& c : cases) {
    WriteParameterBytes(c.bytes);
    rowsAtKey.clear();
    // Answers the message of a short file. A full record leaves the key unread, which is why the
    // script is cleared at the end of the pass.
    t.keys.Push(keys::Enter);
    SettingsStartUp(*t);
    EXPECT_EQ(t->parameters.linesPerPage, c.lines) << c.bytes.size() << " bytes";
    EXPECT_EQ(t->parameters.printerType, c.printerType) << c.bytes.size() << " bytes";
    EXPECT_EQ(t->parameters.headline, c.message ? "" : "Club games");
    ASSERT_EQ(rowsAtKey.size(), c.message ? 1u : 0u) << c.bytes.size() << " bytes";
    if (c.message) {
      EXPECT_NE(rowsAtKey[0].find("What happened to my parameter file??"), std::string::npos) << rowsAtKey[0];
    }
    t.keys.script.clear();
  }
}

TEST_F(SettingsStartUpTest, SaveThenStartAgainGivesTheSameRecord) {
  SettingsStartUp(*t);
  t->parameters.printerType = LaserJet;
  t->parameters.footline = "Printed at the club";
  t->parameters.doubleSided = true;
  EXPECT_TRUE(SaveParameters(*t, *t));
  EXPECT_TRUE(rowsAtKey.empty());
  EXPECT_EQ(fs::file_size(dir / "config" / "VEMTRAX.PAR"), 157u) << "the directory is created";
  EXPECT_FALSE(fs::exists(dir / "bin" / "VEMTRAX.PAR"));
  const Parameters saved = t->parameters;

  TestProgram again;
  // The second program gets the same paths but none of the first one's state, so what it knows of
  // the settings comes from the file.
  again.platform.paths = t.platform.paths;
  again->console.InitScreen();
  SettingsStartUp(*again);
  EXPECT_EQ(again->parameters.ToRecord(), saved.ToRecord());
}

TEST_F(SettingsStartUpTest, SaveWritesTheFileReadAtStart) {
  WriteParameterBytes(RecordOf(Parameters{}));
  SettingsStartUp(*t);
  t->parameters.linesPerPage = 44;
  EXPECT_TRUE(SaveParameters(*t, *t));
  Parameters back;
  ASSERT_EQ(ReadParameterFile((dir / "bin" / "VEMTRAX.PAR").string(), back), ParameterLoad::Loaded);
  EXPECT_EQ(back.linesPerPage, 44);
  // Since a file beside the program was read, the save goes back there and the configuration
  // directory is not even created.
  EXPECT_FALSE(fs::exists(dir / "config"));
}

TEST_F(SettingsStartUpTest, UnwritableLocationReportsErrorTwentyFiveAndGoesOn) {
  SettingsStartUp(*t);
  std::ofstream(dir / "blocker") << "a file where a directory should be";
  // Set after the start, because SettingsStartUp chooses this path itself. The parent is a regular
  // file, so no directory can be made there.
  t->parameterFilePath = (dir / "blocker" / "VEMTRAX.PAR").string();
  t.keys.Push(keys::Esc);
  SaveParameters(*t, *t);
  ASSERT_EQ(rowsAtKey.size(), 1u);
  EXPECT_NE(rowsAtKey[0].find("Parameters can't be saved!"), std::string::npos) << rowsAtKey[0];
  EXPECT_FALSE(t->abortFlag) << "cleared after the dialog";
  EXPECT_EQ(t->lastKey(), keys::Esc);
}

TEST_F(SettingsStartUpTest, ASaveThatFailsHalfWayKeepsTheSettingsSavedBefore) {
  SettingsStartUp(*t);
  t->parameters.headline = "kept";
  SaveParameters(*t, *t);
  ASSERT_TRUE(rowsAtKey.empty());

  // A file size limit below one record makes the write fail after some bytes (like a full disk).
  rlimit old{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
  // Writing past the limit raises SIGXFSZ, which ends the process by default. With the signal
  // ignored the write returns an error instead, and the save can report it.
  const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
  rlimit small = old;
  // Only the soft limit is lowered, so the old value can be set again without privileges. 100
  // bytes lie below the 157 of a record.
  small.rlim_cur = 100;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  t->parameters.headline = "lost";
  t.keys.Push(keys::Enter);
  SaveParameters(*t, *t);
  // Both settings hold for the whole process, so they are put back before the checks, which may
  // leave the test early.
  setrlimit(RLIMIT_FSIZE, &old);
  std::signal(SIGXFSZ, oldHandler);

  ASSERT_EQ(rowsAtKey.size(), 1u) << "error 25";
  Parameters back;
  ASSERT_EQ(ReadParameterFile(t->parameterFilePath, back), ParameterLoad::Loaded);
  EXPECT_EQ(back.headline, "kept");
  int entries = 0;
  for ([[maybe_unused]] const auto& entry : fs::directory_iterator(fs::path(t->parameterFilePath).parent_path())) ++entries;
  EXPECT_EQ(entries, 1) << "no half-written file is left behind";
}

}  // namespace
