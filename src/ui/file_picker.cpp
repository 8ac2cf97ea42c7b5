#include "ui/file_picker.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/cp437.h"
#include "platform/directories.h"
#include "platform/file_names.h"
#include "ui/desk.h"
#include "ui/error_dialog.h"

namespace {

constexpr int kPopupX = 4;
constexpr int kPopupY = 3;
constexpr int kPopupWidth = 50;
constexpr int kVisibleRows = 16;
constexpr int kFirstRow = 2;
constexpr int kLastRow = kFirstRow + kVisibleRows - 1;
constexpr int kPageStep = 15;  // the last entry of a page is the first of the next
constexpr std::size_t kBarWidth = 16;
// Long names are shortened in the middle where they would reach the popup's right edge.
constexpr std::size_t kShownNameLength = kPopupWidth - 4;
constexpr std::size_t kTitleLength = kPopupWidth - 2;
constexpr int kHiddenCursor = 0;

constexpr const char* kRoot = "/";
constexpr const char* kRootEntry = "[/]";
constexpr const char* kHomeEntry = "[~]";

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

// Case-insensitive, ties broken by the bytes, so the order is the same on every run.
bool LessByName(const std::string& a, const std::string& b) {
  const auto folded = [](std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
  };
  const std::string fa = folded(a), fb = folded(b);
  return fa != fb ? fa < fb : a < b;
}

bool HasExtension(const std::string& name, std::string_view extension) {
  const auto dot = name.rfind('.');
  return dot != std::string::npos && dot > 0 && EqualsIgnoringCase(std::string_view(name).substr(dot + 1), extension);
}

std::string WithSlash(std::string path) {
  if (path.empty() || path.back() != '/') path.push_back('/');
  return path;
}

class Picker {
 public:
  Picker(Desk& desk, Directories& directories, const std::string& homeDir, std::string_view extension,
         std::string_view footer, const std::string& startFile)
      : desk_(desk),
        console_(desk.console),
        screen_(desk.screen),
        directories_(directories),
        homeDir_(homeDir),
        extension_(extension),
        footer_(footer),
        startFile_(startFile) {}

  std::optional<ChosenFile> Run();

 private:
  KeyCode& lastKey() { return console_.lastKey; }
  int EntryCount() const { return static_cast<int>(entries_.size()); }
  const std::string& EntryAt(int row) const { return entries_[static_cast<std::size_t>(scrollOffset_ + row - kFirstRow)]; }

  void FindStartDirectory();
  void PutBarOnStartFile();
  bool IsChessFontPicker() const;
  void BuildList();
  std::string Title() const;
  void ShowPage();
  void DrawEntry(int row, bool selected);
  bool EndsInnerLoop() const;
  void ActOnKey();
  void FindByFirstCharacter(std::uint8_t typed);
  void Choose(const std::string& entry);
  void ChooseDirectory(const std::string& target);
  void ChooseFile(const std::string& name);

  Desk& desk_;
  Console& console_;
  Screen& screen_;
  Directories& directories_;
  const std::string homeDir_;
  std::optional<ChosenFile> chosen_;
  const std::string extension_;
  const std::string footer_;
  std::string startFile_;  // the bar goes on this name of the first list, if it is there

  std::string pickerPath_;  // the current directory, ending with "/"
  std::vector<std::string> entries_;
  int scrollOffset_ = 0;
  int shownCount_ = 0;
  int barRow_ = kFirstRow;
};

// The start file's directory when one is given and can be entered, else the current directory
// when it still exists, else home, else the root, so there is always
// something to list and a way to go elsewhere.
void Picker::FindStartDirectory() {
  if (const auto slash = startFile_.rfind('/'); slash != std::string::npos) {
    directories_.Change(slash == 0 ? std::string(kRoot) : startFile_.substr(0, slash));
    startFile_.erase(0, slash + 1);
  }
  std::string current = directories_.Current();
  if (current.empty()) {
    const std::string& home = homeDir_;
    if ((!home.empty() && directories_.Change(home)) || directories_.Change(kRoot)) current = directories_.Current();
  }
  pickerPath_ = WithSlash(current.empty() ? std::string(kRoot) : current);
}

void Picker::BuildList() {
  console_.SetCursorShape(kHiddenCursor);
  entries_.clear();
  std::vector<std::string> files;
  std::vector<std::string> folders;
  // A directory that cannot be read lists no files or subdirectories; the way up and the
  // roots stay so that the user can leave it.
  if (const auto read = directories_.ReadCurrent()) {
    for (const DirectoryEntry& entry : *read) {
      if (entry.name.empty() || entry.name.front() == '.') continue;
      if (entry.isFile && HasExtension(entry.name, extension_)) files.push_back(entry.name);
      else if (entry.isDirectory) folders.push_back(entry.name);
    }
  }
  std::sort(files.begin(), files.end(), LessByName);
  std::sort(folders.begin(), folders.end(), LessByName);
  entries_ = std::move(files);
  if (pickerPath_ != kRoot) entries_.push_back("/..");
  for (const std::string& folder : folders) entries_.push_back("/" + folder);
  entries_.push_back(kRootEntry);
  entries_.push_back(kHomeEntry);
}

void Picker::PutBarOnStartFile() {
  const auto found = std::find(entries_.begin(), entries_.end(), startFile_);
  startFile_.clear();
  if (found == entries_.end()) return;
  const int index = static_cast<int>(found - entries_.begin());
  scrollOffset_ = index / kPageStep * kPageStep;
  ShowPage();
  barRow_ = kFirstRow + index - scrollOffset_;
}

// A deep path keeps its end, the part that tells where the user is.
std::string Picker::Title() const {
  std::string title = Utf8ToCp437(pickerPath_ + "*." + extension_);
  if (title.size() > kTitleLength) title = "..." + title.substr(title.size() - (kTitleLength - 3));
  return title;
}

void Picker::ShowPage() {
  console_.UseWindowColors();
  screen_.ClearWindow();
  shownCount_ = 0;
  while (shownCount_ < kVisibleRows && scrollOffset_ + shownCount_ < EntryCount()) {
    const std::string& entry = entries_[static_cast<std::size_t>(scrollOffset_ + shownCount_)];
    screen_.WriteAt(1, kFirstRow + shownCount_, "  " + ShortenedInTheMiddle(Utf8ToCp437(entry), kShownNameLength));
    ++shownCount_;
  }
  barRow_ = kFirstRow;
}

void Picker::DrawEntry(int row, bool selected) {
  if (selected)
    console_.UseHighlightColors();
  else
    console_.UseWindowColors();
  std::string shown = ShortenedInTheMiddle(Utf8ToCp437(EntryAt(row)), kShownNameLength);
  if (shown.size() < kBarWidth) shown.resize(kBarWidth, ' ');
  screen_.WriteAt(2, row, " " + shown);
}

bool Picker::EndsInnerLoop() const {
  const KeyCode key = console_.lastKey;
  return key == keys::Esc || key == keys::FileChosen || keys::IsFunctionKey1To5(key);
}

void Picker::ActOnKey() {
  const int count = EntryCount();
  switch (lastKey()) {
    case keys::Up:
      if (barRow_ == kFirstRow && scrollOffset_ > 0) {
        scrollOffset_ = std::max(0, scrollOffset_ - kPageStep);
        ShowPage();
        barRow_ = shownCount_ + 1;
      } else if (barRow_ > kFirstRow) {
        --barRow_;
      }
      break;
    case keys::Down:
    case keys::Space:
      if (scrollOffset_ + barRow_ <= count) {
        if (barRow_ == kLastRow) {
          scrollOffset_ += kPageStep;
          ShowPage();
        } else {
          ++barRow_;
        }
      }
      break;
    case keys::PgUp:
      if (scrollOffset_ > 0) {
        scrollOffset_ = std::max(0, scrollOffset_ - kPageStep);
        ShowPage();
      }
      break;
    case keys::PgDn:
      if (count - kVisibleRows > scrollOffset_) {
        scrollOffset_ += kPageStep;
        ShowPage();
      }
      break;
    case keys::CtrlHome:
      if (scrollOffset_ > 0) {
        scrollOffset_ = 0;
        ShowPage();
      }
      break;
    case keys::Alt8:
      if (count - kVisibleRows >= scrollOffset_) {
        scrollOffset_ = count - kPageStep;
        ShowPage();
      }
      break;
    case keys::Home: barRow_ = kFirstRow; break;
    case keys::End: barRow_ = shownCount_ + 1; break;
    case keys::Enter:
    case keys::F8: Choose(EntryAt(barRow_)); break;
    case keys::F1:
      if (footer_.find("F1") == std::string::npos) lastKey() = keys::KeyDialogDone;
      break;
    case keys::Left:
      if (IsChessFontPicker()) lastKey() = keys::F5;
      break;
    case keys::Right:
      if (IsChessFontPicker()) lastKey() = keys::F2;
      break;
    default: FindByFirstCharacter(keys::CharOf(lastKey())); break;
  }
}

// The name an entry is found by: a file's name, a directory's without its "/"; the way up and
// the roots have none.
std::string_view NameToFind(const std::string& entry) {
  if (entry == "/.." || entry == kRootEntry || entry == kHomeEntry) return {};
  return entry.front() == '/' ? std::string_view(entry).substr(1) : std::string_view(entry);
}

// A letter or digit of code page 437 in lower case, 0 for any other byte: the accented capitals
// stand apart from their small letters there, and the C library knows only ASCII's.
std::uint8_t FoldedLetter(std::uint8_t c) {
  if (c < 0x80) return std::isalnum(c) ? static_cast<std::uint8_t>(std::tolower(c)) : 0;
  constexpr std::pair<std::uint8_t, std::uint8_t> kCapitals[] = {
      {0x80, 0x87}, {0x8E, 0x84}, {0x8F, 0x86}, {0x90, 0x82}, {0x92, 0x91}, {0x99, 0x94}, {0x9A, 0x81}, {0xA5, 0xA4}};
  for (const auto& [capital, small] : kCapitals)
    if (c == capital) return small;
  const bool letter = (c >= 0x81 && c <= 0x9A) || (c >= 0xA0 && c <= 0xA4) || c == 0xE1;  // 0xE1: sharp s
  return letter ? c : 0;
}

// The first character of a UTF-8 name as FoldedLetter gives it.
std::uint8_t FoldedFirstLetter(std::string_view name) {
  if (name.empty()) return 0;
  const std::string first = Utf8ToCp437(name.substr(0, 4));  // a character's bytes at most
  return FoldedLetter(static_cast<std::uint8_t>(first.front()));
}

// A letter or digit (typed in code page 437, as the keys come) moves the bar to the next entry
// whose name begins with it, in any case, going round to the first; the page turns when the
// entry is on another one.
void Picker::FindByFirstCharacter(std::uint8_t typed) {
  const std::uint8_t wanted = FoldedLetter(typed);
  if (wanted == 0) return;
  const int count = EntryCount();
  const int current = scrollOffset_ + barRow_ - kFirstRow;
  for (int step = 1; step <= count; ++step) {
    const int index = (current + step) % count;
    const std::string_view name = NameToFind(entries_[static_cast<std::size_t>(index)]);
    if (FoldedFirstLetter(name) != wanted) continue;
    if (index < scrollOffset_ || index >= scrollOffset_ + shownCount_) {
      scrollOffset_ = index / kPageStep * kPageStep;
      ShowPage();
    }
    barRow_ = kFirstRow + index - scrollOffset_;
    return;
  }
}

// The chess-font pickers ("XFG", "QFG", "DFG") sit under the menu bar's first item, so Left
// and Right lead to its neighbours there.
bool Picker::IsChessFontPicker() const { return extension_.size() >= 3 && extension_.compare(1, 2, "FG") == 0; }

void Picker::Choose(const std::string& entry) {
  if (entry == kRootEntry)
    ChooseDirectory(kRoot);
  else if (entry == kHomeEntry)
    ChooseDirectory(homeDir_);
  else if (entry.front() == '/')
    ChooseDirectory(entry.substr(1));
  else
    ChooseFile(entry);
}

// A directory that cannot be entered or read (gone, no permission, no home) keeps the old list.
void Picker::ChooseDirectory(const std::string& target) {
  if (!target.empty() && directories_.Change(target)) {
    const std::string now = directories_.Current();
    if (!now.empty() && directories_.ReadCurrent()) {
      pickerPath_ = WithSlash(now);
      lastKey() = keys::FileChosen;
      return;
    }
    directories_.Change(pickerPath_);
  }
  console_.Beep();
  lastKey() = keys::KeyDialogDone;
}

void Picker::ChooseFile(const std::string& name) {
  const std::string path = pickerPath_ + name;
  const auto size = directories_.FileSize(path);
  if (!size) {
    ShowError(desk_, error_code::FileMissing, {.fileName = path});
    // The list is built again unless the user left with the key that closed the message.
    if (!EndsInnerLoop()) lastKey() = keys::FileChosen;
    return;
  }
  chosen_ = ChosenFile{path, *size};
  lastKey() = keys::FileChosen;
}

std::optional<ChosenFile> Picker::Run() {
  FindStartDirectory();
  for (;;) {
    if (lastKey() == keys::Esc) return std::nullopt;
    BuildList();
    chosen_.reset();
    console_.OpenWindow(kPopupX, kPopupY, kPopupWidth, std::min(EntryCount(), kVisibleRows) + 2, Title(), footer_);
    console_.UseWindowColors();
    scrollOffset_ = 0;
    ShowPage();
    if (!startFile_.empty()) PutBarOnStartFile();
    do {
      DrawEntry(barRow_, true);
      console_.ReadKeyCode(kHiddenCursor);
      DrawEntry(barRow_, false);
      console_.SetCursorShape(kHiddenCursor);
      ActOnKey();
    } while (!EndsInnerLoop());
    console_.CloseWindow();
    if (lastKey() == keys::Esc || chosen_ || keys::IsFunctionKey1To5(lastKey())) return chosen_;
  }
}

}  // namespace

std::optional<ChosenFile> PickFile(Desk& desk, Directories& directories, const std::string& homeDir,
                                   std::string_view extension, std::string_view footer,
                                   const std::string& startFile) {
  return Picker(desk, directories, homeDir, extension, footer, startFile).Run();
}

std::optional<ChosenFile> PickFile(Desk& desk, const std::string& homeDir, std::string_view extension,
                                   std::string_view footer, const std::string& startFile) {
  HostDirectories host;
  return PickFile(desk, host, homeDir, extension, footer, startFile);
}
