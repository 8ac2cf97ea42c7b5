/*
 * Runs OptionsDialog from opening to closing on scripted keys and checks what it leaves behind:
 * parameters, last key, screen, fonts and files. The keys must be queued before the call, because
 * the dialog returns only once one of them ends it. What it shows meanwhile is seen through the
 * onRead hook, which runs at each wait for a key, before that key takes effect. Table cases each
 * get a fresh TestProgram. Where a page printer is involved but its symbol font is not the
 * subject, the glyph store is sized beforehand so that none is loaded.
 */
#include "settings/options_dialog.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <unistd.h>

#include "settings/dialog_harness.h"
#include "support/pk_writer.h"
#include "support/screen_expect.h"

namespace {

using namespace dialog_test;
using namespace keys;
namespace fs = std::filesystem;

// The dialog's frame stands at the menu column of "Options" (47); its items start at column 50.
constexpr int kFrameColumn = 47;
// The column of the ► marker: the frame is at 47, two blanks follow, and the item's text starts at
// 51.
constexpr int kItemScreenColumn = 50;
constexpr int kFirstItemRow = 3;
// Both columns is the fifth item, index 4, so it stands on row 7.
constexpr int kBothColumnsRow = kFirstItemRow + 4;

// A directory of its own for each test that touches files.
struct TempDir {
  // The process id separates parallel runs and the counter separates directories within one run.
  TempDir() {
    path = fs::temp_directory_path() / ("vemtrax-options-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    fs::create_directories(path);
  }
  // The overload with an error code is used because a destructor must not throw; a directory that
  // can't be removed is simply left.
  ~TempDir() {
    std::error_code ec;
    fs::remove_all(path, ec);
  }
  fs::path path;
  // Shared by all instances and raised by each constructor, so no two in a process get the same
  // name.
  static inline int counter = 0;
};

// Source is switched on and both columns off, so the ► must appear on the first item and not on
// the fifth.
TEST(OptionsDialog, ShowsTheItemsWithTheirMarkers) {
  TestProgram t;
  PrepareDialog(t);
  t->parameters.includeSource = true;
  t->parameters.bothColumns = false;
  std::vector<std::string> shown;
  bool firstItemHighlighted = false;
  t.keys.onRead = [&] {
    // The frame is 23 cells wide and 8 rows high. The block takes two more columns and one more
    // row, so anything drawn past the frame would show.
    shown = ScreenBlock(t->screen, kFrameColumn, 2, 25, 9);
    // The second item is checked too, so a highlight spread over several rows fails.
    firstItemHighlighted = AttributesAre(t->screen, kFirstItemRow, kItemScreenColumn, kItemScreenColumn + 16, kHighlightAttr) &&
                           AttributesAre(t->screen, kFirstItemRow + 1, kItemScreenColumn, kItemScreenColumn + 16, kWindowAttr);
  };
  // A copy taken before the dialog opens, to compare with the screen after it has closed.
  const Screen::Cells before = t->screen.cells();
  t.keys.Push(Esc);
  OptionsDialog(*t);
  EXPECT_TRUE(firstItemHighlighted);
  EXPECT_EQ(shown, (std::vector<std::string>{
                       "┌" + Rule(6) + " Options " + Rule(6) + "┐▒▒",
                       Framed("  ►Include source", 21) + "▒▒",
                       Framed("   Diagram", 21) + "▒▒",
                       Framed("   Printer", 21) + "▒▒",
                       Framed("   Printer port", 21) + "▒▒",
                       Framed("   Both columns", 21) + "▒▒",
                       Framed("   Save parameters", 21) + "▒▒",
                       "└" + Rule(21) + "┘▒▒",
                       "▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒",
                   }));
  EXPECT_EQ(t->screen.cells(), before) << "the screen beneath is given back";
}

// The DeskJet is a page printer but still offers both columns, so the limit lies between it and
// the LaserJet.
TEST(OptionsDialog, BothColumnsIsGreyFromTheLaserJetOn) {
  const struct {
    std::int8_t printerType;
    std::uint8_t attribute;
  } cases[] = {{NinePin, kWindowAttr}, {Nec24Pin, kWindowAttr}, {DeskJet, kWindowAttr}, {LaserJet, kGreyAttr}, {Canon, kGreyAttr}};
  for (const auto& c : cases) {
    TestProgram t;
    PrepareDialog(t);
    t->parameters.printerType = c.printerType;
    t->glyphs.glyphStore.resize(kGlyphStoreSize);  // a laser font was read already
    bool asExpected = false;
    t.keys.onRead = [&] { asExpected = AttributesAre(t->screen, kBothColumnsRow, kItemScreenColumn, kItemScreenColumn + 16, c.attribute); };
    t.keys.Push(Esc);
    OptionsDialog(*t);
    EXPECT_TRUE(asExpected) << "printer " << int(c.printerType);
  }
}

// Follows the selection key by key and checks which key the dialog ends with.
TEST(OptionsDialog, ItemListKeys) {
  struct Case {
    const char* what;
    std::int8_t printerType;
    std::vector<KeyCode> keys;
    // Recorded before each key is read, so there are as many entries as keys. For Down, Right the
    // list is 0, 1: item 0 before Down, item 1 before Right, which then closes the dialog.
    std::vector<int> selected;  // the item selected at each key wait
    KeyCode lastKey = Esc;
  };
  // Both columns is item 4. On a LaserJet the fourth Down therefore goes from 3 to 5, and Up from
  // 5 goes back to 3.
  const Case cases[] = {
      {"Down through all six, wrapping", EpsonLq, {Down, Down, Down, Down, Down, Down, Esc}, {0, 1, 2, 3, 4, 5, 0}},
      {"Down skips a grey Both columns", LaserJet, {Down, Down, Down, Down, Esc}, {0, 1, 2, 3, 5}},
      {"Up wraps and skips it too", LaserJet, {Up, Up, Up, Esc}, {0, 5, 3, 2}},
      {"Up reaches it on a 24-pin printer", EpsonLq, {Up, Up, Esc}, {0, 5, 4}},
      {"Tab and Shift+Tab move like Down and Up", Canon, {Tab, Tab, Tab, Tab, ShiftTab, Esc}, {0, 1, 2, 3, 5, 3}},
      {"End and Home", NinePin, {End, Home, Esc}, {0, 5, 0}},
      {"Right leaves for Quit", NinePin, {Down, Right}, {0, 1}, F5},
      {"Left leaves for Layout", NinePin, {Left}, {0}, F3},
      {"an F-key leaves with that key", NinePin, {F2}, {0}, F2},
      {"other keys change nothing", NinePin, {Space, PgDn, 0x1E61, Esc}, {0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    TestProgram t;
    PrepareDialog(t);
    t->parameters.printerType = c.printerType;
    t->glyphs.glyphStore.resize(kGlyphStoreSize);
    std::vector<int> selected;
    // Scans all six item rows at each wait, so no highlight, or two at once, would also make the
    // list differ.
    RecordHighlightedRows(t, kItemScreenColumn, kFirstItemRow, 6, selected);
    for (KeyCode k : c.keys) t.keys.Push(k);
    EXPECT_NO_THROW(OptionsDialog(*t)) << c.what;
    EXPECT_EQ(selected, c.selected) << c.what;
    EXPECT_EQ(t->lastKey(), c.lastKey) << c.what;
    // Level 0 means that no window is left open, whichever key ended the dialog.
    EXPECT_EQ(t->console.windowLevel(), 0) << c.what;
  }
}

// Each case runs the dialog and compares the parameters with the ones before, changed as the
// case says.
struct Case {
  const char* what;
  // Changes the starting state; left empty, the case starts from the default parameters.
  std::function<void(Program&)> before;
  std::vector<Step> keys;
  // Turns a copy of the starting parameters into the ones the dialog should leave. Left empty,
  // nothing at all may change.
  std::function<void(Parameters&)> expect;
  KeyCode lastKey = Esc;
};

// Compares the whole parameter record, so a case also fails when the dialog changes a field that
// the case does not mention.
void RunCases(const std::vector<Case>& cases) {
  for (const Case& c : cases) {
    TestProgram t;
    PrepareDialog(t);
    t->glyphs.glyphStore.resize(kGlyphStoreSize);  // no symbol-font load here
    if (c.before) c.before(*t);
    // Copied after the case's own preparation and before the dialog, so the expectation holds only
    // the difference the keys should make.
    Parameters expected = t->parameters;
    if (c.expect) c.expect(expected);
    Script(t, c.keys);
    EXPECT_NO_THROW(OptionsDialog(*t)) << c.what;
    EXPECT_EQ(t->parameters, expected) << c.what;
    EXPECT_EQ(t->lastKey(), c.lastKey) << c.what;
    // The letters field turns lower-case typing into capitals; this flag must be off again once
    // the dialog is left.
    EXPECT_FALSE(t->console.upperCaseInput) << c.what;
    // Keys left over would mean that the dialog ended early and the rest of the case was never
    // tried.
    EXPECT_TRUE(t.keys.script.empty()) << c.what << ": keys left over";
    EXPECT_EQ(t->console.windowLevel(), 0) << c.what << ": every popup is closed";
  }
}

// Gives a function that sets the first six letters, pawn to king, and the set number. It keeps
// only the pointer, so pass a string literal of at least six characters.
auto Letters(const char* pawnToKing, std::uint8_t set) {
  return [=](Parameters& p) {
    std::copy_n(pawnToKing, 6, p.chessmenLetters.begin());
    p.chessmenSet = set;
  };
}
// The same change made to a program's parameters, for use as a starting state.
auto FromLetters(const char* pawnToKing, std::uint8_t set) {
  return [=](Program& program) { Letters(pawnToKing, set)(program.parameters); };
}

// Letters are stored pawn to king but typed king to pawn: "kdsltb" is kept as BSLTDK. Typing only
// "ab" into the cleared field replaces king and queen, so the default BSLTDK becomes BSLTBA.
TEST(OptionsDialog, SwitchesAndLetters) {
  const KeyCode D = Down;
  // The stored port is one less than the LPT number: typing 3 and Enter stores 2, and stepping
  // stops at 0 and 2 instead of wrapping. Both columns is toggled three times, since an even
  // number would end where it began.
  RunCases({
      {"Include source switches", {}, {Enter, Esc}, [](Parameters& p) { p.includeSource = false; }},
      {"Both columns switches", {}, {D, D, D, D, Enter, Enter, Enter, Esc}, [](Parameters& p) { p.bothColumns = true; }},
      {"United Kingdom", {}, {D, Enter, Up, Enter, Esc}, Letters("PNBRQK", 0)},
      {"German", FromLetters("PNBRQK", 0), {D, Enter, Space, Enter, Esc}, Letters("BSLTDK", 1)},
      {"Esc in the list changes nothing", {}, {D, Enter, Home, Esc, Esc}, {}},
      {"the list wraps both ways", {}, {D, Enter, Right, Right, Down, Left, Left, Up, End, Home, Enter, Esc}, Letters("PNBRQK", 0)},
      {"User defined, typed in lower case, king to pawn", FromLetters("PNBRQK", 0),
       {D, Enter, End, Enter, CtrlY, "kdsltb", Enter, Esc}, Letters("BSLTDK", 2)},
      {"User defined with fewer letters keeps the rest", {}, {D, Enter, End, Enter, CtrlY, "ab", Enter, Esc}, Letters("BSLTBA", 2)},
      {"User defined left with Tab takes the letters", {}, {D, Enter, End, Enter, Home, "QQ", Tab, Esc}, Letters("BSLTQQ", 2)},
      {"Esc in the letters field changes nothing", {}, {D, Enter, End, Enter, CtrlY, "xy", Esc, Esc}, {}},
      {"Pressing 3 shows 3, Esc keeps the port", {}, {D, D, D, Enter, "3", Esc, Esc}, {}},
      {"Enter stores the port", {}, {D, D, D, Enter, "3", Enter, Esc}, [](Parameters& p) { p.printerPort = 2; }},
      {"the port rises to LPT3 and no further", {}, {D, D, D, Enter, Up, Right, Tab, Space, Enter, Esc},
       [](Parameters& p) { p.printerPort = 2; }},
      {"the port falls to LPT1 and no further", [](Program& program) { program.parameters.printerPort = 2; },
       {D, D, D, Enter, Down, Left, ShiftTab, Enter, Esc}, [](Parameters& p) { p.printerPort = 0; }},
      {"digits choose the port, others do nothing", {}, {D, D, D, Enter, "2", "4", "0", Enter, Esc},
       [](Parameters& p) { p.printerPort = 1; }},
      {"a model chosen with Enter", {}, {D, D, Enter, Down, Down, Enter, Esc}, [](Parameters& p) { p.printerType = EpsonLq; }},
      {"the model list wraps both ways and has Home and End", {}, {D, D, Enter, Up, Down, End, Home, Left, Enter, Esc},
       [](Parameters& p) { p.printerType = Book; }},
      {"Esc in the model list keeps the model", {}, {D, D, Enter, Down, Esc, Esc}, {}},
  });
}

// Takes a picture of each popup on one walk through the dialog.
TEST(OptionsDialog, PopupScreens) {
  TestProgram t;
  PrepareDialog(t);
  std::vector<Screen> shots;
  // Keeps a copy of the whole screen for each wait, so shots[n] shows what stood there just before
  // key n, counted from 0, was read. Thirteen keys give thirteen pictures; adding a key to the
  // script shifts the indices used below.
  t.keys.onRead = [&] { shots.push_back(t->screen); };
  // The letter sets and the user-defined field; the model list; the port popup, typing 3.
  Script(t, {Down, Enter, End, Enter, Esc, Down, Enter, Esc, Down, Enter, "3", Esc, Esc});
  OptionsDialog(*t);
  ASSERT_EQ(shots.size(), 13u);

  // Taken before the fourth key: the list is open and End has moved to its last line.
  const Screen& letters = shots[3];
  EXPECT_EQ(ScreenBlock(letters, 51, 5, 22, 5), (std::vector<std::string>{
                                                   "┌" + Rule(20) + "┐",
                                                   Framed("  United Kingdom", 20),
                                                   Framed("  German", 20),
                                                   Framed("  User defined", 20),
                                                   "└" + Rule(20) + "┘",
                                                 }));
  // Rows 6 to 8 hold the three sets. The selection bar is on User defined and has left German, the
  // set in force.
  EXPECT_TRUE(AttributesAre(letters, 8, 53, 68, kFieldAttr));
  EXPECT_TRUE(AttributesAre(letters, 7, 53, 68, kWindowAttr));

  const Screen& userDefined = shots[4];
  EXPECT_EQ(ScreenText(userDefined, 44, 10, 29), "┌─ Select chessmen symbols ─┐");
  // The field shows the stored BSLTDK reversed, each letter in line with its piece on the left.
  EXPECT_EQ(ScreenText(userDefined, 44, 12, 29), Framed("    KQNBRP   :   KDSLTB", 27)) << "the letters king to pawn";

  std::vector<std::string> models;
  // Each line gets a leading blank and is padded to 24 cells, 26 with the frame on both sides.
  for (std::string_view line : kPrinterModelLines) models.push_back(Framed(" " + std::string(line), 24));
  EXPECT_EQ(ScreenBlock(shots[7], 51, 7, 26, static_cast<int>(models.size())), models);
  EXPECT_TRUE(AttributesAre(shots[7], 7, 53, 74, kFieldAttr)) << "the current model is selected";

  // Shot 10 precedes the typed 3 and shot 11 follows it, before Esc drops the choice.
  EXPECT_EQ(ScreenText(shots[10], 51, 8, 29), Framed(" Select Printer port: LPT1", 27));
  EXPECT_EQ(ScreenText(shots[11], 51, 8, 29), Framed(" Select Printer port: LPT3", 27));
  EXPECT_EQ(t->parameters.printerPort, 0) << "shown, not stored";
}

TEST(OptionsDialog, ChangingTheModelDiscardsTheChessFont) {
  struct Case {
    const char* what;
    std::vector<KeyCode> keys;
    // 24 means the font was kept, 0 that it was dropped.
    int glyphRowsAfter;
    KeyCode lastKey = Esc;
  };
  // Moving away and back before Enter counts as the same model: what matters is the model
  // confirmed, not the keys pressed on the way.
  const Case cases[] = {
      {"another model, left with Esc", {Down, Down, Enter, Down, Enter, Esc}, 0},
      {"another model, left with Left", {Down, Down, Enter, Down, Enter, Left}, 0, F3},
      {"the same model chosen again", {Down, Down, Enter, Down, Up, Enter, Esc}, 24},
      {"the model list left with Esc", {Down, Down, Enter, Down, Esc, Esc}, 24},
  };
  for (const Case& c : cases) {
    TestProgram t;
    PrepareDialog(t);
    // Only a row count, with no font file behind it. The program has no program path or state
    // directory, so no other font can be loaded in its place and the 0 stays visible.
    t->chessFont.glyphRows = 24;
    for (KeyCode k : c.keys) t.keys.Push(k);
    EXPECT_NO_THROW(OptionsDialog(*t)) << c.what;
    EXPECT_EQ(t->chessFont.glyphRows, c.glyphRowsAfter) << c.what;
    EXPECT_EQ(t->lastKey(), c.lastKey) << c.what;
  }
}

TEST(OptionsDialog, GreyingFollowsTheNewModelAtOnce) {
  TestProgram t;
  PrepareDialog(t);
  t->parameters.printerType = LaserJet;
  t->glyphs.glyphStore.resize(kGlyphStoreSize);
  std::vector<int> selected;
  std::vector<bool> grey;
  t.keys.onRead = [&] {
    // Level 1 is the item list alone; waits inside the model list, at level 2, are left out.
    if (t->console.windowLevel() != 1) return;  // the model list covers the item
    grey.push_back(t->screen.At(kItemScreenColumn, kBothColumnsRow).attr == kGreyAttr);
    for (int r = 0; r < 6; ++r)
      if (t->screen.At(kItemScreenColumn, kFirstItemRow + r).attr == kHighlightAttr) selected.push_back(r);
  };
  // To the model list, up from the LaserJet to the EPSON LQ, then down to Both columns.
  t.keys.Push({Down, Down, Enter, Up, Up, Up, Enter, Down, Down, Enter, Esc});
  OptionsDialog(*t);
  // Three waits come before the model list opens and four after it closes. The last two find the
  // item highlighted, which is not grey either.
  EXPECT_EQ(grey, (std::vector<bool>{true, true, true, false, false, false, false}));
  // Three times Up goes from the LaserJet, model 5, to the EPSON LQ, model 2. The dialog returns
  // to item 2, and two times Down reaches item 4.
  EXPECT_EQ(selected.back(), 4) << "Both columns is reachable again";
  EXPECT_TRUE(t->parameters.bothColumns);
  EXPECT_EQ(t->parameters.printerType, EpsonLq);
}

// A small valid symbol font.
void WriteSymbolFont(const fs::path& path) {
  PkWriter pk;
  PkGlyph glyph;
  glyph.code = 'A';
  // One glyph of four columns and two rows is enough; the test looks only at the glyph count and
  // at 'A'.
  glyph.rows = {"##..", "#..#"};
  pk.Preamble().Glyph(glyph).Post();
  // The temporary stream is closed at the end of the statement, so the font is complete on disk
  // when the function returns.
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(pk.bytes().data()), static_cast<std::streamsize>(pk.size()));
}

TEST(OptionsDialog, APagePrinterGetsTheSymbolFontOncePerRun) {
  TempDir dir;
  TestProgram t;
  PrepareDialog(t);
  // Set before the dialog runs, as the font is read from this path when the dialog is left.
  t->symbolFontPath = (dir.path / "CBSYM.DPK").string();
  WriteSymbolFont(t->symbolFontPath);

  // From the 9-pin printer to the DeskJet, left with Esc: the font is read on leaving.
  t.keys.Push({Down, Down, Enter, Down, Down, Down, Down, Enter, Esc});
  EXPECT_NO_THROW(OptionsDialog(*t));
  // The glyph store was not sized beforehand here, so being allocated shows that the load took
  // place.
  EXPECT_TRUE(t->glyphs.allocated());
  EXPECT_EQ(t->glyphs.symbolFont.glyphCount, 1);
  EXPECT_TRUE(t->glyphs.symbolFont.glyphs['A'].present());
  EXPECT_TRUE(t->fileName.empty()) << "loading a font leaves the input file alone";
  EXPECT_EQ(t->console.windowLevel(), 0);

  // A later switch reads nothing: with the file gone, a second load would report it missing
  // and wait for a key the test has not scripted.
  fs::remove(t->symbolFontPath);
  t.keys.Push({Down, Down, Enter, Down, Enter, Esc});
  EXPECT_NO_THROW(OptionsDialog(*t));
  // One step down from the DeskJet, a model that takes the symbol font as well, so only the font
  // already in memory can explain the missing load.
  EXPECT_EQ(t->parameters.printerType, LaserJet);
  EXPECT_EQ(t->glyphs.symbolFont.glyphCount, 1);
}

// Tries the two reasons for not loading one at a time: a model that takes no symbol font, and font
// memory that is not ready.
TEST(OptionsDialog, NoSymbolFontForDotMatrixModelsOrWithoutFontMemory) {
  TempDir dir;
  for (const bool memoryReady : {true, false}) {
    TestProgram t;
    PrepareDialog(t);
    // The file does not exist, so an attempt to load it could not pass unnoticed.
    t->symbolFontPath = (dir.path / "missing.dpk").string();
    t->fontMemoryReady = memoryReady;
    // 9-pin to NEC 24-pin with memory; to the Canon without.
    if (memoryReady)
      t.keys.Push({Down, Down, Enter, End, Up, Up, Up, Up, Enter, Esc});
    else
      t.keys.Push({Down, Down, Enter, End, Up, Enter, Esc});
    // End selects the Book, model 7. Four times Up from there is the NEC 24-pin, model 3, and one
    // Up is the Canon, model 6.
    EXPECT_NO_THROW(OptionsDialog(*t)) << memoryReady;
    EXPECT_FALSE(t->glyphs.allocated()) << memoryReady;
  }
}

TEST(OptionsDialog, SaveParameters) {
  TempDir dir;
  {
    TestProgram t;
    PrepareDialog(t);
    t->parameterFilePath = (dir.path / "VEMTRAX.PAR").string();
    // The bottom row at each key from the save on: the note is there until the next key.
    std::string bottomBefore;
    std::vector<std::string> bottomRows;
    // The existence of the file tells the waits before the save from those after it. Before the
    // save the bottom row is overwritten each time, so the last one seen remains for comparison.
    t.keys.onRead = [&] {
      if (fs::exists(t->parameterFilePath))
        bottomRows.push_back(ScreenRowUtf8(t->screen, 25));
      else
        bottomBefore = ScreenRowUtf8(t->screen, 25);
    };
    // Right raises the port from LPT1 to LPT2, then End and Enter save. Two keys remain, Up and
    // Esc, hence two rows recorded after the save.
    t.keys.Push({Down, Down, Down, Enter, Right, Enter, End, Enter, Up, Esc});
    EXPECT_NO_THROW(OptionsDialog(*t));
    // Must stop the test on failure, because the lines below index both rows.
    ASSERT_EQ(bottomRows.size(), 2u);
    const std::string note = " Parameters saved to " + t->parameterFilePath;
    EXPECT_EQ(bottomRows[0].substr(0, note.size()), note);
    EXPECT_EQ(bottomRows[1], bottomBefore) << "gone at the next key";
    ASSERT_EQ(fs::file_size(t->parameterFilePath), 157u);
    std::ifstream in(t->parameterFilePath, std::ios::binary);
    // Starts zeroed, so a short read would leave zeros that show up in the comparison with the
    // parameters in memory.
    Parameters::Record record{};
    in.read(reinterpret_cast<char*>(record.data()), record.size());
    EXPECT_EQ(record, t->parameters.ToRecord());
    // Byte 154 holds the port, counted from 0, so 1 is LPT2.
    EXPECT_EQ(record[154], 1) << "the port chosen before saving";
  }
  {
    // The parameter file cannot be created beneath a plain file: error 25, and the dialog goes on.
    TestProgram t;
    PrepareDialog(t);
    // Creates an empty file where the path below needs a directory. Creation then fails whatever
    // rights the test runs with.
    std::ofstream(dir.path / "plain");
    t->parameterFilePath = (dir.path / "plain" / "VEMTRAX.PAR").string();
    bool errorShown = false;
    // Searches all 25 rows, so the test does not depend on where the message is placed.
    t.keys.onRead = [&] {
      for (int row = 1; row <= 25; ++row)
        if (t->screen.RowText(row).find("Parameters can't be saved!") != std::string::npos) errorShown = true;
    };
    // End and Enter try to save, the second Enter answers the error, and Up and Esc need a dialog
    // that is still running.
    t.keys.Push({End, Enter, Enter, Up, Esc});
    EXPECT_NO_THROW(OptionsDialog(*t));
    EXPECT_TRUE(errorShown);
    // A failed save must not end the program.
    EXPECT_FALSE(t->abortFlag);
    EXPECT_TRUE(t.keys.script.empty());
  }
}

}  // namespace
