#include "shell/startup.h"

#include <array>
#include <filesystem>
#include <string_view>

#include "fonts/symbol_font.h"
#include "program.h"
#include "settings/chess_font_at_hand.h"
#include "settings/settings_startup.h"

namespace {

namespace fs = std::filesystem;

// The welcome box and what it holds, in positions of its inner area.
constexpr int kWelcomeX = 7, kWelcomeY = 6, kWelcomeWidth = 64, kWelcomeHeight = 15;
constexpr int kGreetingColumn1 = 17, kGreetingColumn2 = 21;
constexpr std::string_view kGreeting1 = "Welcome to Vemtrax - chess games in print";
constexpr std::string_view kGreeting2 = "from ChessBase exports and PGN files";
constexpr int kLogoColumn = 12, kLogoRow = 5;
constexpr int kVersionRow = 12;
constexpr std::string_view kVersionText = " Version 1.26 ";
constexpr int kVersionRuleBefore = 15, kVersionRuleAfter = 14;

constexpr char kBlock = '\xDB';       // full block
constexpr char kUpperHalf = '\xDF';   // upper half block
constexpr char kDoubleRule = '\xCD';  // double horizontal line

// The letters of VEMTRAX, five rows each ('#' a full block); a row of half blocks under the
// letters and a double rule under all follow.
constexpr int kLetterRows = 5;
constexpr std::array<std::array<std::string_view, kLetterRows>, 7> kLogoLetters{{
    {"##  ##", "##  ##", "##  ##", " #### ", "  ##  "},
    {"######", "##    ", "####  ", "##    ", "######"},
    {"##   ##", "### ###", "## # ##", "##   ##", "##   ##"},
    {"######", "  ##  ", "  ##  ", "  ##  ", "  ##  "},
    {"##### ", "##  ##", "##### ", "## ## ", "##  ##"},
    {" #### ", "##  ##", "######", "##  ##", "##  ##"},
    {"##  ##", " #### ", "  ##  ", " #### ", "##  ##"},
}};

std::array<std::string, kLetterRows + 2> LogoRows() {
  std::array<std::string, kLetterRows + 2> rows;
  for (int r = 0; r < kLetterRows; ++r) {
    for (const auto& letter : kLogoLetters) {
      if (!rows[r].empty()) rows[r] += ' ';
      for (char c : letter[r]) rows[r] += c == '#' ? kBlock : ' ';
    }
  }
  for (char c : rows[kLetterRows - 1]) rows[kLetterRows] += c == kBlock ? kUpperHalf : ' ';
  rows[kLetterRows + 1] = std::string(rows[0].size(), kDoubleRule);
  return rows;
}

// The directory current at start, ending with "/".
std::string StartDirectory(const HostPaths& paths) {
  std::string dir = paths.startDir;
  if (dir.empty()) {
    std::error_code ec;
    dir = fs::current_path(ec).string();
  }
  if (dir.empty() || dir.back() != '/') dir += '/';
  return dir;
}

}  // namespace

void DrawWelcomeBox(Console& console) {
  Screen& screen = console.screen();
  console.OpenWindow(kWelcomeX, kWelcomeY, kWelcomeWidth, kWelcomeHeight, "", "");
  screen.WriteAt(kGreetingColumn1, 2, kGreeting1);
  screen.WriteAt(kGreetingColumn2, 3, kGreeting2);
  const auto logo = LogoRows();
  for (std::size_t i = 0; i < logo.size(); ++i) screen.WriteAt(kLogoColumn, kLogoRow + static_cast<int>(i), logo[i]);
  screen.WriteAt(kLogoColumn, kVersionRow,
                 std::string(kVersionRuleBefore, kDoubleRule) + std::string(kVersionText) + std::string(kVersionRuleAfter, kDoubleRule));
}

void ResetFontState(ChessFont& chessFont, bool& fontMemoryReady) {
  chessFont = ChessFont{};
  fontMemoryReady = true;
}

void StartUp(Program& program) {
  program.console.InitScreen();
  program.startDirectory = StartDirectory(program.platform.paths);
  DrawWelcomeBox(program.console);
  SettingsStartUp(program);
  // Popups opened from now on give back the whole screen when they close.
  program.screen.SetWindow(TextWindow{});
  program.console.RecordCurrentWindow();
  ResetFontState(program.chessFont, program.fontMemoryReady);
  // The page printers print their symbols from this font, so it is read now, not at the print.
  LoadSymbolFontAtStart(program, program, program.platform.paths, program.parameters.printerType);
  LoadChessFontAtHand(ChessFontLoadingOf(program));
}
