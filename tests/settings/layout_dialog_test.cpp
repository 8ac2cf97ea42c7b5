/*
 * Drives the Layout dialog with scripted keys and checks the parameters it leaves and the screens
 * it draws. Cases that are about values go through RunCases, which compares the whole parameter
 * record, so an unwanted change to another field shows up too. Tests about the look of a popup
 * record the screen in onRead, which runs at each wait for a key. Look number i, counted from 0,
 * therefore shows the screen after i keys have acted. Each script has to end with a key that
 * leaves the dialog.
 */
#include "settings/layout_dialog.h"

#include <gtest/gtest.h>

#include <functional>

#include "settings/dialog_harness.h"
#include "support/screen_expect.h"

namespace {

using namespace dialog_test;
using namespace keys;

// The dialog's frame stands at the menu column of "Layout" (36); its items start at column 40.
constexpr int kFrameColumn = 36;
// This column holds the marker of an item that is switched on, and the item's name starts one
// column further right. With the marker an item is 17 cells wide, columns 40 to 56.
constexpr int kItemScreenColumn = 40;
// Items follow one per row, so the item with index n stands on row 3 + n: Headline on row 4, Page
// number on row 6.
constexpr int kFirstItemRow = 3;

TEST(LayoutDialog, ShowsTheItemsWithTheirMarkers) {
  TestProgram t;
  PrepareDialog(t);
  t->parameters.doubleSided = false;  // the defaults, spelled out for the markers below
  t->parameters.movesBold = true;
  std::vector<std::string> shown;
  bool firstItemHighlighted = false;
  // The dialog gives the screen back before it returns, so its picture has to be taken while it
  // waits for a key.
  t.keys.onRead = [&] {
    shown = ScreenBlock(t->screen, kFrameColumn, 2, 27, 11);
    firstItemHighlighted = AttributesAre(t->screen, kFirstItemRow, kItemScreenColumn, kItemScreenColumn + 16, kHighlightAttr) &&
                           AttributesAre(t->screen, kFirstItemRow + 1, kItemScreenColumn, kItemScreenColumn + 16, kWindowAttr);
  };
  // Taken before the dialog opens, to compare with the cells it leaves behind.
  const Screen::Cells before = t->screen.cells();
  t.keys.Push(Esc);
  LayoutDialog(*t);
  const std::vector<std::string> expected{
      "┌─ Design your layout ──┐▒▒",
      "│    Page dimensions    │▒▒",
      "│    Headline           │▒▒",
      "│   ►Footline           │▒▒",
      "│   ►Page number        │▒▒",
      "│   ►Diagram number     │▒▒",
      "│   ►Double columns     │▒▒",
      "│    Double-sided       │▒▒",
      "│   ►Moves bold         │▒▒",
      "└───────────────────────┘▒▒",
      "▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒",
  };
  EXPECT_EQ(shown, expected);
  EXPECT_TRUE(firstItemHighlighted);
  EXPECT_EQ(t->lastKey(), Esc);
  EXPECT_EQ(t->screen.cells(), before) << "the screen beneath is given back";
}

// Each case runs the dialog from the defaults and compares the parameters with the defaults
// changed as the case says.
struct Case {
  const char* what;
  // Sets up the program where the defaults do not suit the case; may be empty.
  std::function<void(Program&)> before;
  std::vector<Step> keys;
  // Makes only the changes the dialog is expected to make. Empty means that the parameters must
  // come out unchanged.
  std::function<void(Parameters&)> expect;
  // The key the dialog must leave in lastKey. After Left, Right or an F-key it is the key of the
  // next menu item, otherwise Esc.
  KeyCode lastKey = Esc;
  // The position the program must have remembered when page numbers were switched off.
  std::uint8_t savedPageNumberPosition = 0;
};

void RunCases(const std::vector<Case>& cases) {
  for (const Case& c : cases) {
    TestProgram t;
    PrepareDialog(t);
    if (c.before) c.before(*t);
    // Copied after the preparation, so the case's starting values are part of what is expected and
    // need not be repeated in expect.
    Parameters expected = t->parameters;
    if (c.expect) c.expect(expected);
    Script(t, c.keys);
    EXPECT_NO_THROW(LayoutDialog(*t)) << c.what;
    EXPECT_EQ(t->parameters, expected) << c.what;
    EXPECT_EQ(t->lastKey(), c.lastKey) << c.what;
    EXPECT_EQ(t->savedPageNumberPosition, c.savedPageNumberPosition) << c.what;
    // Keys left in the script mean that the dialog ended earlier than the case describes.
    EXPECT_TRUE(t.keys.script.empty()) << c.what << ": keys left over";
    EXPECT_EQ(t->console.windowLevel(), 0) << c.what << ": every popup is closed";
  }
}

// The list has eight items. Six steps down from the first reach Double-sided, and one step up
// wraps to Moves bold. Cases that press Enter twice on the same switch expect no change at all,
// which also shows that both presses met the same item: after Home, Up has to arrive at Moves bold
// again.
TEST(LayoutDialog, ItemListKeys) {
  RunCases({
      {"Right leaves for Options", {}, {Right}, {}, F4},
      {"Left leaves for Print", {}, {Left}, {}, F2},
      {"an F-key leaves with that key", {}, {Down, F1}, {}, F1},
      {"F5 too", {}, {F5}, {}, F5},
      {"Down to Double-sided switches it", {}, {Down, Down, Down, Down, Down, Down, Enter, Esc},
       [](Parameters& p) { p.doubleSided = true; }},
      {"Space moves on like Down", {}, {Space, Space, Space, Space, Space, Space, Enter, Enter, Esc}, {}},
      {"Up from the first item wraps to Moves bold", {}, {Up, Enter, Esc}, [](Parameters& p) { p.movesBold = false; }},
      {"End selects Moves bold, Home the first item again", {}, {End, Enter, Home, Up, Enter, Esc}, {}},
      {"Down from Moves bold wraps to the first item", {}, {End, Down, Up, Enter, Esc}, [](Parameters& p) { p.movesBold = false; }},
      {"Esc ends at once", {}, {Esc}, {}},
  });
}

// The defaults are 58 lines, top margin 0, left margin 7 and right margin 5. The cases on the ends
// show the ranges: 40 to 66 lines, 0 to 24 for the top, 0 to 16 for the left and 1 to 16 for the
// right margin. At an end the value holds and does not wrap, while the selection does wrap between
// the first and the last field.
TEST(LayoutDialog, PageDimensions) {
  auto set = [](std::uint8_t lines, std::uint8_t top, std::uint8_t left, std::uint8_t right) {
    // The numbers are captured by value because this function runs later, inside RunCases, when
    // the arguments of set no longer exist.
    return [=](Parameters& p) {
      p.linesPerPage = lines;
      p.topMargin = top;
      p.leftMargin = left;
      p.rightMargin = right;
    };
  };
  // The counterpart of set: it puts the four values in place before the dialog opens, so a case
  // can start right at the end of a range.
  auto from = [](std::uint8_t lines, std::uint8_t top, std::uint8_t left, std::uint8_t right) {
    return [=](Program& program) {
      Parameters& p = program.parameters;
      p.linesPerPage = lines;
      p.topMargin = top;
      p.leftMargin = left;
      p.rightMargin = right;
    };
  };
  RunCases({
      {"Left and Right change the selected value", {}, {Enter, Left, Left, Down, Right, Down, Right, Down, Left, Enter, Esc},
       set(56, 1, 8, 4)},
      {"Esc keeps every value", {}, {Enter, Left, Down, Right, Esc, Esc}, {}},
      {"the lower ends hold", from(40, 0, 0, 1), {Enter, Left, Down, Left, Down, Left, Down, Left, Enter, Esc}, set(40, 0, 0, 1)},
      {"the upper ends hold", from(66, 24, 16, 16), {Enter, Right, Down, Right, Down, Right, Down, Right, Enter, Esc},
       set(66, 24, 16, 16)},
      {"End selects the right margin, Home does nothing", {}, {Enter, End, Home, Left, Enter, Esc}, set(58, 0, 7, 4)},
      {"Down wraps from the right margin to the lines", {}, {Enter, End, Down, Left, Enter, Esc}, set(57, 0, 7, 5)},
      {"Up wraps from the lines to the right margin, Space moves on", {}, {Enter, Up, Right, Space, Right, Enter, Esc},
       set(59, 0, 7, 6)},
      {"F-keys do not leave the popup", {}, {Enter, F4, Left, Enter, Esc}, set(57, 0, 7, 5)},
  });
}

TEST(LayoutDialog, PageDimensionsPopup) {
  TestProgram t;
  PrepareDialog(t);
  t->parameters.linesPerPage = 100;  // from a damaged file: wider than the values the dialog sets
  std::vector<std::vector<std::string>> seen;
  bool valueInFieldColours = false;
  t.keys.onRead = [&] {
    seen.push_back(ScreenBlock(t->screen, 40, 4, 32, 6));
    // The second look is the popup as it opens. Its text starts in column 41 and the label takes
    // 25 cells, so the value 100 stands in columns 66 to 68 and its blank in 69.
    if (seen.size() == 2) valueInFieldColours = AttributesAre(t->screen, 5, 66, 69, kFieldAttr);
  };
  Script(t, {Enter, Left, Left, Esc, Esc});
  LayoutDialog(*t);
  // Five keys give five looks: the list, the popup with 100, then 99, then 98, and the list again
  // after the first Esc.
  ASSERT_EQ(seen.size(), 5u);
  const std::vector<std::string> popup{
      "┌" + Rule(3) + " Enter page dimensions " + Rule(4) + "┐",
      Framed("  Lines per page       : 100", 30),
      Framed("  Top margin   (lines) : 0", 30),
      Framed("  Left margin  (1/10in): 7", 30),
      Framed("  Right margin (1/10in): 5", 30),
      "└" + Rule(30) + "┘",
  };
  EXPECT_EQ(seen[1], popup);
  EXPECT_TRUE(valueInFieldColours) << "the selected value and its blank";
  // Left counts down from the value that was read, 100 to 99 to 98, without first pulling it into
  // the range of 40 to 66.
  EXPECT_EQ(seen[3][1], Framed("  Lines per page       : 98", 30)) << "a shorter number leaves nothing of the longer one";
}

// The alignments follow each other as left, center, right and round again. The headline starts at
// center, so Right twice passes right and ends at left, and Left twice passes left and ends at
// right. Space steps forward like Right. Tab, Shift+Tab, Down and F2 lead from a text that is not
// empty to its alignment. Enter stores text and alignment together from either field, and Esc
// drops both.
TEST(LayoutDialog, HeadlineAndFootline) {
  RunCases({
      {"a text and Tab to the alignment; Right twice from center gives left", {}, {Down, Enter, "Games", Tab, Right, Right, Enter, Esc},
       [](Parameters& p) {
         p.headline = "Games";
         p.headlineAlign = AlignLeft;
       }},
      {"Esc discards text and alignment", {}, {Down, Enter, "Games", Tab, Right, Esc, Esc}, {}},
      {"Esc in the text field discards it", {}, {Down, Enter, "Games", Esc, Esc}, {}},
      {"with an empty text Tab does not reach the alignment", {}, {Down, Enter, Tab, Right, Enter, Esc}, {}},
      {"Left chooses the previous alignment, wrapping", {}, {Down, Enter, "X", Down, Left, Left, Enter, Esc},
       [](Parameters& p) {
         p.headline = "X";
         p.headlineAlign = AlignRight;
       }},
      {"another key in the alignment goes back to the text", {}, {Down, Enter, "Ab", Tab, Space, Up, End, "c", Enter, Esc},
       [](Parameters& p) {
         p.headline = "Abc";
         p.headlineAlign = AlignRight;
       }},
      {"Enter in the alignment stores", {}, {Down, Enter, "Ab", ShiftTab, Space, Enter, Esc},
       [](Parameters& p) {
         p.headline = "Ab";
         p.headlineAlign = AlignRight;
       }},
      {"the footline is cleared with Ctrl+Y", {}, {Down, Down, Enter, CtrlY, Enter, Esc}, [](Parameters& p) { p.footline.clear(); }},
      {"the footline's alignment", {}, {Down, Down, Enter, F2, Right, Enter, Esc}, [](Parameters& p) { p.footlineAlign = AlignCenter; }},
  });
}

TEST(LayoutDialog, HeadlinePopupAndMarker) {
  TestProgram t;
  PrepareDialog(t);
  std::vector<std::vector<std::string>> seen;
  std::vector<bool> alignmentInFieldColours;
  std::string headlineItem;
  t.keys.onRead = [&] {
    seen.push_back(ScreenBlock(t->screen, 10, 5, 70, 5));
    // The popup's frame is in column 10 and the label takes the 13 cells after it, so the
    // alignment's first letter is in column 24.
    alignmentInFieldColours.push_back(t->screen.At(10 + 14, 8).attr == kFieldAttr);
    // Overwritten at each look, so what remains is the list at the last wait, when the popup has
    // closed.
    headlineItem = ScreenText(t->screen, kItemScreenColumn, kFirstItemRow + 1, 17);
  };
  Script(t, {Down, Enter, "Open", Tab, Enter, Esc});
  LayoutDialog(*t);
  // Down, Enter, four letters, Tab, Enter and Esc make nine looks. Number 2 is the popup still
  // empty, number 6 comes after the last letter, and number 7 after Tab.
  ASSERT_EQ(seen.size(), 9u);
  EXPECT_EQ(seen[2], (std::vector<std::string>{
                         "┌" + Rule(21) + " Enter text for headline " + Rule(22) + "┐",
                         Framed("", 68),
                         Framed("", 68),
                         Framed("  Alignment: center", 68),
                         "└" + Rule(68) + "┘",
                     }));
  EXPECT_FALSE(alignmentInFieldColours[6]);
  EXPECT_TRUE(alignmentInFieldColours[7]) << "after Tab the alignment is chosen in field colours";
  EXPECT_EQ(headlineItem, "►Headline        ") << "the marker follows the text";
}

// Enter on this item works as a switch. When page numbers are on, it turns them off at once and
// keeps their position; when they are off, it opens a popup that offers the kept position. The
// popup's three fields wrap in both directions, and the first page runs from 1 to 100 without
// wrapping. Home and End act on the first page only: End, Home, Right gives 100, 1 and then 2.
TEST(LayoutDialog, PageNumber) {
  auto numbers = [](std::uint8_t align, std::uint8_t position, std::uint8_t first) {
    return [=](Parameters& p) {
      p.pageNumberAlign = align;
      p.pageNumberPosition = position;
      p.firstPageNumber = first;
    };
  };
  // Starts with page numbers off and a given position remembered, so that the first Enter on the
  // item already opens the popup.
  auto off = [](std::uint8_t saved) {
    return [=](Program& program) {
      program.parameters.pageNumberPosition = NoPageNumbers;
      program.savedPageNumberPosition = saved;
    };
  };
  const KeyCode D = Down;
  RunCases({
      {"on: Enter switches page numbers off without a popup", {}, {D, D, D, Enter, Esc}, numbers(AlignRight, NoPageNumbers, 1), Esc, 0},
      {"off and on again offers the position last used",
       [](Program& program) { program.parameters.pageNumberPosition = PageNumberTop; },
       {D, D, D, Enter, Enter, Enter, Esc}, numbers(AlignRight, PageNumberTop, 1), Esc, 1},
      {"Esc in the popup leaves page numbers off", off(1), {D, D, D, Enter, Right, Esc, Esc}, numbers(AlignRight, NoPageNumbers, 1),
       Esc, 1},
      {"Right on the alignment wraps from right to left", off(0), {D, D, D, Enter, Right, Enter, Esc},
       numbers(AlignLeft, PageNumberBottom, 1)},
      {"Left on the alignment", off(0), {D, D, D, Enter, Left, Enter, Esc}, numbers(AlignCenter, PageNumberBottom, 1)},
      {"Left and Right switch the position", off(0), {D, D, D, Enter, Tab, Right, Left, Left, Enter, Esc},
       numbers(AlignRight, PageNumberTop, 1)},
      {"the first page rises to 100 and no further", off(0), {D, D, D, Enter, Up, End, Right, Enter, Esc},
       numbers(AlignRight, PageNumberBottom, 100)},
      {"the first page falls to 1 and no further", off(0), {D, D, D, Enter, ShiftTab, Right, Right, Left, Left, Left, Enter, Esc},
       numbers(AlignRight, PageNumberBottom, 1)},
      {"Home on the first page", off(0), {D, D, D, Enter, Space, Space, End, Home, Right, Enter, Esc},
       numbers(AlignRight, PageNumberBottom, 2)},
      {"Home and End elsewhere change nothing", off(0), {D, D, D, Enter, Home, End, D, Home, End, Enter, Esc},
       numbers(AlignRight, PageNumberBottom, 1)},
      {"Down wraps from the first page to the alignment", off(0), {D, D, D, Enter, D, D, D, Right, Enter, Esc},
       numbers(AlignLeft, PageNumberBottom, 1)},
  });
}

TEST(LayoutDialog, PageNumberPopup) {
  TestProgram t;
  PrepareDialog(t);
  // Page numbers begin switched on at the top. The first Enter in the script turns them off and
  // the second opens the popup, which must offer the top position again.
  t->parameters.pageNumberPosition = PageNumberTop;
  t->parameters.firstPageNumber = 100;
  std::vector<std::vector<std::string>> seen;
  std::string pageNumberItem;
  t.keys.onRead = [&] {
    seen.push_back(ScreenBlock(t->screen, 40, 7, 24, 5));
    pageNumberItem = ScreenText(t->screen, kItemScreenColumn, kFirstItemRow + 3, 17);
  };
  Script(t, {Down, Down, Down, Enter, Enter, Up, Home, Esc, Esc});
  LayoutDialog(*t);
  // Look 4 follows the first Enter and look 5 shows the popup as it opens. Up then wraps to the
  // first page, and look 7 comes after Home has set it to 1.
  ASSERT_EQ(seen.size(), 9u);
  EXPECT_EQ(pageNumberItem, " Page number     ") << "Esc left them off";
  EXPECT_EQ(seen[5], (std::vector<std::string>{
                         "┌" + Rule(4) + " page number " + Rule(5) + "┐",
                         Framed("  Alignment : right", 22),
                         Framed("  Position  : top", 22),
                         Framed("  First page: 100", 22),
                         "└" + Rule(22) + "┘",
                     }));
  EXPECT_EQ(seen[7][3], Framed("  First page: 1", 22)) << "Home wipes the longer number";
}

// Both items switch off directly and open a popup when switched on, and Esc in that popup leaves
// them off. The diagram number's alignment starts at center: Right and Space take it over right to
// left, and Tab changes nothing. The column distance starts at 4 and stays within 2 to 16.
TEST(LayoutDialog, DiagramNumberAndDoubleColumns) {
  auto diagramNumbersOff = [](Program& program) { program.parameters.diagramNumbers = false; };
  auto doubleColumnsOff = [](Program& program) { program.parameters.doubleColumns = false; };
  const KeyCode D = Down;
  RunCases({
      {"diagram numbers switched off", {}, {D, D, D, D, Enter, Esc}, [](Parameters& p) { p.diagramNumbers = false; }},
      {"diagram numbers on with an alignment", diagramNumbersOff, {D, D, D, D, Enter, Right, Space, Tab, Enter, Esc},
       [](Parameters& p) {
         p.diagramNumbers = true;
         p.diagramNumberAlign = AlignLeft;
       }},
      {"Left chooses the previous alignment", diagramNumbersOff, {D, D, D, D, Enter, Left, Enter, Esc},
       [](Parameters& p) {
         p.diagramNumbers = true;
         p.diagramNumberAlign = AlignLeft;
       }},
      {"Esc switches diagram numbers off again", diagramNumbersOff, {D, D, D, D, Enter, Right, Esc, Esc},
       [](Parameters& p) { p.diagramNumbers = false; }},
      {"double columns switched off", {}, {D, D, D, D, D, Enter, Esc}, [](Parameters& p) { p.doubleColumns = false; }},
      {"the distance rises to 16", doubleColumnsOff,
       {D, D, D, D, D, Enter, Right, Up, Space, Right, Right, Right, Right, Right, Right, Right, Right, Right, Right, Right, Enter, Esc},
       [](Parameters& p) {
         p.doubleColumns = true;
         p.columnDistance = 16;
       }},
      {"the distance falls to 2", doubleColumnsOff, {D, D, D, D, D, Enter, Left, Down, Left, Enter, Esc},
       [](Parameters& p) {
         p.doubleColumns = true;
         p.columnDistance = 2;
       }},
      {"Esc switches double columns off again", doubleColumnsOff, {D, D, D, D, D, Enter, Left, Esc, Esc},
       [](Parameters& p) { p.doubleColumns = false; }},
  });
}

TEST(LayoutDialog, DistancePopup) {
  TestProgram t;
  PrepareDialog(t);
  t->parameters.doubleColumns = false;
  std::vector<std::string> rows;
  t.keys.onRead = [&] { rows.push_back(ScreenText(t->screen, 40, 10, 30)); };
  // End selects Moves bold, the last item, and two steps up reach Double columns.
  Script(t, {End, Up, Up, Enter, Right, Right, Right, Right, Right, Right, Enter, Esc});
  LayoutDialog(*t);
  ASSERT_EQ(rows.size(), 12u);
  // Look 4 is the popup as it opens, and look 10 follows six presses of Right, 4 + 6 = 10. The
  // number is set to the right in two cells, so the single digit has a blank before it.
  EXPECT_EQ(rows[4], Framed("  Distance of columns:  4", 28));
  EXPECT_EQ(rows[10], Framed("  Distance of columns: 10", 28));
  EXPECT_EQ(t->parameters.columnDistance, 10);
}

// An alignment the dialog cannot set, as a damaged parameter file may hold it, is shown and
// changed as left.
TEST(LayoutDialog, AlignmentOutOfRangeReadsAsLeft) {
  TestProgram t;
  PrepareDialog(t);
  t->parameters.pageNumberPosition = NoPageNumbers;
  t->parameters.pageNumberAlign = 200;
  std::vector<std::string> rows;
  t.keys.onRead = [&] { rows.push_back(ScreenText(t->screen, 40, 8, 24)); };
  Script(t, {Down, Down, Down, Enter, Right, Enter, Esc});
  LayoutDialog(*t);
  ASSERT_EQ(rows.size(), 7u);
  // The popup shows the value 200 as left, and one press of Right then stores center, the
  // alignment after left.
  EXPECT_EQ(rows[4], Framed("  Alignment : left", 22));
  EXPECT_EQ(t->parameters.pageNumberAlign, AlignCenter);
}

}  // namespace
