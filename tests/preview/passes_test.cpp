// Which pages of a stream are one sheet: the passes a print run says go over the same sheets,
// and for a stream read alone, the rule that lays a pass onto the pages before it only when it
// has as many and its ink keeps clear of theirs.
#include <gtest/gtest.h>

#include "preview/preview_support.h"
#include "preview/sheet_store.h"

namespace {

using preview::Model;
using preview::Passes;
using preview::SheetPass;

const std::string kEsc = "\x1b";
const std::string kInit = kEsc + "@";
// A page of text at the left margin, and one half way across (ESC $ 240/60 inch).
const std::string kLeft = "Left column\r\n\f";
const std::string kRight = kEsc + "$\xF0" + std::string(1, '\0') + "Right column\r\n\f";
// A graphics column under the first line, where the left column's text lies.
const std::string kBoard = kEsc + "*\x03\x08" + std::string(1, '\0') + std::string(8, '\xFF') + "\r\n\f";

TEST(PassRule, APassGoesOntoThePagesBeforeOnlyWhenAsManyAndClearOfTheirInk) {
  struct Case {
    const char* what;
    std::string stream;
    std::size_t sheets;
  };
  const Case cases[] = {
      {"right columns over left ones", kInit + kLeft + kLeft + kInit + kRight + kRight, 2},
      {"a pass of fewer pages", kInit + kLeft + kLeft + kInit + kRight, 3},
      {"a pass of more pages", kInit + kLeft + kInit + kRight + kRight, 3},
      {"text where the text before lies", kInit + kLeft + kInit + kLeft, 2},
      {"solutions over puzzle boards", kInit + kBoard + kInit + kLeft, 2},
      {"two jobs of two passes each", kInit + kLeft + kInit + kRight + kInit + kLeft + kInit + kRight, 2},
      {"one pass", kInit + kLeft + kLeft, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(preview_test::Render(Model::NinePin, c.stream).pages.size(), c.sheets);
    const auto apart = preview_test::Render(Model::NinePin, c.stream, preview::kA4, Passes::Separate);
    EXPECT_EQ(apart.pages.size(), std::count(c.stream.begin(), c.stream.end(), '\f'));
  }
  // A DeskJet pass goes over the sheets as a dot-matrix one does; a LaserJet prints both
  // columns at once, and its initialisation always begins new sheets.
  const std::string pcl = kEsc + "E" + kEsc + "*b0M" + kEsc + "*t300R";
  const std::string left = "A\f", right = kEsc + "*p1200X" + "B\f";
  EXPECT_EQ(preview_test::Render(Model::DeskJet, pcl + left + pcl + right).pages.size(), 1u);
  EXPECT_EQ(preview_test::Render(Model::LaserJet, kEsc + "E" + kEsc + "*c2D" + left + kEsc + "E" + right).pages.size(), 2u);
}

TEST(PassRule, ASheetKeepsTheMarksOfBothPassesWhereEachPutThem) {
  const auto sheets = preview_test::Render(Model::NinePin, kInit + kBoard + kInit + kRight);
  ASSERT_EQ(sheets.pages.size(), 1u);
  const auto apart = preview_test::Render(Model::NinePin, kInit + kBoard + kInit + kRight, preview::kA4, Passes::Separate);
  EXPECT_EQ(preview_test::CountAllDots(sheets.page()), preview_test::CountAllDots(apart.page(0)));
  ASSERT_EQ(sheets.page().Texts().size(), apart.page(1).Texts().size());
  EXPECT_EQ(sheets.text(0).x, apart.text(0, 1).x);
  EXPECT_EQ(sheets.text(0).character, U'R');
}

// The print run knows where its passes begin; what it says holds whatever the pages look like.
TEST(ToldPasses, ThePrintRunSaysWhichPassGoesOverTheSheetsBefore) {
  struct Pass {
    SheetPass sheets;
    std::string bytes;
  };
  struct Case {
    const char* what;
    std::vector<Pass> passes;
    std::size_t pages;
  };
  const Case cases[] = {
      {"over the sheets, even where the ink meets",
       {{SheetPass::KeptForNextPass, kInit + kLeft + kLeft}, {SheetPass::OverLastPass, kInit + kLeft + kLeft}}, 2},
      {"puzzle boards, then fresh sheets of solutions",
       {{SheetPass::Fresh, kInit + kBoard}, {SheetPass::Fresh, kInit + kRight}}, 2},
      {"the right columns declined", {{SheetPass::KeptForNextPass, kInit + kLeft + kLeft}}, 2},
      {"the left columns declined", {{SheetPass::OverLastPass, kInit + kRight}}, 1},
      {"a right pass longer than the left", {{SheetPass::KeptForNextPass, kInit + kLeft}, {SheetPass::OverLastPass, kInit + kRight + kRight}}, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    preview::PageCollector collector;
    preview::UnknownCommands unknown;
    preview::PrinterStream stream(Model::NinePin, preview::kA4, collector, unknown, Passes::Told);
    for (const Pass& pass : c.passes) {
      stream.BeginPass(pass.sheets);
      stream.Feed(preview_test::AsBytes(pass.bytes));
    }
    stream.Finish();
    EXPECT_EQ(collector.pages.size(), c.pages);
  }
}

// Pages go on while the stream still arrives; only sheets a later pass prints onto wait.
TEST(StreamedPages, APageIsHandedOnOnceThePaperHasPassedIt) {
  preview::PageCollector collector;
  preview::UnknownCommands unknown;
  preview::PrinterStream stream(Model::NinePin, preview::kA4, collector, unknown, Passes::Told);
  stream.Feed(preview_test::AsBytes(kInit + kLeft));
  EXPECT_EQ(collector.pages.size(), 1u);
  stream.BeginPass(SheetPass::KeptForNextPass);
  stream.Feed(preview_test::AsBytes(kInit + kLeft));
  EXPECT_EQ(collector.pages.size(), 1u);
  stream.BeginPass(SheetPass::OverLastPass);
  stream.Feed(preview_test::AsBytes(kInit + kRight));
  EXPECT_EQ(collector.pages.size(), 2u);
  stream.Finish();
  ASSERT_EQ(collector.pages.size(), 2u);
  EXPECT_EQ(collector.pages[1].Texts().size(), std::string("LeftcolumnRightcolumn").size());
}

// A file of one initialisation is drawn without holding its pages back; one that begins
// between two parts counts once, and so does each command the interpreter takes for one.
TEST(InitialisationCount, EveryInitialisationOnceWhereverThePartsEnd) {
  const std::string stream = "A" + kEsc + "@B" + kEsc + "@" + kEsc + "[K" + kEsc + kEsc + "@";
  for (std::size_t part = 1; part <= stream.size(); ++part) {
    preview::InitialisationCount proprinter(Model::Proprinter), ninePin(Model::NinePin), laserJet(Model::LaserJet);
    for (std::size_t at = 0; at < stream.size(); at += part)
      for (auto* count : {&proprinter, &ninePin, &laserJet}) count->Feed(preview_test::AsBytes(stream.substr(at, part)));
    EXPECT_EQ(proprinter.Count(), 4) << "in parts of " << part;
    EXPECT_EQ(ninePin.Count(), 3) << "in parts of " << part;
    EXPECT_EQ(laserJet.Count(), 0) << "in parts of " << part;
  }
}

TEST(SheetStore, APageComesBackWithEveryMarkAndDot) {
  preview::Page page(1984, 2526, 240, 216);
  page.SetInkSize(3, 3);
  for (int y : {0, 1, 2, 700, 2525}) page.SetDot(5 + y % 1900, y);
  page.AddText({.x = 10, .y = 20, .character = U'\u265A', .bold = true, .pointSize = 7, .advance = 14});
  preview::SheetStore store;
  store.Add(preview::Page(100, 100, 300, 300));
  store.Add(page);
  ASSERT_EQ(store.Size(), 2u);
  const preview::Page back = store.Load(1);
  EXPECT_TRUE(preview_test::SamePages({back}, {page}));
  EXPECT_EQ(back.InkAcross(), 3);
  EXPECT_FALSE(store.Load(0).Marked());
}

}  // namespace
