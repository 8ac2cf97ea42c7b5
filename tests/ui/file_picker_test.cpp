/*
 * Runs PickFile against real files in a temporary directory and judges it by what stands on the
 * simulated screen. The fixture makes the directory current, and its key hook reads the popup with
 * ViewOf before a key is handed over, so views[i] shows the list after i keys. A test creates its
 * files, pushes the whole key script, calls PickFile and then compares the views, the last key and
 * the chosen file. PartlyUnreadable replaces the directory access where a read has to fail.
 */
#include "ui/file_picker.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "platform/directories.h"
#include "support/screen_expect.h"
#include "support/test_platform.h"

namespace fs = std::filesystem;

namespace {

// The host's directories, except that chosen directories cannot be read.
class PartlyUnreadable : public HostDirectories {
 public:
  // An empty optional says that the listing failed, which is different from an empty list. The
  // directory can still be entered, so the picker has to find its way back by itself. Names in the
  // set must match exactly what Current() returns.
  std::optional<std::vector<DirectoryEntry>> ReadCurrent() override {
    if (unreadable.count(Current())) return std::nullopt;
    return HostDirectories::ReadCurrent();
  }
  std::set<std::string> unreadable;
};

// The popup is at (4, 3), 50 wide: its inner rows start at screen row 4, column 5.
constexpr int kInnerTop = 4;
constexpr int kInnerLeft = 5;
constexpr std::uint8_t kBarAttr = 0x1E;  // colour 14 on 1

struct PickerView {
  std::string title;                 // the frame's top line, trimmed of frame characters
  std::vector<std::string> entries;  // the entries shown, in row order
  int barIndex = -1;                 // index in entries of the highlighted one
  int bottomRow = 0;                 // screen row of the frame's bottom line
};

std::string Trim(const std::string& s) {
  const auto first = s.find_first_not_of(' ');
  if (first == std::string::npos) return "";
  return s.substr(first, s.find_last_not_of(' ') - first + 1);
}

PickerView ViewOf(const Screen& screen) {
  PickerView view;
  std::string top = ScreenRowUtf8(screen, kInnerTop - 1);
  // The frame's line characters are removed first, all over the row, so that only the title
  // remains between the corners. Each is three bytes long in UTF-8, hence the size of the string
  // and not 1.
  for (std::string::size_type at = top.find("─"); at != std::string::npos; at = top.find("─")) top.erase(at, std::string("─").size());
  view.title = Trim(top.substr(0, top.find("┐")).substr(top.find("┌") + std::string("┌").size()));
  for (int row = kInnerTop; row <= Screen::kRows && view.bottomRow == 0; ++row)
    if (screen.At(kInnerLeft - 1, row).ch == 0xC0) view.bottomRow = row;
  // Entries begin one row below the window's top, under a blank row, and there are at most sixteen
  // of them. 0xB3 is the vertical frame line in code page 437, so the loop also ends at the bottom
  // corner of a shorter popup.
  for (int row = kInnerTop + 1; row <= kInnerTop + 16; ++row) {
    if (screen.At(kInnerLeft - 1, row).ch != 0xB3) break;  // past the frame's bottom
    // RowText counts from 0, so screen column 5 is index 4. The text stays in code page 437, one
    // byte per column.
    const std::string text = Trim(screen.RowText(row).substr(kInnerLeft - 1, 50));
    if (text.empty()) break;
    if (screen.At(kInnerLeft + 1, row).attr == kBarAttr) view.barIndex = static_cast<int>(view.entries.size());
    view.entries.push_back(text);
  }
  return view;
}

class FilePicker : public ::testing::Test {
 protected:
  void SetUp() override {
    startDir_ = fs::current_path();
    // Short, so that the popup's title shows the whole path.
    static int count = 0;
    // The process number keeps test runs side by side apart, the counter the tests within one run.
    root_ = fs::temp_directory_path() / ("vtp" + std::to_string(::getpid()) + "-" + std::to_string(++count));
    fs::remove_all(root_);
    fs::create_directories(root_);
    // The temporary directory may be reached through a symbolic link; the resolved path is what
    // the current directory reports, and titles are compared with it.
    root_ = fs::canonical(root_);
    fs::current_path(root_);
    t->console.InitScreen();
    // A test that sets onRead itself replaces this recorder and has to fill views on its own if it
    // wants them.
    t.keys.onRead = [this] { views.push_back(ViewOf(t->screen)); };
  }
  void TearDown() override {
    // The current directory belongs to the whole process and the picker changes it, so it is put
    // back, and before the directory is deleted.
    fs::current_path(startDir_);
    fs::remove_all(root_);
  }

  void MakeFile(const fs::path& path, std::size_t size = 0) {
    fs::create_directories((root_ / path).parent_path());
    std::ofstream(root_ / path) << std::string(size, 'x');
  }
  void MakeDir(const fs::path& path) { fs::create_directories(root_ / path); }
  // Gives a directory with one closing slash, ready for a name or pattern. With an empty sub,
  // root_ / sub already ends in a slash, hence the check.
  std::string Dir(const fs::path& sub = {}) const {
    std::string s = (root_ / sub).string();
    if (s.back() != '/') s += '/';
    return s;
  }

  TestProgram t;
  fs::path startDir_, root_;
  std::vector<PickerView> views;  // what the picker showed at each key
};

TEST_F(FilePicker, ListsSortedFilesOfTheExtensionThenDirectoriesThenRoots) {
  const std::string longName(60, 'l');
  // Of these, notes.doc, x.txtx and txt do not have the extension and .hidden.txt starts with a
  // dot; none of them may be listed. Capitals in the extension or the name make no difference to
  // the match or the order.
  for (const char* name : {"b.TXT", "a.txt", "C.Txt", "a very long name.txt", "notes.doc", ".hidden.txt", "x.txtx", "txt"})
    MakeFile(name);
  MakeFile(longName + ".txt");
  // d.txt is a directory in spite of its name and must come among the directories; .git is left
  // out like a hidden file.
  for (const char* name : {"Zeta", "alpha", ".git", "d.txt"}) MakeDir(name);
  // A link that leads nowhere has the right extension but no file behind it, and is not offered.
  fs::create_symlink(root_ / "gone", root_ / "dangling.txt");

  t.keys.Push(keys::Esc);
  const std::optional<ChosenFile> chosen = PickFile(*t, t.platform.paths.homeDir, "TXT", "[F2] = DOC-files");

  ASSERT_EQ(views.size(), 1u);
  EXPECT_EQ(views[0].title, Dir() + "*.TXT");
  // The long name is 64 characters and is cut to 46: the first 14, three dots and the last 29.
  const std::vector<std::string> expected = {"a very long name.txt", "a.txt", "b.TXT", "C.Txt",
                                             std::string(14, 'l') + "..." + std::string(25, 'l') + ".txt",
                                             "/..", "/alpha", "/d.txt", "/Zeta", "[/]", "[~]"};
  EXPECT_EQ(views[0].entries, expected);
  EXPECT_EQ(views[0].barIndex, 0);
  EXPECT_EQ(views[0].bottomRow, kInnerTop + 11 + 2) << "a blank row above and below the entries";
  EXPECT_TRUE(RowsMatch(t->screen, 3, {"▒▒▒▒▒▒▒▒"})) << "the popup is closed";
  EXPECT_EQ(t->lastKey(), keys::Esc);
  EXPECT_FALSE(chosen);
}

TEST_F(FilePicker, PopupShowsFooterAndBarOverSixteenColumns) {
  MakeFile("game.txt");
  PickerView seen;
  std::string bottom;
  t.keys.onRead = [&] {
    seen = ViewOf(t->screen);
    bottom = ScreenRowUtf8(t->screen, kInnerTop + 6);  // entries: game.txt, /.., [/], [~]
  };
  t.keys.Push(keys::Esc);
  PickFile(*t, t.platform.paths.homeDir, "TXT", "[F2] = DOC-files");
  EXPECT_EQ(seen.entries, (std::vector<std::string>{"game.txt", "/..", "[/]", "[~]"}));
  EXPECT_EQ(bottom.substr(0, bottom.find("┘")), "▒▒▒└ [F2] = DOC-files " + [] {
    std::string line;
    for (int i = 0; i < 50 - 18; ++i) line += "─";
    return line;
  }());
}

TEST_F(FilePicker, PagesFifteenEntriesAtATime) {
  // 37 files, the way up and two roots: 40 entries.
  for (int i = 1; i <= 37; ++i) MakeFile((i < 10 ? "f0" : "f") + std::to_string(i) + ".xfg");
  auto entry = [](int n) {
    if (n <= 37) return (n < 10 ? "f0" : "f") + std::to_string(n) + ".xfg";
    return std::string(n == 38 ? "/.." : n == 39 ? "[/]" : "[~]");
  };
  struct Step {
    KeyCode key;  // pressed after the view below was seen
    int first;    // entry number on the first row
    int shown;
    int bar;      // entry number under the bar
  };
  // A page has sixteen rows but starts fifteen entries after the one before, so its first row
  // repeats the last of the previous page: 1 to 16, 16 to 31, 31 to 40. Alt8 shows the last
  // fifteen, 26 to 40, with the bar on 26; Up from there goes back fifteen to 11, where 26 is the
  // last row. Up on the first entry, Down on the last and PgDn on the last page change nothing,
  // and Space moves the bar down as Down does.
  const Step steps[] = {
      {keys::End, 1, 16, 1},       {keys::Down, 1, 16, 16},    {keys::PgUp, 16, 16, 16},
      {keys::Alt8, 1, 16, 1},      {keys::Down, 26, 15, 26},   {keys::End, 26, 15, 27},
      {keys::Down, 26, 15, 40},    {keys::Home, 26, 15, 40},   {keys::Up, 26, 15, 26},
      {keys::CtrlHome, 11, 16, 26}, {keys::Up, 1, 16, 1},      {keys::PgDn, 1, 16, 1},
      {keys::PgDn, 16, 16, 16},    {keys::PgDn, 31, 10, 31},   {keys::Space, 31, 10, 31},
      {keys::Esc, 31, 10, 32},
  };
  for (const Step& step : steps) t.keys.Push(step.key);
  PickFile(*t, t.platform.paths.homeDir, "XFG", "Select chess font");
  ASSERT_EQ(views.size(), std::size(steps));
  EXPECT_EQ(views[0].bottomRow, kInnerTop + 16 + 2) << "sixteen rows at most";
  for (std::size_t i = 0; i < views.size(); ++i) {
    const Step& s = steps[i];
    ASSERT_EQ(views[i].entries.size(), static_cast<std::size_t>(s.shown)) << "view " << i;
    EXPECT_EQ(views[i].entries.front(), entry(s.first)) << "view " << i;
    ASSERT_GE(views[i].barIndex, 0) << "view " << i;
    EXPECT_EQ(views[i].entries[static_cast<std::size_t>(views[i].barIndex)], entry(s.bar)) << "view " << i;
  }
}

// A start file elsewhere: its directory is listed with the bar on it, on its page; a name that
// is not in the list (another extension, gone) leaves the bar on the first entry.
TEST_F(FilePicker, AStartFileOpensItsDirectoryWithTheBarOnIt) {
  // Twenty files, g11 to g30, of which g27 is the seventeenth. The second page starts with the
  // sixteenth, g26, which puts the bar on its second row.
  for (int i = 1; i <= 20; ++i) MakeFile("games/g" + std::to_string(10 + i) + ".pgn");
  MakeFile("games/notes.txt");
  MakeDir("elsewhere");
  fs::current_path(root_ / "elsewhere");
  t.keys.Push(keys::Enter);
  const auto chosen = PickFile(*t, t.platform.paths.homeDir, "PGN", "", Dir("games") + "g27.pgn");
  ASSERT_TRUE(chosen);
  EXPECT_EQ(chosen->path, Dir("games") + "g27.pgn");
  ASSERT_EQ(views.size(), 1u);
  EXPECT_EQ(views[0].title, Dir("games") + "*.PGN");
  EXPECT_EQ(views[0].entries.front(), "g26.pgn") << "the second page";
  ASSERT_GE(views[0].barIndex, 0);
  EXPECT_EQ(views[0].entries[static_cast<std::size_t>(views[0].barIndex)], "g27.pgn");

  for (const char* absent : {"notes.txt", "gone.pgn"}) {
    views.clear();
    t->lastKey() = 0;  // not the Esc of the round before, which ends a picker at once
    t.keys.Push(keys::Esc);
    EXPECT_FALSE(PickFile(*t, t.platform.paths.homeDir, "PGN", "", Dir("games") + absent));
    ASSERT_EQ(views.size(), 1u) << absent;
    EXPECT_EQ(views[0].title, Dir("games") + "*.PGN") << absent;
    EXPECT_EQ(views[0].barIndex, 0) << absent;
  }
}

TEST_F(FilePicker, ALetterOrDigitMovesToTheNextEntryBeginningWithIt) {
  for (const char* name : {"2nd.txt", "a1.txt", "Apple.txt", "b.txt"}) MakeFile(name);
  // The twenty m files make 24 files in all, so /Archive is entry 26 and /zeta 27, both on the
  // page that starts with entry 16, m12.txt.
  for (int i = 1; i <= 20; ++i) MakeFile((i < 10 ? "m0" : "m") + std::to_string(i) + ".txt");
  for (const char* name : {"Archive", "zeta"}) MakeDir(name);
  struct Step {
    char typed;  // typed after the view below was seen
    const char* first;
    const char* bar;
  };
  // The search starts after the bar and wraps round at the end, over files and directories alike;
  // the slash before a directory's name is passed over. Each row holds the view before its key, so
  // the effect of a key is in the next row: 'A' takes the bar from a1.txt to Apple.txt.
  const Step steps[] = {
      {'a', "2nd.txt", "2nd.txt"},
      {'A', "2nd.txt", "a1.txt"},    // in any case
      {'a', "2nd.txt", "Apple.txt"},  // a directory by its name, on the next page
      {'a', "m12.txt", "/Archive"},   // round to the first
      {'2', "2nd.txt", "a1.txt"},
      {'z', "2nd.txt", "2nd.txt"},
      {'q', "m12.txt", "/zeta"},      // nothing begins with it: the bar stays
      {0, "m12.txt", "/zeta"},
  };
  for (const Step& step : steps)
    if (step.typed != 0) t.keys.Type(std::string(1, step.typed));
  t.keys.Push(keys::Esc);
  PickFile(*t, t.platform.paths.homeDir, "TXT", "[F2] = DOC-files");
  ASSERT_EQ(views.size(), std::size(steps));
  for (std::size_t i = 0; i < views.size(); ++i) {
    EXPECT_EQ(views[i].entries.front(), steps[i].first) << "view " << i;
    ASSERT_GE(views[i].barIndex, 0) << "view " << i;
    EXPECT_EQ(views[i].entries[static_cast<std::size_t>(views[i].barIndex)], steps[i].bar) << "view " << i;
  }
}

// Names longer than the popup keep their start and their end, where a series numbers them.
TEST_F(FilePicker, LongNamesAreShortenedInTheMiddle) {
  // The four names agree in their first 50 characters, so a cut at the end would show the same row
  // four times.
  const std::string stem = "lichess_study_lichess-practice-checkmate-patterns-";
  for (const char* part : {"i_by_lichess_2021.pgn", "ii_by_lichess_2021.pgn", "iii_by_lichess_2021.pgn",
                           "iv_by_lichess_2021.pgn"})
    MakeFile(stem + part);
  t.keys.Push(keys::Esc);
  PickFile(*t, t.platform.paths.homeDir, "PGN", "[F2] = DOC-files");
  ASSERT_EQ(views.size(), 1u);
  // The order also depends on how case is folded: '_' lies between capitals and small letters in
  // ASCII, so by byte values i_by comes before ii_by only when names are compared in small
  // letters.
  const std::vector<std::string> expected = {
      "lichess_study_...atterns-i_by_lichess_2021.pgn", "lichess_study_...tterns-ii_by_lichess_2021.pgn",
      "lichess_study_...terns-iii_by_lichess_2021.pgn", "lichess_study_...tterns-iv_by_lichess_2021.pgn"};
  EXPECT_EQ(std::vector<std::string>(views[0].entries.begin(), views[0].entries.begin() + 4), expected);
}

// Letters outside ASCII find names too: the keys come in code page 437, the names in UTF-8.
TEST_F(FilePicker, ALetterOutsideAsciiFindsTheNameBeginningWithIt) {
  // The literals are split because c and b are hexadecimal digits and would be drawn into the
  // escape before them. eau.txt and uber.txt are there to be passed over: an accented key must not
  // stop at the plain letter.
  for (const char* name : {"eau.txt", "uber.txt", "\xC3\xA9" "cole.txt", "\xC3\x9C" "bung.txt"}) MakeFile(name);
  // 0x90 is a capital E with acute accent and 0x81 a small u with umlaut, so each of the first two
  // keys has to find a name whose first letter is in the other case.
  const struct {
    std::uint8_t typed;  // a code page 437 byte
    const char* bar;
  } steps[] = {{0x90, "\x82" "cole.txt"}, {0x81, "\x9A" "bung.txt"}, {0x82, "\x82" "cole.txt"}};
  for (const auto& step : steps) t.keys.Push(KeyCode{step.typed});
  t.keys.Push(keys::Esc);
  PickFile(*t, t.platform.paths.homeDir, "TXT", "[F2] = DOC-files");
  ASSERT_EQ(views.size(), std::size(steps) + 1);
  for (std::size_t i = 0; i < std::size(steps); ++i) {
    const PickerView& view = views[i + 1];
    ASSERT_GE(view.barIndex, 0) << i;
    EXPECT_EQ(view.entries[static_cast<std::size_t>(view.barIndex)], steps[i].bar) << i;
  }
}

TEST_F(FilePicker, EntersDirectoriesGoesUpAndReturnsTheChosenFile) {
  MakeFile("sub/deeper/game.doc", 1234);
  MakeFile("sub/other.DOC");
  // Down to "/sub" (after "/.."), in; "/deeper" is after "other.DOC" and "/..", in; up; in again; choose.
  t.keys.Push({keys::Down, keys::Enter, keys::Down, keys::Down, keys::Enter, keys::Down, keys::Enter,
               keys::Down, keys::Down, keys::Enter, keys::Enter});
  const std::optional<ChosenFile> chosen = PickFile(*t, t.platform.paths.homeDir, "DOC", "[F2] = TXT-files");

  ASSERT_EQ(views.size(), 11u);
  EXPECT_EQ(views[0].entries, (std::vector<std::string>{"/..", "/sub", "[/]", "[~]"}));
  EXPECT_EQ(views[2].title, Dir("sub") + "*.DOC");
  EXPECT_EQ(views[2].entries, (std::vector<std::string>{"other.DOC", "/..", "/deeper", "[/]", "[~]"}));
  EXPECT_EQ(views[5].title, Dir("sub/deeper") + "*.DOC");
  EXPECT_EQ(views[5].entries, (std::vector<std::string>{"game.doc", "/..", "[/]", "[~]"}));
  EXPECT_EQ(views[7].title, Dir("sub") + "*.DOC") << "\"/..\" goes up one level";
  EXPECT_EQ(t->lastKey(), keys::FileChosen);
  ASSERT_TRUE(chosen);
  EXPECT_EQ(chosen->path, Dir("sub/deeper") + "game.doc");
  EXPECT_EQ(chosen->size, 1234u);
  EXPECT_EQ(fs::current_path(), root_ / "sub/deeper") << "the picker leaves the user where the file was";
  EXPECT_EQ(t->console.windowLevel(), 0);
}

TEST_F(FilePicker, RootsLeadToHomeAndTheRoot) {
  MakeDir("home/docs");
  MakeFile("home/notes.txt");
  MakeDir("here");
  fs::current_path(root_ / "here");
  t.platform.paths.homeDir = (root_ / "home").string();
  // Entries here: "/..", "[/]", "[~]". Home first, then the root from there.
  t.keys.Push({keys::End, keys::Enter, keys::End, keys::Up, keys::Enter, keys::Esc});
  PickFile(*t, t.platform.paths.homeDir, "TXT", "[F2] = DOC-files");

  ASSERT_EQ(views.size(), 6u);
  EXPECT_EQ(views[2].title, Dir("home") + "*.TXT");
  EXPECT_EQ(views[2].entries, (std::vector<std::string>{"notes.txt", "/..", "/docs", "[/]", "[~]"}));
  EXPECT_EQ(views[5].title, "/*.TXT");
  // Whatever files the machine keeps there, the root's directories are listed, without a way up.
  const std::vector<std::string>& atRoot = views[5].entries;
  EXPECT_NE(std::find(atRoot.begin(), atRoot.end(), "/bin"), atRoot.end());
  EXPECT_EQ(std::find(atRoot.begin(), atRoot.end(), "/.."), atRoot.end()) << "the root has no way up";
  EXPECT_EQ(fs::current_path(), "/");
}

TEST_F(FilePicker, ADirectoryThatCannotBeEnteredOrReadBeepsAndKeepsTheList) {
  MakeDir("locked");
  MakeDir("removed");
  PartlyUnreadable directories;
  directories.unreadable.insert((root_ / "locked").string());
  t.platform.paths.homeDir.clear();  // no home: "[~]" cannot be entered either
  t.keys.onRead = [&] {
    views.push_back(ViewOf(t->screen));
    // The list is already on screen when the directory goes, so the entry stays there to be chosen
    // and entering it fails.
    if (views.size() == 1) fs::remove(root_ / "removed");
  };
  // Entries: "/..", "/locked", "/removed", "[/]", "[~]".
  t.keys.Push({keys::Down, keys::Enter, keys::Down, keys::Enter, keys::End, keys::Enter, keys::Esc});
  PickFile(*t, directories, t.platform.paths.homeDir, "TXT", "[F2] = DOC-files");

  // One beep each for the unreadable directory, the removed one and the missing home.
  EXPECT_EQ(t.clock.BeepCount(), 3);
  ASSERT_EQ(views.size(), 7u);
  for (const PickerView& view : views) EXPECT_EQ(view.title, Dir() + "*.TXT");
  EXPECT_EQ(views.back().barIndex, 4);
  // This covers /locked too, which could be entered but not read: the picker has to go back after
  // the failed read.
  EXPECT_EQ(fs::current_path(), root_);
  EXPECT_EQ(t->lastKey(), keys::Esc);
}

TEST_F(FilePicker, AnUnreadableStartDirectoryStillOffersTheWayOut) {
  MakeFile("game.txt");
  PartlyUnreadable directories;
  directories.unreadable.insert(root_.string());
  t.keys.Push({keys::Enter, keys::Down, keys::Esc});
  PickFile(*t, directories, t.platform.paths.homeDir, "TXT", "[F2] = DOC-files");
  ASSERT_EQ(views.size(), 3u);
  EXPECT_EQ(views[0].entries, (std::vector<std::string>{"/..", "[/]", "[~]"}));
  // Only the title is checked, as the contents of the directory above are not the test's own.
  EXPECT_EQ(views[1].title, root_.parent_path().string() + "/*.TXT");
}

TEST_F(FilePicker, KeysThatEndThePicker) {
  struct Case {
    std::string extension;
    std::string footer;
    KeyCode key;
    KeyCode result;  // lastKey on return; KeyDialogDone: the picker stayed open (Esc next)
  };
  // In the text rows F2 to F5 end the picker although the footer names only F2, while F1 does so
  // only where the footer names it. In the font rows Left is reported as F5 and Right as F2; with
  // DOC both leave the picker open.
  const Case cases[] = {
      {"TXT", "[F2] = DOC-files", keys::F2, keys::F2},   {"TXT", "[F2] = DOC-files", keys::F3, keys::F3},
      {"DOC", "[F2] = TXT-files", keys::F4, keys::F4},   {"DOC", "[F2] = TXT-files", keys::F5, keys::F5},
      {"TXT", "[F2] = DOC-files", keys::F1, keys::KeyDialogDone},
      {"TXT", "[F1] = help", keys::F1, keys::F1},
      {"XFG", "Select chess font", keys::Left, keys::F5}, {"QFG", "Select chess font", keys::Right, keys::F2},
      {"DFG", "Select chess font", keys::Left, keys::F5},
      {"DOC", "[F2] = TXT-files", keys::Left, keys::KeyDialogDone},
      {"DOC", "[F2] = TXT-files", keys::Right, keys::KeyDialogDone},
      {"TXT", "[F2] = DOC-files", keys::F6, keys::KeyDialogDone},
  };
  MakeFile("game.txt");
  for (const Case& c : cases) {
    TestProgram program;
    program->console.InitScreen();
    program.keys.Push({c.key, keys::Esc});
    const std::optional<ChosenFile> chosen = PickFile(*program, program.platform.paths.homeDir, c.extension, c.footer);
    const bool stayed = c.result == keys::KeyDialogDone;
    EXPECT_EQ(program->lastKey(), stayed ? keys::Esc : c.result) << c.extension << " key " << std::hex << c.key;
    // An unread Esc left in the script shows that the first key alone ended the picker; with none
    // left, it was Esc that did.
    EXPECT_EQ(program.keys.script.size(), stayed ? 0u : 1u) << c.extension << " key " << std::hex << c.key;
    EXPECT_FALSE(chosen);
    EXPECT_EQ(program->console.windowLevel(), 0);
  }
}

TEST_F(FilePicker, CalledAfterEscReturnsAtOnceWithoutShowingAnything) {
  t->lastKey() = keys::Esc;
  const Screen::Cells before = t->screen.cells();
  const std::optional<ChosenFile> chosen = PickFile(*t, t.platform.paths.homeDir, "TXT", "[F2] = DOC-files");
  // No keys are pushed, so this holds only if the picker never asks for one.
  EXPECT_TRUE(views.empty());
  EXPECT_EQ(t->screen.cells(), before);
  EXPECT_FALSE(chosen);
  EXPECT_EQ(t->lastKey(), keys::Esc);
}

TEST_F(FilePicker, AFileGoneBeforeItIsChosenIsReportedAndTheListBuiltAgain) {
  MakeFile("a.txt");
  MakeFile("b.txt");
  std::vector<std::string> errorRows;
  t.keys.onRead = [&] {
    views.push_back(ViewOf(t->screen));
    // The file goes while the first list is on screen, and Enter then picks an entry with nothing
    // behind it. The second read is the error dialog's, whose message stands in row 16.
    if (views.size() == 1) fs::remove(root_ / "a.txt");
    if (views.size() == 2) errorRows.push_back(ScreenRowUtf8(t->screen, 16));
  };
  // Enter chooses the vanished a.txt; Enter closes the message; then b.txt is first; choose it.
  t.keys.Push({keys::Enter, keys::Enter, keys::Enter});
  const std::optional<ChosenFile> chosen = PickFile(*t, t.platform.paths.homeDir, "TXT", "[F2] = DOC-files");
  ASSERT_EQ(views.size(), 3u);
  ASSERT_EQ(errorRows.size(), 1u);
  EXPECT_NE(errorRows[0].find("What happened to " + Dir() + "a.txt?"), std::string::npos) << errorRows[0];
  EXPECT_EQ(views[2].entries, (std::vector<std::string>{"b.txt", "/..", "[/]", "[~]"}));
  ASSERT_TRUE(chosen);
  EXPECT_EQ(chosen->path, Dir() + "b.txt");

  // Esc on the message ends the picker.
  TestProgram again;
  again->console.InitScreen();
  // May run at both reads: fs::remove simply returns false when b.txt has already gone.
  again.keys.onRead = [&] { fs::remove(root_ / "b.txt"); };
  again.keys.Push({keys::F8, keys::Esc});
  const std::optional<ChosenFile> chosenAgain = PickFile(*again, again.platform.paths.homeDir, "TXT", "");
  EXPECT_EQ(again->lastKey(), keys::Esc);
  EXPECT_FALSE(chosenAgain);
  EXPECT_EQ(again.keys.readCount, 2);
  EXPECT_EQ(again->console.windowLevel(), 0);
}

}  // namespace
